#pragma once
// SampleList: the values of one data group, one text per row, with each row's parsed value kept
// beside its text and exact running sums over the rows that hold a number. A keystroke changes one
// row, so nothing is re-parsed and the summary is O(1) whatever the length of the list.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/exact_sums.h"
#include "core/fixed4.h"

namespace vz {

// The values of a list copied in one piece (two flat arrays, a few milliseconds for a million
// rows), for a computation on another thread while the list goes on changing.
struct ValueColumn {
    std::vector<std::int64_t> values;  // each row's value in ten-thousandths (0 where there is none)
    std::vector<bool> present;         // whether the row holds a number

    // The values of the rows that hold a number, in row order, as doubles.
    std::vector<double> Doubles() const;
};

class SampleList {
public:
    // Called after row k changed, with the row's value before and after (nullopt: no number).
    using ChangeListener =
        std::function<void(std::size_t k, std::optional<std::int64_t> before, std::optional<std::int64_t> after)>;

    std::size_t size() const { return texts_.size(); }
    // The text of row k; the empty text beyond the end.
    const std::string& Text(std::size_t k) const;
    // The value of row k in ten-thousandths, when its text is a number.
    std::optional<std::int64_t> Value(std::size_t k) const;

    // Sets row k (k < size(); otherwise nothing happens, as a missing row cannot be written).
    void Set(std::size_t k, std::string_view text);
    void Append(std::string_view text);
    void AppendEmpty(std::size_t count);
    void Clear();
    // Replaces every row at once (paste, import).
    void Assign(std::vector<std::string> texts);
    // Replaces every row with those of `filled`, a list filled elsewhere (by Assign on a worker
    // thread) that has no listeners of its own: Assign with the parsing already done. This list
    // keeps its listeners; `filled` is left empty.
    void TakeRows(SampleList&& filled);

    // Count, Σx and Σx² over the rows holding a number (rows that are empty or not a number are
    // skipped).
    const MomentSums& sums() const { return sums_; }
    // Every row in order (for copy and export).
    const std::vector<std::string>& texts() const { return texts_; }
    // Every row's value, copied.
    ValueColumn CopyValues() const { return {values_, has_value_}; }

    void SetChangeListener(ChangeListener listener) { listener_ = std::move(listener); }
    // Called after Clear or Assign replaced every row at once.
    void SetResetListener(std::function<void()> listener) { reset_listener_ = std::move(listener); }

private:
    static std::optional<std::int64_t> Parse(std::string_view text);

    std::vector<std::string> texts_;
    std::vector<std::int64_t> values_;
    std::vector<bool> has_value_;
    MomentSums sums_;
    ChangeListener listener_;
    std::function<void()> reset_listener_;
};

// The two lists of the two-group grid, paired by row: item k of the first and item k of the
// second form pair k, a missing row reading as empty. Keeps exact sums over the complete pairs:
// the moment and product sums (correlation) and the sums of the differences (paired t-test).
class PairedSampleLists {
public:
    PairedSampleLists();
    PairedSampleLists(const PairedSampleLists&) = delete;
    PairedSampleLists& operator=(const PairedSampleLists&) = delete;

    SampleList& list(int group) { return group == 0 ? first_ : second_; }
    const SampleList& list(int group) const { return group == 0 ? first_ : second_; }

    // Both lists replaced at once (an import): the pair sums are rebuilt once, not after each list.
    void Assign(std::vector<std::string> first, std::vector<std::string> second);

    // Sums over the pairs whose two rows both hold a number.
    const CoMomentSums& pair_sums() const { return pair_sums_; }
    // Sums of the differences first − second over the same pairs (pairs whose difference leaves
    // the fixed-point range are left out).
    const MomentSums& difference_sums() const { return difference_sums_; }

private:
    void RebuildPairSums();
    void OnRowChanged(int group, std::size_t k, std::optional<std::int64_t> before, std::optional<std::int64_t> after);
    void AddPair(std::int64_t x, std::int64_t y, int sign);

    SampleList first_;
    SampleList second_;
    CoMomentSums pair_sums_;
    MomentSums difference_sums_;
    bool taking_both_ = false;  // within Assign: the sums wait for the second list
};

}  // namespace vz
