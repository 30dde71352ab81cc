#pragma once
// Two groups graded on an ordered scale of up to four grades: the Wilcoxon rank-sum test with
// mean ranks for ties and a tie correction, and Ridit analysis with the pooled sample as the
// reference. Both give a normal deviate judged against 1.96 and 2.576.

#include <array>
#include <string>

namespace vz {

// The two-sided critical values of the normal deviate at 0.05 and 0.01 that both z are judged by.
inline constexpr double kRankSumCritical05 = 1.96;
inline constexpr double kRankSumCritical01 = 2.576;

// The totals of the graded grid and the captions of its panel Picture4(7).
struct RankSumRiditCaptions {
    std::string n1;                            // treatment-group total
    std::string n2;                            // control-group total
    std::array<std::string, 4> column_totals;  // C1..C4; C4 empty when grade 4 has no cases
    std::string grand_total;                   // N
    std::string rank_sum_z;                    // "2.0960"
    std::string rank_sum_judgement;
    std::string ridit_z;                       // "2.0086"
    std::string ridit_judgement;
    bool computed = false;  // false: the four result texts are empty and C4 shows its number
};

// counts[j] is the treatment group's count in grade j + 1, counts[j + 4] the control group's.
// The totals are always given; the results stay empty when a group is empty, when N is 0 or 1,
// when every case falls in one grade, or when any other step cannot be computed.
RankSumRiditCaptions RankSumRidit(const std::array<double, 8>& counts);

}  // namespace vz
