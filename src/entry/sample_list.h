#pragma once
// SampleList: the values of one data group, one text per row, with each row's parsed value kept
// beside its text and exact running sums over the rows that hold a number. A keystroke changes one
// row, so nothing is re-parsed and the summary is O(1) whatever the length of the list.
//
// The rows are held in pieces of a few thousand rows that copies of the list share (SampleRows):
// taking a copy for the undo history or for the recovery file copies a few hundred pointers, and a
// later change of a row first copies the one piece it lies in when a copy still shares it. A piece
// keeps its texts one after another in one buffer and its values in 32 bits where they fit, so a
// row costs its characters and 8 bytes (a million rows such as "-12345.6789" about 19 MB, where a
// string and a 64-bit value per row took 41 MB).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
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

// The rows of a list as they were when it was taken from the list: texts, values and sums. Copies
// share the rows' storage and never change; they may be read on any thread.
class SampleRows {
public:
    // Rows per shared piece: a change after a copy costs one piece (tens of microseconds), a copy
    // of a million rows a few hundred pointers.
    static constexpr std::size_t kPieceRows = 4096;

    // The rows of these texts, each parsed once.
    static SampleRows FromTexts(std::vector<std::string> texts);
    // The rows of `count` texts read where they lie (the cells of an imported column): text_at(k)
    // gives row k's text as a std::string_view. The rows are made a piece at a time, in order, each
    // piece's texts asked for twice (its room is made for them before they are copied in). Before
    // the piece that begins at row `start`, go_on(start) is asked: the rows before `start` will not
    // be read again (their storage may go), and false stops, with no rows made.
    template <typename TextAt, typename GoOn>
    static SampleRows FromTexts(std::size_t count, const TextAt& text_at, const GoOn& go_on);

    std::size_t size() const { return size_; }
    // The text of row k; the empty text beyond the end.
    std::string_view Text(std::size_t k) const;
    // The value of row k in ten-thousandths, when its text is a number.
    std::optional<std::int64_t> Value(std::size_t k) const;
    const MomentSums& sums() const { return sums_; }
    // Every piece of storage this holds, with its rows, to `visit` (the undo history counts the
    // rows it holds, each shared piece once).
    template <typename Visit>
    void ForEachPiece(Visit&& visit) const {
        for (const auto& piece : pieces_) visit(static_cast<const void*>(piece.get()), piece->size());
    }
    // Whether some row holds a text.
    bool HasText() const;
    // Every row in order.
    std::vector<std::string> Texts() const;
    // Every text in row order to `visit`, without copying.
    template <typename Visit>
    void ForEachText(Visit&& visit) const {
        for (const auto& piece : pieces_)
            for (std::size_t i = 0; i < piece->size(); ++i) visit(piece->Text(i));
    }
    // Whether both hold the very same storage: no row of either has changed since one was copied
    // from the other (rows replaced by equal texts count as changed).
    bool SharesStorageWith(const SampleRows& other) const;

private:
    friend class SampleList;
    // Row texts are short (a number as typed, pasted or imported), so a piece's characters stay
    // far below the 4 GiB its offsets can address. The values are held in 32 bits while every value
    // of the piece fits (below 214748.3647 in size, as most measurements are), else in 64.
    struct Piece {
        static constexpr std::int32_t kNoNarrowValue = std::numeric_limits<std::int32_t>::min();
        static constexpr std::int64_t kNoWideValue = std::numeric_limits<std::int64_t>::min();

        std::string chars;                 // the rows' texts one after another
        std::vector<std::uint32_t> ends;   // where each row's text ends in `chars`
        std::vector<std::int32_t> narrow;  // ten-thousandths, kNoNarrowValue: no number
        std::vector<std::int64_t> wide;    // instead of `narrow` once a value did not fit in it

