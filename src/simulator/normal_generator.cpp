#include "simulator/normal_generator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/scaled_decimal.h"

namespace vz {
namespace {

// A uniform value in [0, 1) with 53 random bits.
double Uniform(SimulationRandom& random) { return static_cast<double>(random() >> 11) * 0x1.0p-53; }

// A position among `count`: the integer part of a uniform value times the count.
std::size_t RandomPosition(SimulationRandom& random, std::size_t count) {
    return std::min(count - 1, static_cast<std::size_t>(Uniform(random) * static_cast<double>(count)));
}

// The achieved mean in the mean format, rounded as the stop rule rounds it (halves to even), so
// that a mean of 50.5 that met the request 50 is not shown as 51.
std::string MeanText(const SimulationPlan& plan, Int128 unit_sum) {
    return ScaledText(RoundedMeanOfSum(plan, unit_sum), plan.mean_decimals);
}

// The sign of (mean of the sample) − (requested mean), exactly.
int CompareMean(const SimulationPlan& plan, const SimulatedSample& sample) {
    const Int128 left = sample.UnitSum() * PowerOfTen(plan.mean_decimals);
    const Int128 right =
        static_cast<Int128>(plan.mean_scaled) * static_cast<Int128>(sample.size()) * PowerOfTen(plan.decimals);
    return left < right ? -1 : (left > right ? 1 : 0);
}

// Moves `remaining` units into (direction +1) or out of (−1) the values, visiting the positions
// in turn from `index`, as the single-unit loop does: there, D unit steps give every position
// D / N units and the first D mod N positions from the index one more, and a value at the edge
// of the range is passed over. Here a pass visits every position once and moves each movable one
// by its share of what is left (rounded up, so the earlier positions take the extra units).
StageEnd SpreadOverPositions(const SimulationPlan& plan, SimulatedSample& sample, std::size_t& index, Int128 remaining,
                             int direction, const StopCheck& stop, std::int64_t& steps) {
    const std::size_t n = sample.size();
    auto room = [&](std::int64_t v) { return static_cast<Int128>(direction > 0 ? plan.high - v : v - plan.low); };
    while (remaining > 0) {
        Int128 movable_left = 0;
        for (std::size_t k = 0; k < n; ++k) movable_left += room(sample[k]) > 0;
        if (movable_left == 0) return StageEnd::kNotReached;
        for (std::size_t visit = 0; visit < n && remaining > 0; ++visit) {
            if (stop()) return StageEnd::kStopped;
            ++steps;
            const std::int64_t v = sample[index];
            if (room(v) > 0) {
                const Int128 share = (remaining + movable_left - 1) / movable_left;
                const auto move = static_cast<std::int64_t>(std::min(share, room(v)));
                sample.Set(index, v + direction * move);
                remaining -= move;
                --movable_left;
            }
            index = (index + 1) % n;
        }
    }
    return StageEnd::kDone;
}

// Positions to draw from uniformly, with O(1) insertion and removal, and the sum of their values.
// Where each position stands in the set is kept by the caller (one slot array for both sets of
// a stage, so that a move touches one cache line per position).
class PositionSet {
public:
    static constexpr std::uint32_t kAbsent = std::numeric_limits<std::uint32_t>::max();

    bool empty() const { return members_.empty(); }
    std::size_t size() const { return members_.size(); }
    const std::vector<std::uint32_t>& members() const { return members_; }
    Int128 unit_sum() const { return unit_sum_; }
    std::size_t Draw(SimulationRandom& random) const { return members_[RandomPosition(random, members_.size())]; }

    // Position k now holds `units`; `member` says whether it belongs to the set. `slot_of(j)` is
    // the caller's record of position j's place in the set.
    template <typename SlotOf>
    void Update(std::uint32_t k, std::int64_t old_units, std::int64_t units, bool member, SlotOf slot_of) {
        std::uint32_t& slot = slot_of(k);
        const bool was = slot != kAbsent;
        if (was) unit_sum_ -= old_units;
        if (member) unit_sum_ += units;
        if (member == was) return;
        if (member) {
            slot = static_cast<std::uint32_t>(members_.size());
            members_.push_back(k);
        } else {
            const std::uint32_t last = members_.back();
            members_[slot] = last;
            slot_of(last) = slot;
            members_.pop_back();
            slot = kAbsent;
        }
    }

private:
    std::vector<std::uint32_t> members_;
    Int128 unit_sum_ = 0;
};

// The pair moves of one direction of stage 3. `above` holds the positions a value may be taken
// from as "a" (above the requested mean), `below` those for "b" (below it); both only where the
// move keeps the values inside the range.
class PairMoves {
public:
    PairMoves(const SimulationPlan& plan, SimulatedSample& sample, bool widen)
        : plan_(plan), sample_(sample), widen_(widen), slots_(sample.size()) {
        // x > M and x < M for whole units x, with M = mean_scaled / 10^mean_decimals.
        const Int128 numerator = static_cast<Int128>(plan.mean_scaled) * PowerOfTen(plan.decimals);
        const Int128 denominator = PowerOfTen(plan.mean_decimals);
        above_from_ = static_cast<std::int64_t>(numerator / denominator + 1);
        below_to_ = static_cast<std::int64_t>((numerator + denominator - 1) / denominator - 1);
        for (std::size_t k = 0; k < sample.size(); ++k) Refresh(k, sample[k]);
    }

