/*
 * Turns moment sums into display texts: the count always, the mean only when the count is
 * positive, and the SD rounded through Fixed4, which stays 0 without a sample SD.
 */
#include "entry/group_summary.h"

#include "core/fixed4.h"
#include "core/number_text.h"

namespace vz {

GroupSummaryTexts ComputeGroupSummary(const MomentSums& sums) {
    GroupSummaryTexts out;
    out.n = std::to_string(sums.count());
    out.mean = sums.count() > 0 ? FormatFourDecimals(sums.Mean()) : std::string();
    Fixed4 sd;  // 0 when it cannot be formed
    if (const auto s = sums.SampleSd()) {
        if (const auto rounded = Fixed4::FromDouble(*s)) sd = *rounded;
    }
    out.sd = FormatFourDecimals(PlainText(sd.ToDouble()));
    return out;
}

}  // namespace vz