        std::size_t size() const { return ends.size(); }
        std::string_view Text(std::size_t i) const {
            const std::uint32_t begin = i == 0 ? 0 : ends[i - 1];
            return std::string_view(chars).substr(begin, ends[i] - begin);
        }
        std::optional<std::int64_t> Value(std::size_t i) const {
            if (!wide.empty()) return wide[i] == kNoWideValue ? std::nullopt : std::optional(wide[i]);
            return narrow[i] == kNoNarrowValue ? std::nullopt : std::optional<std::int64_t>(narrow[i]);
        }
        void PushText(std::string_view text);
        void ReplaceText(std::size_t i, std::string_view text);
        // The row's value (the row exists), or a new row's at the end.
        void SetValue(std::size_t i, std::optional<std::int64_t> value);
        void PushValue(std::optional<std::int64_t> value);
        void PushNoValues(std::size_t count);
    };

    static std::optional<std::int64_t> Parse(std::string_view text);
    // A piece of the `n` texts text_at(0) .. text_at(n - 1), each parsed and added to the sums.
    template <typename TextAt>
    std::shared_ptr<Piece> MakePiece(std::size_t n, const TextAt& text_at);
    // The piece, copied first when another SampleRows shares it.
    Piece& Writable(std::size_t piece);
    void Push(std::string_view text, std::optional<std::int64_t> value);

    std::vector<std::shared_ptr<Piece>> pieces_;  // every piece full but the last
    std::size_t size_ = 0;
    MomentSums sums_;
};

template <typename TextAt, typename GoOn>
SampleRows SampleRows::FromTexts(std::size_t count, const TextAt& text_at, const GoOn& go_on) {
    SampleRows rows;
    rows.pieces_.reserve((count + kPieceRows - 1) / kPieceRows);
    for (std::size_t start = 0; start < count; start += kPieceRows) {
        if (!go_on(start)) return SampleRows();
        rows.pieces_.push_back(rows.MakePiece(std::min(kPieceRows, count - start),
                                              [&](std::size_t i) -> std::string_view { return text_at(start + i); }));
    }
    rows.size_ = count;
    return rows;
}

template <typename TextAt>
std::shared_ptr<SampleRows::Piece> SampleRows::MakePiece(std::size_t n, const TextAt& text_at) {
    auto piece = std::make_shared<Piece>();
    std::size_t chars = 0;
    for (std::size_t i = 0; i < n; ++i) chars += std::string_view(text_at(i)).size();
    piece->chars.reserve(chars);
    piece->ends.reserve(n);
    piece->narrow.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view text = text_at(i);
        const auto v = Parse(text);
        if (v) sums_.Add(*v);
        piece->PushText(text);
        piece->PushValue(v);
    }
    return piece;
}

class SampleList {
public:
    // Called after row k changed, with the row's value before and after (nullopt: no number).
    using ChangeListener =
        std::function<void(std::size_t k, std::optional<std::int64_t> before, std::optional<std::int64_t> after)>;

    std::size_t size() const { return rows_.size(); }
    // The text of row k; the empty text beyond the end.
    std::string_view Text(std::size_t k) const { return rows_.Text(k); }
    // The value of row k in ten-thousandths, when its text is a number.
    std::optional<std::int64_t> Value(std::size_t k) const { return rows_.Value(k); }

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
    // Puts in rows taken earlier with rows() (undo, recovery) or made elsewhere (an import),
    // sharing their storage.
    void Restore(SampleRows rows);

    // Count, Σx and Σx² over the rows holding a number (rows that are empty or not a number are
    // skipped).
    const MomentSums& sums() const { return rows_.sums(); }
    // Every row in order, copied (for copy and export).
    std::vector<std::string> texts() const { return rows_.Texts(); }
    // The rows as they are now: a copy that shares their storage, unchanged by later edits.
    const SampleRows& rows() const { return rows_; }
    // Every row's value, copied.
    ValueColumn CopyValues() const;

    void SetChangeListener(ChangeListener listener) { listener_ = std::move(listener); }
    // Called after Clear, Assign or Restore replaced every row at once.
    void SetResetListener(std::function<void()> listener) { reset_listener_ = std::move(listener); }

private:
    SampleRows rows_;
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

    // Puts in both lists at once (an import, undo, recovery); the pairs are counted again once.
    void Restore(SampleRows first, SampleRows second);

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
    bool holding_rebuild_ = false;  // set while Restore replaces the first list before the second
};

}  // namespace vz