    bool CanMove() const { return !above_.empty() && !below_.empty(); }
    std::size_t DrawAbove(SimulationRandom& r) const { return above_.Draw(r); }
    std::size_t DrawBelow(SimulationRandom& r) const { return below_.Draw(r); }

    // The move of the pair: `wanted` units as far as the range allows (at least 1 for members);
    // together, no more than half the pair's distance, beyond which the SD would shrink less.
    std::int64_t MoveSize(std::size_t a, std::size_t b, std::int64_t wanted) const {
        if (widen_) return std::min({wanted, plan_.high - sample_[a], sample_[b] - plan_.low});
        const std::int64_t half_distance = std::max<std::int64_t>(1, (sample_[a] - sample_[b]) / 2);
        return std::min({wanted, sample_[a] - plan_.low, plan_.high - sample_[b], half_distance});
    }

    // Widening: a up and b down by `units`; narrowing: a down and b up. Negative units undo.
    void Move(std::size_t a, std::size_t b, std::int64_t units) {
        const std::int64_t shift = widen_ ? units : -units;
        Set(a, sample_[a] + shift);
        Set(b, sample_[b] - shift);
    }

    // The move size of a pass: one pass of N moves of k units each is expected to change
    // Σ(x − x̄)² (in units²) by `gap`, as k single-unit rounds would. A move of a pair (a, b)
    // by k changes it by 2k(a − b + k) apart, −2k(a − b − k) together.
    std::int64_t PassMove(long double gap) const {
        const long double spread = static_cast<long double>(above_.unit_sum()) / above_.size() -
                                   static_cast<long double>(below_.unit_sum()) / below_.size();
        const long double share = gap / static_cast<long double>(sample_.size());
        long double k = 1;
        if (widen_) {
            k = (-spread + std::sqrt(spread * spread + 2 * share)) / 2;
        } else {
            const long double disc = spread * spread - 2 * share;
            k = disc >= 0 ? (spread - std::sqrt(disc)) / 2 : spread / 2;
        }
        if (!(k >= 1)) return 1;
        return static_cast<std::int64_t>(std::min<long double>(k, 1e15L));
    }

    // The pair whose single-unit move changes the SD least: the lowest value above the mean and
    // the highest below it.
    std::pair<std::size_t, std::size_t> ClosestPair() const {
        auto by_value = [this](std::size_t x, std::size_t y) { return sample_[x] < sample_[y]; };
        const auto& a = above_.members();
        const auto& b = below_.members();
        return {*std::min_element(a.begin(), a.end(), by_value), *std::max_element(b.begin(), b.end(), by_value)};
    }

private:
    void Set(std::size_t k, std::int64_t units) {
        const std::int64_t old = sample_[k];
        sample_.Set(k, units);
        Refresh(k, units, old);
    }
    void Refresh(std::size_t k, std::int64_t x, std::int64_t old = 0) {
        const bool a = x >= above_from_ && (widen_ ? x + 1 <= plan_.high : x - 1 >= plan_.low);
        const bool b = x <= below_to_ && (widen_ ? x - 1 >= plan_.low : x + 1 <= plan_.high);
        const auto position = static_cast<std::uint32_t>(k);
        above_.Update(position, old, x, a, [this](std::uint32_t j) -> std::uint32_t& { return slots_[j].above; });
        below_.Update(position, old, x, b, [this](std::uint32_t j) -> std::uint32_t& { return slots_[j].below; });
    }

