#include "entry/sample_list.h"

#include <algorithm>

namespace vz {
namespace {
const std::string kEmpty;
}

std::optional<std::int64_t> SampleList::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto value = Fixed4::FromText(text);
    if (!value) return std::nullopt;
    return value->raw();
}

const std::string& SampleList::Text(std::size_t k) const { return k < texts_.size() ? texts_[k] : kEmpty; }

std::optional<std::int64_t> SampleList::Value(std::size_t k) const {
    if (k >= texts_.size() || !has_value_[k]) return std::nullopt;
    return values_[k];
}

void SampleList::Set(std::size_t k, std::string_view text) {
    if (k >= texts_.size()) return;
    if (texts_[k] == text) return;
    const auto before = Value(k);
    const auto after = Parse(text);
    texts_[k] = std::string(text);
    if (before) sums_.Remove(*before);
    if (after) sums_.Add(*after);
    values_[k] = after.value_or(0);
    has_value_[k] = after.has_value();
    if (listener_ && before != after) listener_(k, before, after);
}

void SampleList::Append(std::string_view text) {
    const auto value = Parse(text);
    texts_.emplace_back(text);
    values_.push_back(value.value_or(0));
    has_value_.push_back(value.has_value());
    if (value) sums_.Add(*value);
    if (listener_ && value) listener_(texts_.size() - 1, std::nullopt, value);
}

void SampleList::AppendEmpty(std::size_t count) {
    texts_.resize(texts_.size() + count);
    values_.resize(texts_.size(), 0);
    has_value_.resize(texts_.size(), false);
}

void SampleList::Clear() {
    // The room of a million rows goes back too, not just the rows.
    texts_ = std::vector<std::string>();
    values_ = std::vector<std::int64_t>();
    has_value_ = std::vector<bool>();
    sums_ = MomentSums();
    if (reset_listener_) reset_listener_();
}

void SampleList::Assign(std::vector<std::string> texts) {
    texts_ = std::move(texts);
    values_.clear();
    has_value_.clear();
    sums_ = MomentSums();
    values_.resize(texts_.size(), 0);
    has_value_.resize(texts_.size(), false);
    for (std::size_t k = 0; k < texts_.size(); ++k) {
        if (const auto v = Parse(texts_[k])) {
            values_[k] = *v;
            has_value_[k] = true;
            sums_.Add(*v);
        }
    }
    if (reset_listener_) reset_listener_();
}

void SampleList::TakeRows(SampleList&& filled) {
    texts_ = std::move(filled.texts_);
    values_ = std::move(filled.values_);
    has_value_ = std::move(filled.has_value_);
    sums_ = filled.sums_;
    filled.Clear();
    if (reset_listener_) reset_listener_();
}

PairedSampleLists::PairedSampleLists() {
    first_.SetChangeListener([this](std::size_t k, auto before, auto after) { OnRowChanged(0, k, before, after); });
    second_.SetChangeListener([this](std::size_t k, auto before, auto after) { OnRowChanged(1, k, before, after); });
    first_.SetResetListener([this] {
        if (!taking_both_) RebuildPairSums();
    });
    second_.SetResetListener([this] {
        if (!taking_both_) RebuildPairSums();
    });
}

void PairedSampleLists::Assign(std::vector<std::string> first, std::vector<std::string> second) {
    taking_both_ = true;
    first_.Assign(std::move(first));
    second_.Assign(std::move(second));
    taking_both_ = false;
    RebuildPairSums();
}

void PairedSampleLists::AddPair(std::int64_t x, std::int64_t y, int sign) {
    if (sign > 0)
        pair_sums_.Add(x, y);
    else
        pair_sums_.Remove(x, y);
    const auto d = Fixed4::FromRaw(x).Sub(Fixed4::FromRaw(y));
    if (!d) return;
    if (sign > 0)
        difference_sums_.Add(d->raw());
    else
        difference_sums_.Remove(d->raw());
}

void PairedSampleLists::OnRowChanged(int group, std::size_t k, std::optional<std::int64_t> before,
                                     std::optional<std::int64_t> after) {
    const auto partner = list(1 - group).Value(k);
    if (!partner) return;
    const auto pair = [&](std::int64_t own) {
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
    pair_sums_ = CoMomentSums();
    difference_sums_ = MomentSums();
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
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (present[k]) out.push_back(Fixed4::FromRaw(values[k]).ToDouble());
    }
    return out;
}

}  // namespace vz
