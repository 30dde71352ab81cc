#include "core/f_table.h"

#include <array>

#include "core/number_text.h"

namespace vz {
namespace {

// The classic table, except df 3 at 0.05: its printed 9.56 is wrong in the last digit and is
// stored as 9.55, the exact quantile F(0.95; 2, 3) = 9.5521.
constexpr std::array<std::string_view, 20> kList6 = {
    "001@199.5@4999.5",
    "002@19.00@99.000\t\t",
    "003@9.550@30.820\t\t",
    "004@6.940@18.000\t\t",
    "005@5.790@13.270\t\t",
    "006@5.140@10.920\t\t",
    "007@4.740@9.5500\t\t",
    "008@4.460@8.6500\t\t",
    "009@4.260@8.0200\t\t",
    "010@4.100@7.5600\t\t",
    "012@3.890@6.9300\t\t",
    "014@3.740@6.5100\t\t",
    "016@3.630@6.2300\t\t",
    "018@3.550@6.0100\t\t",
    "020@3.490@5.8500\t\t",
    "030@3.320@5.3900\t\t",
    "040@3.230@5.1800\t\t",
    "060@3.150@4.9800\t\t",
    "120@3.070@4.7900\t\t",
    "000@3.000@4.6100",
};

constexpr int kRow120 = 18;
constexpr int kInfinityRow = 19;

}  // namespace

std::span<const std::string_view> FTableItems() { return kList6; }

std::optional<CriticalTexts> LookUpFCritical(double df) {
    int row = -1;
    bool found = false;
    // The first row whose df exceeds the wanted df ends the scan; the row before it applies.
    for (int i = 0; i <= kRow120; ++i) {
        if (ReadLeadingNumber(TableField(kList6[static_cast<std::size_t>(i)], 1, 3)) > df) {
            row = i - 1;
            found = true;
            break;
        }
    }
    if (!found) {
        if (df == 120) row = kRow120;
        else if (df > 120) row = kInfinityRow;
    }
    if (row < 0) return std::nullopt;  // df below 1, or NaN
    const std::string_view item = kList6[static_cast<std::size_t>(row)];
    return CriticalTexts{RenderTwoDecimals(TableField(item, 5, 5)), RenderTwoDecimals(TableField(item, 11, 6))};
}

}  // namespace vz