    const SimulationPlan& plan_;
    SimulatedSample& sample_;
    bool widen_;
    std::int64_t above_from_ = 0;  // x > M from here up
    std::int64_t below_to_ = 0;    // x < M from here down
    struct Slots {
        std::uint32_t above = PositionSet::kAbsent;
        std::uint32_t below = PositionSet::kAbsent;
    };
    std::vector<Slots> slots_;  // each position's place in the two sets
    PositionSet above_;
    PositionSet below_;
};

// Consecutive single-unit moves that would carry the SD past the request before the closest pair
// is taken instead.
constexpr int kRejectedMovesBeforeClosest = 2000;

// One direction of stage 3: moves pairs until the measured SD reaches the request from below
// (widen) or from above (narrow); returns the last measured SD in `measured`.
StageEnd MovePairs(const SimulationPlan& plan, SimulationRandom& random, SimulatedSample& sample, bool widen,
                   std::int64_t& measured, const StopCheck& stop, std::int64_t& steps) {
    const std::int64_t target = plan.sd_scaled;
    auto reached = [&](std::int64_t s) { return widen ? s >= target : s <= target; };
    auto past = [&](std::int64_t s) { return widen ? s > target : s < target; };
    const std::size_t n = sample.size();
    // The requested Σ(x − x̄)² in units² and the current one.
    const long double unit_scale = std::pow(10.0L, plan.decimals);
    const long double target_sd_units =
        static_cast<long double>(plan.sd_scaled) / std::pow(10.0L, plan.sd_decimals) * unit_scale;
    const long double target_ss = static_cast<long double>(n - 1) * target_sd_units * target_sd_units;
    auto current_ss = [&] {
        return static_cast<long double>(sample.MeasuredSums().CorrectedSumOfSquares().value_or(0)) * unit_scale *
               unit_scale;
    };
    auto measure = [&] { return MeasureSampleSd(sample, plan.sd_decimals).value_or(0); };

    PairMoves moves(plan, sample, widen);
    const std::int64_t budget = 20 * static_cast<std::int64_t>(n) + 1'000'000;
    std::size_t left_in_pass = 0;
    std::int64_t pass_move = 1;
    int rejected = 0;
    measured = measure();
    for (;;) {
        if (reached(measured)) return StageEnd::kDone;
        if (stop()) return StageEnd::kStopped;
        if (++steps > budget || !moves.CanMove()) return StageEnd::kNotReached;
        if (left_in_pass == 0) {
            const long double gap = widen ? target_ss - current_ss() : current_ss() - target_ss;
            pass_move = moves.PassMove(gap);
            left_in_pass = n;
        }
        --left_in_pass;

        if (rejected >= kRejectedMovesBeforeClosest) {
            // No random single-unit move lands on the request: take the smallest move there is,
            // even if it passes the request (the loop then ends by its rule).
            const auto [a, b] = moves.ClosestPair();
            moves.Move(a, b, 1);
            measured = measure();
            rejected = 0;
            continue;
        }
        const std::size_t a = moves.DrawAbove(random);
        const std::size_t b = moves.DrawBelow(random);
        std::int64_t k = moves.MoveSize(a, b, pass_move);
        moves.Move(a, b, k);
        std::int64_t after = measure();
        // A move that would carry the SD past the request is halved, down to one unit; a
        // single-unit move that still does is taken back, and another pair drawn.
        bool taken = true;
        while (past(after)) {
            moves.Move(a, b, -k);
            if (k == 1) {
                taken = false;
                break;
            }
            k /= 2;
            pass_move = k;
            moves.Move(a, b, k);
            after = measure();
        }
        if (taken) {
            measured = after;
            rejected = 0;
        } else {
            ++rejected;
        }
    }
}

}  // namespace

std::int64_t sta(double mean, double sigma, int decimals, SimulationRandom& random) {
    double u1 = 0;
    do {
        u1 = Uniform(random);
    } while (u1 == 0);
    const double u2 = Uniform(random);
    const double z = std::sqrt(-2 * std::log(u1)) * std::cos(6.2831852 * u2);
    const double scaled = (mean + z * sigma) * std::pow(10.0, decimals);
    // Far outside any range a run admits: clamp, the caller discards it.
    return std::llround(std::clamp(scaled, -1.0, 9e18));
}

StageReport GenerateNormalSample(const SimulationPlan& plan, SimulationRandom& random, SimulatedSample& sample,
                                 const StopCheck& stop) {
    StageReport report;
    sample = SimulatedSample(plan.decimals);
    const auto n = static_cast<std::size_t>(plan.count);
    sample.Reserve(n);
    const std::int64_t budget = 1000 * static_cast<std::int64_t>(plan.count) + 1'000'000;
    while (sample.size() < n) {
        if ((report.steps & 1023) == 0 && stop()) return {StageEnd::kStopped, report.steps};
        if (++report.steps > budget) return {StageEnd::kNotReached, report.steps};
        const std::int64_t x = sta(plan.mean, plan.sd, plan.decimals, random);
        if (x >= plan.low && x <= plan.high) sample.Append(x);
    }
    return report;
}

StageReport AdjustSampleMean(const SimulationPlan& plan, SimulatedSample& sample, std::string& mean_text,
                             const StopCheck& stop) {
    StageReport report;
    std::size_t index = 0;  // the position changed next, shared by both loops
    if (CompareMean(plan, sample) < 0) {
        // Raise until the rounded mean reaches the request: the first sum that rounds to it.
        report.end = SpreadOverPositions(plan, sample, index, plan.sum_low - sample.UnitSum(), +1, stop, report.steps);
        if (report.end == StageEnd::kStopped) return report;
        mean_text = MeanText(plan, sample.UnitSum());
    }
    if (report.end == StageEnd::kDone && CompareMean(plan, sample) > 0) {
        // Lower until the rounded mean is no longer above the request.
        report.end = SpreadOverPositions(plan, sample, index, sample.UnitSum() - plan.sum_high, -1, stop, report.steps);
        if (report.end == StageEnd::kStopped) return report;
        mean_text = MeanText(plan, sample.UnitSum());
    }
    return report;
}

std::optional<std::int64_t> MeasureSampleSd(const SimulatedSample& sample, int sd_decimals) {
    const auto sd = sample.MeasuredSums().SampleSd();
    if (!sd) return std::nullopt;
    const auto four = Fixed4::FromDouble(*sd);
    if (!four) return std::nullopt;
    if (sd_decimals >= 4) return static_cast<std::int64_t>(four->raw() * PowerOfTen(sd_decimals - 4));
    return static_cast<std::int64_t>(DivideRoundHalfEven(four->raw(), PowerOfTen(4 - sd_decimals)));
}

StageReport AdjustSampleSd(const SimulationPlan& plan, SimulationRandom& random, SimulatedSample& sample,
                           std::string& sd_text, const StopCheck& stop) {
    StageReport report;
    const auto first = MeasureSampleSd(sample, plan.sd_decimals);
    if (!first) return {StageEnd::kNotReached, 0};
    std::int64_t s = *first;
    for (const bool widen : {true, false}) {
        if (widen ? plan.sd_scaled <= s : plan.sd_scaled >= s) continue;
        report.end = MovePairs(plan, random, sample, widen, s, stop, report.steps);
        if (report.end == StageEnd::kStopped) return report;
        sd_text = ScaledText(s, plan.sd_decimals);
        if (report.end == StageEnd::kNotReached) return report;
    }
    return report;
}

std::optional<std::string> OutputText(const SimulatedSample& sample, const StopCheck& stop) {
    std::string out;
    out.reserve(sample.size() * static_cast<std::size_t>(sample.decimals() + 8));
    for (std::size_t k = 0; k < sample.size(); ++k) {
        if ((k & 4095) == 0 && stop()) return std::nullopt;
        if (k > 0) out += "\r\n";
        SimulatedSample::AppendText(out, sample[k], sample.decimals());
    }
    return out;
}

SimulationResult RunSimulation(const SimulationPlan& plan, std::uint64_t seed, const StopCheck& stop) {
    const SimulationResult stopped;  // the stop path: nothing shown
    SimulationResult result;
    result.mean_text = plan.mean_text;
    result.sd_text = plan.sd_text;
    SimulationRandom random(seed);
    SimulatedSample sample(plan.decimals);

    StageEnd end = GenerateNormalSample(plan, random, sample, stop).end;
    if (end == StageEnd::kStopped) return stopped;
    if (end == StageEnd::kNotReached) {
        result.outcome = SimulationOutcome::kNoDraws;
        result.message = "抽到的数据很少落在最小值与最大值之间，已停止生成。请放宽取值范围。";
        return result;
    }
    end = AdjustSampleMean(plan, sample, result.mean_text, stop).end;
    if (end == StageEnd::kStopped) return stopped;
    if (end == StageEnd::kDone) end = AdjustSampleSd(plan, random, sample, result.sd_text, stop).end;
    if (end == StageEnd::kStopped) return stopped;

    auto output = OutputText(sample, stop);
    if (!output) return stopped;
    result.output = std::move(*output);
    result.show_achieved = true;
    result.outcome = SimulationOutcome::kDone;

    const auto sd = MeasureSampleSd(sample, plan.sd_decimals);
    const bool mean_met = RoundedMeanOfSum(plan, sample.UnitSum()) == plan.mean_scaled;
    const bool sd_met = sd && *sd == plan.sd_scaled;
    if (!mean_met || !sd_met) {
        result.outcome = SimulationOutcome::kNotReached;
        result.mean_text = MeanText(plan, sample.UnitSum());
        result.sd_text = sd ? ScaledText(*sd, plan.sd_decimals) : std::string();
        result.message = "未能使生成数据的均数和标准差恰好等于要求：当前均数为" + result.mean_text + "，标准差为" +
                         result.sd_text + "。可调整例数、小数点后位数或取值范围后重新生成。";
    }
    return result;
}

}  // namespace vz
