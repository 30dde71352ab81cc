#include "stats/measurement/correlation.h"

#include <cmath>
#include <optional>

#include "core/fixed4.h"
#include "core/number_text.h"
#include "core/scaled_decimal.h"
#include "core/significance.h"
#include "core/t_table.h"

namespace vz {

CorrelationCaptions RecomputeCorrelation(const CoMomentSums& pairs) {
    const std::int64_t n = pairs.count();
    if (n <= 2) return {};

    // Corrected sums formed exactly from the exact sums.
    const double lxy = pairs.CorrectedSumOfProducts().value_or(0);
    const double lxx = pairs.x().CorrectedSumOfSquares().value_or(0);
    const double lyy = pairs.y().CorrectedSumOfSquares().value_or(0);

    CorrelationCaptions out;
    out.n = std::to_string(n);

    // r is undefined when either variable does not vary; every later use takes the rounded r.
    std::optional<double> r;
    if (lxx > 0 && lyy > 0) {
        const double exact_r = lxy / std::sqrt(lxx * lyy);
        if (std::isfinite(exact_r)) {
            out.r = FormatFourDecimals(exact_r);
            r = ReadLeadingNumber(out.r);
        }
    }

    std::optional<double> t;
    if (r && *r * *r < 1) {
        t = std::fabs(*r) / std::sqrt((1 - *r * *r) / static_cast<double>(n - 2));
        out.t = FormatFourDecimals(*t);
    }

    const TCriticalTexts critical = LookUpTCritical(static_cast<double>(n - 2));
    out.c05 = critical.c05;
    out.c01 = critical.c01;
    out.c001 = critical.c001;
    out.judgement = JudgeT(t.value_or(0), critical);
    if (r && *r == 1) out.judgement = "完全正相关";
    if (r && *r == -1) out.judgement = "完全负相关";

    // The least-squares line Y = a + bX; with every Y equal it is the horizontal line through
    // their mean, with every X equal there is none.
    if (lxx > 0) {
        const double b = lyy > 0 ? lxy / lxx : 0;
        const long double sum_x = static_cast<long double>(pairs.x().RawSum()) / Fixed4::kScale;
        const long double sum_y = static_cast<long double>(pairs.y().RawSum()) / Fixed4::kScale;
        const auto a = Fixed4::FromDouble(static_cast<double>((sum_y - sum_x * b) / static_cast<long double>(n)));
        if (std::isfinite(b) && a) {
            // The slope always carries its sign: +0.7500, -1.2000.
            const std::string slope = FormatFourDecimals(b);
            out.slope = slope.starts_with('-') ? slope : std::string("+").append(slope);
            out.intercept = ScaledText(a->raw(), 4);
            out.equation = std::string("Y=").append(out.intercept).append(out.slope).append("X");
        }
    }
    return out;
}

}  // namespace vz
