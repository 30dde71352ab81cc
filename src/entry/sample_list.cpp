/*
 * Holds the rows of one data group and carries out its edits. SampleRows keeps texts and parsed
 * values in shared pieces of kPieceRows rows, and SampleList changes them through Writable, which
 * copies a piece only while another SampleRows still owns it. Each single-row edit takes the old
 * value out of the exact sums, puts the new one in, then calls the change listener. Whole
 * replacements (Clear, Assign, TakeRows, Restore) call the reset listener instead.
 * PairedSampleLists listens to both lists to keep its pair and difference sums in step.
 */
#include "entry/sample_list.h"

#include <algorithm>
#include <atomic>

namespace vz {
namespace {
constexpr std::size_t kPieceRows = SampleRows::kPieceRows;
}  // namespace

// An empty text and a text Fixed4::FromText rejects both give no value; otherwise the result is
// the raw count of ten-thousandths.
std::optional<std::int64_t> SampleRows::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto value = Fixed4::FromText(text);
    if (!value) return std::nullopt;
    return value->raw();
}

void SampleRows::Piece::PushText(std::string_view text) {
    chars.append(text);
    ends.push_back(static_cast<std::uint32_t>(chars.size()));
}

void SampleRows::Piece::ReplaceText(std::size_t i, std::string_view text) {
    const std::uint32_t begin = i == 0 ? 0 : ends[i - 1];
    const std::size_t old_size = ends[i] - begin;
    chars.replace(begin, old_size, text);
    // The rows after this one move by the change in length (at most a piece's few thousand ends).
    const auto shift = static_cast<std::uint32_t>(text.size() - old_size);  // modulo 2^32, as the ends
    // The loop starts at i, so row i's own end moves as well. Replacing "1.5" by "12.25" adds 2 to
    // ends[i] and to every later end; a shorter text adds 2^32 − d, which wraps to subtracting d.
    for (std::size_t j = i; j < ends.size(); ++j) ends[j] += shift;
}

void SampleRows::Piece::SetValue(std::size_t i, std::optional<std::int64_t> value) {
    // The test runs only while the piece is narrow. kNoNarrowValue itself counts as too large
    // because it marks "no number". Once wide, a piece never returns to narrow.
    if (wide.empty() && value && (*value <= kNoNarrowValue || *value > std::numeric_limits<std::int32_t>::max())) {
        // The first value too large for 32 bits: the piece's values move to 64.
        wide.reserve(narrow.capacity());
        // Narrow's "no number" marker becomes wide's marker, so rows without a number stay without
        // one.
        for (const std::int32_t v : narrow) wide.push_back(v == kNoNarrowValue ? kNoWideValue : v);
        // Swapping with an empty vector gives narrow's buffer to the temporary, so its storage
        // goes rather than staying reserved.
        std::vector<std::int32_t>().swap(narrow);
    }
    if (!wide.empty())
        wide[i] = value.value_or(kNoWideValue);
    else
        narrow[i] = value ? static_cast<std::int32_t>(*value) : kNoNarrowValue;
}

// PushText must already have added the row's end, since size() counts ends. The slot is made empty
// first so SetValue sees an existing row and, when it widens the piece, widens the new slot too.
void SampleRows::Piece::PushValue(std::optional<std::int64_t> value) {
    PushNoValues(1);
    SetValue(size() - 1, value);
}

void SampleRows::Piece::PushNoValues(std::size_t count) {
    // Called as rows are added: `ends` has its new rows already, the values not yet.
    if (!wide.empty())
        wide.resize(wide.size() + count, kNoWideValue);
    else
        narrow.resize(narrow.size() + count, kNoNarrowValue);
}

SampleRows SampleRows::FromTexts(std::vector<std::string> texts) {
    SampleRows rows;
    // Ceiling division: 10000 texts give (10000 + 4095) / 4096 = 3 pieces of 4096, 4096 and 1808
    // rows. MakePiece adds each value to rows.sums_.
    rows.pieces_.reserve((texts.size() + kPieceRows - 1) / kPieceRows);
    for (std::size_t start = 0; start < texts.size(); start += kPieceRows) {
        const std::size_t n = std::min(kPieceRows, texts.size() - start);
        rows.pieces_.push_back(rows.MakePiece(n, [&](std::size_t i) -> std::string_view { return texts[start + i]; }));
        // The long texts' own storage goes piece by piece.
        for (std::size_t i = 0; i < n; ++i) std::string().swap(texts[start + i]);
    }
    // texts keeps its length: its strings were emptied, not erased.
    rows.size_ = texts.size();
    return rows;
}

