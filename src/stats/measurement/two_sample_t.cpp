#include "stats/measurement/two_sample_t.h"

#include <cmath>

#include "core/fixed4.h"
#include "core/number_text.h"
#include "core/significance.h"
#include "core/t_table.h"

namespace vz {

TwoSampleTCaptions ComputeTwoSampleT(const std::array<std::string, 6>& boxes) {
    std::array<Fixed4, 6> a;
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const bool is_mean = k == 0 || k == 3;
        // SD and size boxes that read as zero are incomplete; a mean may be 0.
        if (!is_mean && ReadLeadingNumber(boxes[k]) == 0) return {};
        const auto value = Fixed4::FromText(boxes[k]);
        if (!value) return {};
        a[k] = *value;
    }
    const double mean1 = a[0].ToDouble(), s1 = a[1].ToDouble(), n1 = a[2].ToDouble();
    const double mean2 = a[3].ToDouble(), s2 = a[4].ToDouble(), n2 = a[5].ToDouble();

    // df = n1 + n2 − 2 in the fixed-point type; below 1 there is no row of the table to read.
    const Int128 df_raw = Int128{a[2].raw()} + a[5].raw() - 2 * Fixed4::kScale;
    if (df_raw < Fixed4::kScale) return {};
    const double df = static_cast<double>(df_raw) / Fixed4::kScale;

    const double pooled_variance = (s1 * s1 * (n1 - 1) + s2 * s2 * (n2 - 1)) / df;
    const double se = std::sqrt((1 / n1 + 1 / n2) * pooled_variance);
    const auto difference = a[0].Sub(a[3]);
    const double t = std::fabs(difference ? difference->ToDouble() : mean1 - mean2) / se;
    if (!std::isfinite(t)) return {};

    const TCriticalTexts critical = LookUpTCritical(df);
    return {critical.c05, critical.c01, critical.c001, TResultLine(t, critical)};
}

}  // namespace vz
