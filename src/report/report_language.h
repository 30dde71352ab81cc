#pragma once
// The language of a results report: Chinese as Chinese journals print results (the reference), or
// English in APA style: p without its leading zero ("p = .019", "p < .001"), confidence intervals
// in square brackets ("95% CI [0.52, 3.28]"), the degrees of freedom beside the statistic
// ("t(18) = 3.81"), statistical symbols in italics.

namespace vz {

enum class ReportLanguage { kChinese, kEnglish };

// A part still being computed: "计算中…", "Computing…".
inline const char* PendingText(ReportLanguage language) {
    return language == ReportLanguage::kEnglish ? "Computing…" : "计算中…";
}

}  // namespace vz