std::string_view SampleRows::Text(std::size_t k) const {
    return k < size_ ? pieces_[k / kPieceRows]->Text(k % kPieceRows) : std::string_view();
}

std::optional<std::int64_t> SampleRows::Value(std::size_t k) const {
    if (k >= size_) return std::nullopt;
    return pieces_[k / kPieceRows]->Value(k % kPieceRows);
}

// A nonzero count means some row holds a number and so a text. Texts that are not numbers are
// missing from the sums, so the pieces' characters are checked as well.
bool SampleRows::HasText() const {
    if (sums_.count() > 0) return true;
    return std::any_of(pieces_.begin(), pieces_.end(), [](const auto& piece) { return !piece->chars.empty(); });
}

std::vector<std::string> SampleRows::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(size_);
    ForEachText([&](std::string_view text) { texts.emplace_back(text); });
    return texts;
}

// Piece pointers are compared, not texts, so equal texts in separate storage count as different.
bool SampleRows::SharesStorageWith(const SampleRows& other) const {
    return size_ == other.size_ && pieces_ == other.pieces_;
}

SampleRows::Piece& SampleRows::Writable(std::size_t piece) {
    std::shared_ptr<Piece>& p = pieces_[piece];
    // A count above one means a copy such as an undo entry shares the piece. This SampleRows takes
    // a private copy, and the other keeps the old piece unchanged.
    if (p.use_count() > 1) {
        p = std::make_shared<Piece>(*p);
    } else {
        // The last other owner may have let go on another thread (the recovery file's writer):
        // its reads of the piece happen before the writes that follow.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *p;
}

void SampleRows::Push(std::string_view text, std::optional<std::int64_t> value) {
    // A new piece is opened only when the last one is full (or there is none), which keeps every
    // piece but the last full.
    if (size_ % kPieceRows == 0) pieces_.push_back(std::make_shared<Piece>());
    Piece& piece = Writable(pieces_.size() - 1);
    piece.PushText(text);
    piece.PushValue(value);
    if (value) sums_.Add(*value);
    ++size_;
}

void SampleList::Set(std::size_t k, std::string_view text) {
    if (k >= rows_.size_) return;
    // An equal text returns early: the storage stays shared and no listener is called.
    if (rows_.Text(k) == text) return;
    const auto before = Value(k);
    const auto after = SampleRows::Parse(text);
    SampleRows::Piece& piece = rows_.Writable(k / kPieceRows);
    const std::size_t i = k % kPieceRows;
    piece.ReplaceText(i, text);
    piece.SetValue(i, after);
    if (before) rows_.sums_.Remove(*before);
    if (after) rows_.sums_.Add(*after);
    // The listener is called only when the value differs, so "1.0" changed to "1.00" alters the
    // text but notifies no one.
    if (listener_ && before != after) listener_(k, before, after);
}

void SampleList::Append(std::string_view text) {
    const auto value = SampleRows::Parse(text);
    rows_.Push(text, value);
    if (listener_ && value) listener_(rows_.size_ - 1, std::nullopt, value);
}

void SampleList::AppendEmpty(std::size_t count) {
    while (count > 0) {
        if (rows_.size_ % kPieceRows == 0) rows_.pieces_.push_back(std::make_shared<SampleRows::Piece>());
        SampleRows::Piece& piece = rows_.Writable(rows_.pieces_.size() - 1);
        // Fills the last piece before opening another. If the last piece has 4000 rows and count
        // is 200, 96 rows go into it and a new piece takes 104. Each new row ends where chars
        // ends, so its text is empty; the sums are unchanged and no listener is called.
        const std::size_t n = std::min(count, kPieceRows - piece.size());
        piece.ends.resize(piece.size() + n, static_cast<std::uint32_t>(piece.chars.size()));
        piece.PushNoValues(n);
        rows_.size_ += n;
        count -= n;
    }
}

void SampleList::Clear() {
    // The room of a million rows goes back too: the pieces are released, not kept for reuse.
    rows_ = SampleRows();
    if (reset_listener_) reset_listener_();
}

void SampleList::Assign(std::vector<std::string> texts) {
    rows_ = SampleRows::FromTexts(std::move(texts));
    if (reset_listener_) reset_listener_();
}

void SampleList::TakeRows(SampleList&& filled) {
    rows_ = std::move(filled.rows_);
    // A moved-from SampleRows keeps its copied size_, so it is reset to leave `filled` consistent
    // and empty.
    filled.rows_ = SampleRows();
    if (reset_listener_) reset_listener_();
}

void SampleList::Restore(SampleRows rows) {
    rows_ = std::move(rows);
    if (reset_listener_) reset_listener_();
}

ValueColumn SampleList::CopyValues() const {
    ValueColumn copy;
    copy.values.reserve(rows_.size_);
    copy.present.resize(rows_.size_);
    std::size_t k = 0;
    for (const auto& piece : rows_.pieces_) {
        // k runs on across pieces, so present[k] and values[k] belong to row k; a row without a
        // number holds 0 and false.
        for (std::size_t i = 0; i < piece->size(); ++i, ++k) {
            const auto value = piece->Value(i);
            copy.values.push_back(value.value_or(0));
            copy.present[k] = value.has_value();
        }
    }
    return copy;
}

PairedSampleLists::PairedSampleLists() {
    // The listeners hold `this`, so this object must stay where it is built.
    first_.SetChangeListener([this](std::size_t k, auto before, auto after) { OnRowChanged(0, k, before, after); });
    second_.SetChangeListener([this](std::size_t k, auto before, auto after) { OnRowChanged(1, k, before, after); });
    first_.SetResetListener([this] { RebuildPairSums(); });
    second_.SetResetListener([this] { RebuildPairSums(); });
}

void PairedSampleLists::Restore(SampleRows first, SampleRows second) {
    // Without the flag, the first list's reset would rebuild the pairs against the old second
    // list. The flag skips that rebuild, so only the second Restore's rebuild runs, once, over
    // both new lists.
    holding_rebuild_ = true;
    first_.Restore(std::move(first));
    holding_rebuild_ = false;
    second_.Restore(std::move(second));
}

void PairedSampleLists::AddPair(std::int64_t x, std::int64_t y, int sign) {
    if (sign > 0)
        pair_sums_.Add(x, y);
    else
        pair_sums_.Remove(x, y);
    const auto d = Fixed4::FromRaw(x).Sub(Fixed4::FromRaw(y));
    // A difference that Sub cannot form is skipped both when adding and when removing, so the
    // difference sums stay balanced.
    if (!d) return;
    if (sign > 0)
        difference_sums_.Add(d->raw());
    else
        difference_sums_.Remove(d->raw());
}

void PairedSampleLists::OnRowChanged(int group, std::size_t k, std::optional<std::int64_t> before,
                                     std::optional<std::int64_t> after) {
    const auto partner = list(1 - group).Value(k);
    // A partner with no number, or a row past the partner list's end, forms no complete pair, so
    // no sum changes.
    if (!partner) return;
    const auto pair = [&](std::int64_t own) {
        // Pairs keep the order (first, second) whichever group changed.
        return group == 0 ? std::pair{own, *partner} : std::pair{*partner, own};
    };
    if (before) {
        const auto [x, y] = pair(*before);
        AddPair(x, y, -1);
    }
    if (after) {
        const auto [x, y] = pair(*after);
        AddPair(x, y, +1);
    }
}

void PairedSampleLists::RebuildPairSums() {
    if (holding_rebuild_) return;
    pair_sums_ = CoMomentSums();
    difference_sums_ = MomentSums();
    // Only rows below the shorter list's size can form pairs.
    const std::size_t n = std::min(first_.size(), second_.size());
    for (std::size_t k = 0; k < n; ++k) {
        const auto x = first_.Value(k);
        const auto y = second_.Value(k);
        if (x && y) AddPair(*x, *y, +1);
    }
}

std::vector<double> ValueColumn::Doubles() const {
    std::vector<double> out;
    out.reserve(values.size());
    // Rows without a number are skipped, so the result has one entry per present row, not
    // values.size() entries.
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (present[k]) out.push_back(Fixed4::FromRaw(values[k]).ToDouble());
    }
    return out;
}

}  // namespace vz
