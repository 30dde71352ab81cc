/*
 * Maps a statistic to a two-level significance text, testing the stricter 0.01 value first. The
 * displayed-value form reads the caption back, so the judgement matches the printed number.
 */
#include "stats/counts/count_judgement.h"

#include "core/number_text.h"

namespace vz {

std::string JudgeTwoLevels(double statistic, double critical05, double critical01) {
    if (statistic >= critical01) return "p < 0.01";
    if (statistic >= critical05) return "p < 0.05";
    return "p > 0.05";
}

std::string JudgeDisplayedValue(const std::string& caption, double critical05, double critical01) {
    return JudgeTwoLevels(ReadLeadingNumber(caption), critical05, critical01);
}

}  // namespace vz
