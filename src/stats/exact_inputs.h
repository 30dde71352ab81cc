#pragma once
// What the exact statistics are computed from: the summary of a group (size, mean, standard
// deviation) formed exactly from the running sums of its list or read from typed summary boxes,
// the values of a list for the rank-based and order-based figures, and the panel's result line
// whose table verdict the exact P is checked against.

#include <string_view>
#include <vector>

#include "core/exact_sums.h"
#include "entry/sample_list.h"
#include "stats/exact_figures.h"

namespace vz {

// Size, mean and sample standard deviation of one group. The size need not be whole when it was
// typed into a summary box; the standard deviation is NaN below two values.
struct SampleSummary {
    double n = 0;
    double mean = kNotComputable;
    double sd = kNotComputable;
};

// The summary from the exact sums: the mean Σx / n and the SD √(SS / (n − 1)) with SS formed
// exactly, so values with many equal leading digits keep their spread. O(1).
SampleSummary SummaryFromSums(const MomentSums& sums);

// The values of the rows that hold a number, in row order.
std::vector<double> ListValues(const SampleList& list);

// The differences first − second of the complete pairs of the two-group grid, in row order,
// formed exactly in ten-thousandths (the pairs that PairedSampleLists::difference_sums counts).
std::vector<double> PairDifferences(const PairedSampleLists& lists);

// Whether the verdict of a panel's result line ("t = 2.6833  p < 0.05", "F = 5.0000  p < 0.05",
// "第1组与第3组比较：q = 4.4721  p < 0.05", or the bare verdict "p < 0.05") is contradicted by
// the exact P: the text after the line's last two blanks goes to VerdictContradicts. False for
// an empty line, a line without a verdict (LSD-t lines) and a NaN P.
bool LineVerdictContradicts(std::string_view result_line, double exact_p);

}  // namespace vz
