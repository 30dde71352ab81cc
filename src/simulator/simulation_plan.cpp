#include "simulator/simulation_plan.h"

#include <algorithm>
#include <cmath>

#include "core/blank_text.h"
#include "core/number_text.h"
#include "core/scaled_decimal.h"

namespace vz {
namespace {

PlanCheck Refuse(std::string message) { return {std::nullopt, "提示", std::move(message)}; }

// value · 10^decimals as a whole number when it is one (up to the binary representation of the
// typed decimal), else rounded up or down as asked.
long double ScaleToUnits(double value, int decimals, bool round_up) {
    const long double x = static_cast<long double>(value) * std::pow(10.0L, decimals);
    const long double nearest = std::round(x);
    if (std::fabs(x - nearest) <= 1e-9L * (1 + std::fabs(x))) return nearest;
    return round_up ? std::ceil(x) : std::floor(x);
}

// A bound box: empty (or blank) for no bound; otherwise it must hold a number.
bool ReadBound(const std::string& text, std::optional<double>& bound) {
    const std::string trimmed(TrimBlanks(text));
    if (trimmed.empty()) return true;
    if (!IsNumericText(trimmed)) return false;
    bound = ReadLeadingNumber(trimmed);
    return true;
}

// The first sum in [from, to] whose rounded mean reaches the target (rising), or the last one
// that stays at or below it (falling); nullopt when there is none. The rounded mean never falls
// as the sum grows, so a bisection finds it.
std::optional<Int128> FirstSumReaching(const SimulationPlan& plan, Int128 from, Int128 to) {
    if (RoundedMeanOfSum(plan, to) < plan.mean_scaled) return std::nullopt;
    while (from < to) {
        const Int128 mid = from + (to - from) / 2;
        if (RoundedMeanOfSum(plan, mid) >= plan.mean_scaled)
            to = mid;
        else
            from = mid + 1;
    }
    return from;
}

std::optional<Int128> LastSumNotAbove(const SimulationPlan& plan, Int128 from, Int128 to) {
    if (RoundedMeanOfSum(plan, from) > plan.mean_scaled) return std::nullopt;
    while (from < to) {
        const Int128 mid = to - (to - from) / 2;
        if (RoundedMeanOfSum(plan, mid) <= plan.mean_scaled)
            from = mid;
        else
            to = mid - 1;
    }
    return from;
}

// The widest SD (in units) that values in [low, high] can have with a sum in [sum_low, sum_high]:
// an upper bound from Σ(x − m)² <= N(h − m)(m − l), <= N(N − 1)(m − l)² and <= N(N − 1)(h − m)².
long double WidestSd(const SimulationPlan& p) {
    const long double n = p.count;
    const long double l = static_cast<long double>(p.low);
    const long double h = static_cast<long double>(p.high);
    const long double m_lo = static_cast<long double>(p.sum_low) / n;
    const long double m_hi = static_cast<long double>(p.sum_high) / n;
    const long double m_mid = std::clamp((l + h) / 2, m_lo, m_hi);
    const long double ss = std::min(
        {n * (h - m_mid) * (m_mid - l), n * (n - 1) * (m_hi - l) * (m_hi - l), n * (n - 1) * (h - m_lo) * (h - m_lo)});
    return std::sqrt(std::max(0.0L, ss) / (n - 1));
}

// The narrowest SD (in units): the values as equal as their sum allows, r of them one unit above
// the others, Σ(x − m)² = r(N − r)/N; zero when a sum in the band divides by N.
long double NarrowestSd(const SimulationPlan& p) {
    const Int128 n = p.count;
    const Int128 first_multiple = (p.sum_low + n - 1) / n * n;
    if (first_multiple <= p.sum_high) return 0;
    long double best = -1;
    for (const Int128 sum : {p.sum_low, p.sum_high}) {
        const auto r = static_cast<long double>(sum % n);
        const long double ss = r * (static_cast<long double>(n) - r) / static_cast<long double>(n);
        if (best < 0 || ss < best) best = ss;
    }
    return std::sqrt(best / static_cast<long double>(n - 1));
}

}  // namespace

Int128 RoundedMeanOfSum(const SimulationPlan& plan, Int128 unit_sum) {
    return DivideRoundHalfEven(unit_sum * PowerOfTen(plan.mean_decimals),
                               static_cast<Int128>(plan.count) * PowerOfTen(plan.decimals));
}

PlanCheck CheckSimulationInputs(const SimulationInputs& in) {
    const double mean = ReadLeadingNumber(in.mean);
    const double sd = ReadLeadingNumber(in.sd);
    const double count = ReadLeadingNumber(in.count);
    if (mean == 0 || sd == 0 || count == 0) return {std::nullopt, "Vizezuv", "请把数据填写完整！"};

    SimulationPlan p;
    p.mean_text = in.mean;
    p.sd_text = in.sd;
    p.mean = mean;
    p.sd = sd;

    const double rounded_count = std::nearbyint(count);  // halves to even
    if (rounded_count < 2) return Refuse("例数至少为2（一个数据没有标准差）。");
    if (!(rounded_count <= kMaxSimulatedCount)) return Refuse("例数不能超过1000000。");
    p.count = static_cast<int>(rounded_count);

    const double decimals = ReadLeadingNumber(in.decimals);
    if (decimals != std::nearbyint(decimals) || decimals < 0 || decimals > 6)
        return Refuse("小数点后位数须为0到6之间的整数。");
    p.decimals = static_cast<int>(decimals);

    p.mean_decimals = DecimalPlaces(in.mean);
    p.sd_decimals = DecimalPlaces(in.sd);
    if (p.mean_decimals > kMaxRequestDecimals || p.sd_decimals > kMaxRequestDecimals)
        return Refuse("均数和标准差最多可带9位小数。");
    if (!(std::fabs(mean) < kSimulatedValueLimit) || !(sd < kSimulatedValueLimit))
        return Refuse("均数和标准差须小于1000000000。");
    if (sd < 0) return Refuse("标准差必须大于0。");
    p.mean_scaled =
        static_cast<std::int64_t>(std::llround(static_cast<long double>(mean) * std::pow(10.0L, p.mean_decimals)));
    p.sd_scaled =
        static_cast<std::int64_t>(std::llround(static_cast<long double>(sd) * std::pow(10.0L, p.sd_decimals)));
    if (p.sd_decimals > 4 && p.sd_scaled % static_cast<std::int64_t>(PowerOfTen(p.sd_decimals - 4)) != 0)
        return Refuse("标准差按四位小数计算，第5位及以后的小数须为0。");

    std::optional<double> maximum;
    std::optional<double> minimum;
    if (!ReadBound(in.maximum, maximum) || !ReadBound(in.minimum, minimum))
        return Refuse("最大值和最小值须填写数字，不限时留空。");
    if (maximum && minimum && *minimum > *maximum) return Refuse("最小值不能大于最大值。");
    const long double limit = std::pow(10.0L, p.decimals) * kSimulatedValueLimit - 1;
    long double low = 1;
    long double high = limit;
    if (minimum) low = std::max(low, ScaleToUnits(std::min<double>(*minimum, kSimulatedValueLimit), p.decimals, true));
    if (maximum) high = std::min(high, ScaleToUnits(std::max<double>(*maximum, -1.0), p.decimals, false));
    if (low > high) return Refuse("最小值与最大值之间没有可以生成的正数。");
    p.low = static_cast<std::int64_t>(low);
    p.high = static_cast<std::int64_t>(high);

    // The mean: some sum of N values in [low, high] must round to the requested mean.
    const Int128 n = p.count;
    const auto sum_low = FirstSumReaching(p, n * p.low, n * p.high);
    const auto sum_high = LastSumNotAbove(p, n * p.low, n * p.high);
    if (!sum_high) {
        return Refuse("均数不能小于" + ScaledText(p.low, p.decimals) + "（生成的数据都不小于" +
                      ScaledText(p.low, p.decimals) + "）。");
    }
    if (!sum_low) {
        return Refuse("均数不能大于" + ScaledText(p.high, p.decimals) + "（生成的数据都不大于" +
                      ScaledText(p.high, p.decimals) + "）。");
    }
    if (*sum_low > *sum_high) {
        return Refuse("例数为" + std::to_string(p.count) + "、小数点后" + std::to_string(p.decimals) +
                      "位时，生成数据的均数无法恰好等于" + std::string(TrimBlanks(in.mean)) +
                      "，请调整均数、例数或小数点后位数。");
    }
    p.sum_low = *sum_low;
    p.sum_high = *sum_high;

    // The SD: the measured SD (four decimals, then the SD text's decimals) must be able to round
    // to the request with values in the range.
    const long double unit = std::pow(10.0L, -p.decimals);
    const long double half_step = 0.5L * std::pow(10.0L, -std::min(p.sd_decimals, 4)) + 0.00005L;
    if (WidestSd(p) * unit < sd - half_step) {
        return Refuse("在给定的均数、例数、小数点后位数和取值范围下，生成数据的标准差达不到" +
                      std::string(TrimBlanks(in.sd)) + "。");
    }
    if (NarrowestSd(p) * unit > sd + half_step) {
        return Refuse("在给定的均数、例数和小数点后位数下，生成数据的标准差无法小到" + std::string(TrimBlanks(in.sd)) +
                      "。");
    }

    return {std::move(p), {}, {}};
}

}  // namespace vz
