#include "core/f_table.h"

#include <array>
#include <string>

namespace vz {
namespace {

// The classic table, except df 3 at 0.05: its printed 9.56 is wrong in the last digit and is
// stored as 9.55, the exact quantile F(0.95; 2, 3) = 9.5521.
constexpr std::array<FTableRow, 20> kRows = {{
    {1, "199.50", "4999.50"}, {2, "19.00", "99.00"}, {3, "9.55", "30.82"},  {4, "6.94", "18.00"},
    {5, "5.79", "13.27"},     {6, "5.14", "10.92"},  {7, "4.74", "9.55"},   {8, "4.46", "8.65"},
    {9, "4.26", "8.02"},      {10, "4.10", "7.56"},  {12, "3.89", "6.93"},  {14, "3.74", "6.51"},
    {16, "3.63", "6.23"},     {18, "3.55", "6.01"},  {20, "3.49", "5.85"},  {30, "3.32", "5.39"},
    {40, "3.23", "5.18"},     {60, "3.15", "4.98"},  {120, "3.07", "4.79"}, {kInfiniteDf, "3.00", "4.61"},
}};

}  // namespace

std::span<const FTableRow> FTableRows() { return kRows; }

std::optional<CriticalTexts> LookUpFCritical(double df) {
    const FTableRow* row = RowForDf(FTableRows(), df);
    if (!row) return std::nullopt;
    return CriticalTexts{std::string(row->c05), std::string(row->c01)};
}

}  // namespace vz
