/*
 * Holds the q table as 32 tab-separated text items in pairs: the first item of each pair carries
 * the df field and the 0.05 values, and the item after it carries the 0.01 values. LookUpQCritical
 * scans the df fields with ReadLeadingNumber to pick a pair. It then passes one field from each
 * item of that pair through RenderTwoDecimals, so the result is two texts rather than numbers.
 */
#include "core/q_table.h"

#include <array>

#include "core/number_text.h"

namespace vz {
namespace {

constexpr std::array<std::string_view, 32> kList7 = {
    "005\t3.64\t4.60\t5.22\t5.67\t6.03\t6.33\t6.58\t6.80\t6.99",
    "   \t5.70\t6.98\t7.80\t8.42\t8.91\t9.32\t9.67\t9.97\t10.24",
    "006\t3.46\t4.34\t4.90\t5.30\t5.63\t5.90\t6.12\t6.32\t6.49",
    "   \t5.24\t6.33\t7.03\t7.56\t7.97\t8.32\t8.61\t8.87\t9.10",
    "007\t3.34\t4.16\t4.68\t5.06\t5.36\t5.61\t5.82\t6.00\t6.16",
    "   \t4.95\t5.92\t6.54\t7.01\t7.37\t7.68\t7.94\t8.17\t8.37",
    "008\t3.26\t4.04\t4.53\t4.89\t5.17\t5.40\t5.60\t5.77\t5.92",
    "   \t4.75\t5.64\t6.20\t6.62\t6.96\t7.24\t7.47\t7.68\t7.86",
    "009\t3.20\t3.95\t4.41\t4.76\t5.02\t5.24\t5.43\t5.59\t5.74",
    "   \t4.60\t5.43\t5.96\t6.35\t6.66\t6.91\t7.13\t7.33\t7.49",
    "010\t3.15\t3.88\t4.33\t4.65\t4.91\t5.12\t5.30\t5.46\t5.60",
    "   \t4.48\t5.27\t5.77\t6.14\t6.43\t6.67\t6.87\t7.05\t7.21",
    "012\t3.08\t3.77\t4.20\t4.51\t4.75\t4.95\t5.12\t5.27\t5.39",
    "   \t4.32\t5.05\t5.50\t5.84\t6.10\t6.32\t6.51\t6.67\t6.81",
    "014\t3.03\t3.70\t4.11\t4.41\t4.64\t4.83\t4.99\t5.13\t5.25",
    "   \t4.21\t4.89\t5.32\t5.63\t5.88\t6.08\t6.26\t6.41\t6.54",
    "016\t3.00\t3.65\t4.05\t4.33\t4.56\t4.74\t4.90\t5.03\t5.15",
    "   \t4.13\t4.79\t5.19\t5.49\t5.72\t5.92\t6.08\t6.22\t6.35",
    "018\t2.97\t3.61\t4.00\t4.28\t4.49\t4.67\t4.82\t4.96\t5.07",
    "   \t4.07\t4.70\t5.09\t5.38\t5.60\t5.79\t5.94\t6.08\t6.20",
    "020\t2.95\t3.58\t3.96\t4.23\t4.45\t4.62\t4.77\t4.90\t5.01",
    "   \t4.02\t4.64\t5.02\t5.29\t5.51\t5.69\t5.84\t5.97\t6.09",
    "030\t2.89\t3.49\t3.85\t4.10\t4.30\t4.46\t4.60\t4.72\t4.82",
    "   \t3.89\t4.45\t4.80\t5.05\t5.24\t5.40\t5.54\t5.65\t5.76",
    "040\t2.86\t3.44\t3.79\t4.04\t4.23\t4.39\t4.52\t4.63\t4.73",
    "   \t3.82\t4.37\t4.70\t4.93\t5.11\t5.26\t5.39\t5.50\t5.60",
    "060\t2.83\t3.40\t3.74\t3.98\t4.16\t4.31\t4.44\t4.55\t4.65",
    "   \t3.76\t4.28\t4.59\t4.82\t4.99\t5.13\t5.25\t5.36\t5.45",
    "120\t2.80\t3.36\t3.68\t3.92\t4.10\t4.24\t4.36\t4.47\t4.56",
    "   \t3.70\t4.20\t4.50\t4.71\t4.87\t5.01\t5.12\t5.21\t5.30",
    "500\t2.77\t3.31\t3.63\t3.86\t4.03\t4.17\t4.29\t4.39\t4.47",
    "   \t3.64\t4.12\t4.40\t4.60\t4.76\t4.88\t4.99\t5.08\t5.16",
};

// Only the first 30 items are scanned; the infinity pair is reached from the end of the list.
constexpr int kScannedItems = 30;

}  // namespace

// Exposes the raw items in table order, both items of each pair included.
std::span<const std::string_view> QTableItems() { return kList7; }

std::optional<CriticalTexts> LookUpQCritical(double dfw, int a) {
    // Only spans 2 and 3 have a column here; any other a gives no value before the table is read.
    if (a != 2 && a != 3) return std::nullopt;
    const int count = static_cast<int>(kList7.size());
    int first = -1;  // the item of the 0.05 values; the 0.01 values follow it
    bool found = false;
    // The first item whose df exceeds dfw ends the scan (the second item of a pair reads as 0 and
    // never does); the pair before it applies.
    for (int i = 0; i < kScannedItems; ++i) {
        // Example: dfw 11 passes the items up to "010" and stops at "012" (item 12), so first is
        // 10, the "010" pair. dfw 100 stops at "120" and takes the "060" pair. dfw 3 stops at item
        // 0, leaving first at -2.
        if (ReadLeadingNumber(TableField(kList7[static_cast<std::size_t>(i)], 1, 3)) > dfw) {
            first = i - 2;
            found = true;
            break;
        }
    }
    // No scanned df field exceeds a dfw of 120 or more. dfw 120 takes item 28 (count - 4), the
    // "120" pair, and anything above takes item 30, the last pair. NaN fails both tests and keeps
    // -1.
    if (!found) {
        if (dfw == 120) first = count - 4;
        else if (dfw > 120) first = count - 2;
    }
    if (first < 0) return std::nullopt;  // dfw below 5, or NaN
    // The column passed to TableField is 5 for a = 2 and 10 for a = 3, read from both items of the
    // pair.
    const int column = a == 2 ? 5 : 10;
    return CriticalTexts{RenderTwoDecimals(TableField(kList7[static_cast<std::size_t>(first)], column, 4)),
                         RenderTwoDecimals(TableField(kList7[static_cast<std::size_t>(first + 1)], column, 4))};
}

}  // namespace vz
