#include "stats/counts/rxc_exact.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "stats/distributions.h"
#include "stats/vector_registers.h"
#include "stats/verdict_check.h"

namespace vz {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A table no more probable than the observed one within this relative margin counts as such.
const double kLogTolerance = std::log1p(1e-7);

constexpr double kLogSmallest = -690.8;  // log(1e-300)

// The margins and log-factorials shared by the enumeration and the Monte Carlo draws. The table's
// probability is exp(constant − Σ log x!), so "no more probable than the observed table" is
// "Σ log x! at least the observed sum, less the tolerance".
class Margins {
public:
    Margins(std::span<const std::int64_t> cells, int rows, int columns)
        : rows_(rows),
          columns_(columns),
          row_totals_(static_cast<std::size_t>(rows)),
          column_totals_(static_cast<std::size_t>(columns)) {
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < columns; ++j) {
                const std::int64_t x = cells[static_cast<std::size_t>(i * columns + j)];
                row_totals_[static_cast<std::size_t>(i)] += x;
                column_totals_[static_cast<std::size_t>(j)] += x;
                n_ += x;
            }
        }
        log_factorial_.resize(static_cast<std::size_t>(n_) + 1);
        for (std::size_t k = 0; k < log_factorial_.size(); ++k)
            log_factorial_[k] = LogFactorial(static_cast<double>(k));
        constant_ = -LF(n_);
        for (const std::int64_t r : row_totals_) constant_ += LF(r);
        for (const std::int64_t c : column_totals_) constant_ += LF(c);
        for (const std::int64_t x : cells) observed_ += LF(x);
    }

    double LF(std::int64_t k) const { return log_factorial_[static_cast<std::size_t>(k)]; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    std::int64_t n() const { return n_; }
    const std::vector<std::int64_t>& row_totals() const { return row_totals_; }
    const std::vector<std::int64_t>& column_totals() const { return column_totals_; }
    // A table with this Σ log x! is no more probable than the observed one.
    bool NoMoreProbable(double sum_log_factorials) const { return sum_log_factorials >= observed_ - kLogTolerance; }
    // exp(log P), or 0 when that is below 1e-300: exp's underflow path costs far more than the
    // sum, and such tables add nothing to any P.
    double Probability(double sum_log_factorials) const {
        const double log_p = constant_ - sum_log_factorials;
        return log_p > kLogSmallest ? std::exp(log_p) : 0;
    }

private:
    int rows_, columns_;
    std::vector<std::int64_t> row_totals_, column_totals_;
    std::int64_t n_ = 0;
    std::vector<double> log_factorial_;
    double constant_ = 0;  // Σ log R! + Σ log C! − log n!
    double observed_ = 0;  // Σ log x! of the observed table
};

// Visits every table with the margins, column by column; the last column is what the rows have
// left. Stops when more than `limit` tables have been visited or the caller cancels.
class Enumeration {
public:
    Enumeration(const Margins& margins, std::int64_t limit, const CancelCheck& cancelled)
        : m_(margins), limit_(limit), cancelled_(cancelled), left_(margins.row_totals()) {}

    // True when every table was visited.
    bool Run() {
        Column(0, 0);
        return !stopped_;
    }
    double p() const { return p_; }
    std::int64_t tables() const { return tables_; }
    bool cancelled() const { return cancelled_by_caller_; }

private:
    void Column(int j, double partial) {
        if (stopped_) return;
        if (j == m_.columns() - 1) {
            double sum = partial;
            for (const std::int64_t x : left_) sum += m_.LF(x);
            if (m_.NoMoreProbable(sum)) p_ += m_.Probability(sum);
            if (++tables_ > limit_) stopped_ = true;
            if (tables_ % kCancelStride == 0 && cancelled_ && cancelled_()) stopped_ = cancelled_by_caller_ = true;
            return;
        }
        Cell(j, 0, m_.column_totals()[static_cast<std::size_t>(j)], partial);
    }

    // Row i of column j, with `rest` of the column total still to place in rows i and below.
    void Cell(int j, int i, std::int64_t rest, double partial) {
        const auto row = static_cast<std::size_t>(i);
        if (i == m_.rows() - 1) {
            left_[row] -= rest;
            Column(j + 1, partial + m_.LF(rest));
            left_[row] += rest;
            return;
        }
        std::int64_t below = 0;
        for (std::size_t k = row + 1; k < left_.size(); ++k) below += left_[k];
        const std::int64_t low = std::max<std::int64_t>(0, rest - below);
        const std::int64_t high = std::min(left_[row], rest);
        for (std::int64_t x = low; x <= high && !stopped_; ++x) {
            left_[row] -= x;
            Cell(j, i + 1, rest - x, partial + m_.LF(x));
            left_[row] += x;
        }
    }

    const Margins& m_;
    std::int64_t limit_;
    const CancelCheck& cancelled_;
    std::vector<std::int64_t> left_;  // what each row has left for the columns not yet filled
    double p_ = 0;
    std::int64_t tables_ = 0;
    bool stopped_ = false;
    bool cancelled_by_caller_ = false;
};

// Random tables with the observed margins, each as likely as its probability under independence
// (Patefield, 1981, algorithm AS 159): row by row, each cell but the last of its row is drawn from
// its hypergeometric distribution given the margins of the table still to fill, and the last row
// and column take what is left.
class PatefieldSampler {
public:
    PatefieldSampler(const Margins& margins, std::uint64_t seed)
        : m_(margins), rng_(seed), column_left_(margins.column_totals().size()) {}

    // Σ log x! of the next random table.
    double NextSumOfLogFactorials() {
        const int rows = m_.rows(), columns = m_.columns();
        std::copy(m_.column_totals().begin(), m_.column_totals().end(), column_left_.begin());
        std::int64_t rows_left = m_.n();  // the total of the rows not yet filled
        double sum = 0;
        for (int i = 0; i < rows - 1; ++i) {
            std::int64_t in_row = m_.row_totals()[static_cast<std::size_t>(i)];
            std::int64_t in_block = rows_left;  // total of rows i.. over the columns j..
            for (int j = 0; j < columns - 1; ++j) {
                const auto column = static_cast<std::size_t>(j);
                const std::int64_t x = Hypergeometric(in_block, column_left_[column], in_row);
                sum += m_.LF(x);
                in_block -= column_left_[column];
                column_left_[column] -= x;
                in_row -= x;
            }
            sum += m_.LF(in_row);  // the last column
            column_left_[static_cast<std::size_t>(columns - 1)] -= in_row;
            rows_left -= m_.row_totals()[static_cast<std::size_t>(i)];
        }
        for (const std::int64_t x : column_left_) sum += m_.LF(x);  // the last row
        return sum;
    }

private:
    double Uniform() { return static_cast<double>(rng_() >> 11) * 0x1.0p-53; }

    // The number of the `draws` drawn from `total` that fall among `marked`, by inverting the
    // distribution function from the mode outwards, one step up and one step down at a time.
    std::int64_t Hypergeometric(std::int64_t total, std::int64_t marked, std::int64_t draws) {
        const std::int64_t rest = total - marked - draws;  // x + rest is the unmarked undrawn count
        const std::int64_t low = std::max<std::int64_t>(0, -rest), high = std::min(marked, draws);
        if (low >= high) return low;
        const std::int64_t mode = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(static_cast<double>(draws + 1) * static_cast<double>(marked + 1) /
                                      static_cast<double>(total + 2)),
            low, high);
        const double at_mode =
            std::exp(m_.LF(marked) + m_.LF(total - marked) + m_.LF(draws) + m_.LF(total - draws) - m_.LF(total) -
                     m_.LF(mode) - m_.LF(marked - mode) - m_.LF(draws - mode) - m_.LF(rest + mode));
        double u = Uniform();
        for (;;) {
            double cumulative = at_mode;
            if (u < cumulative) return mode;
            std::int64_t up = mode, down = mode;
            double p_up = at_mode, p_down = at_mode;
            while (up < high || down > low) {
                if (up < high) {
                    p_up *= static_cast<double>(marked - up) * static_cast<double>(draws - up) /
                            (static_cast<double>(up + 1) * static_cast<double>(rest + up + 1));
                    ++up;
                    cumulative += p_up;
                    if (u < cumulative) return up;
                }
                if (down > low) {
                    p_down *= static_cast<double>(down) * static_cast<double>(rest + down) /
                              (static_cast<double>(marked - down + 1) * static_cast<double>(draws - down + 1));
                    --down;
                    cumulative += p_down;
                    if (u < cumulative) return down;
                }
            }
            // Rounding left the whole distribution a little short of u: draw again within it.
            u = Uniform() * cumulative;
        }
    }

    const Margins& m_;
    std::mt19937_64 rng_;
    std::vector<std::int64_t> column_left_;
};

}  // namespace

FisherFreemanHalton ComputeFisherFreemanHalton(std::span<const std::int64_t> cells, int rows, int columns,
                                               const CancelCheck& cancelled, const RxCExactOptions& options) {
    ClearUpperVectorRegisters();
    FisherFreemanHalton out;
    if (rows < 2 || columns < 2 || cells.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns))
        return out;
    std::int64_t n = 0;
    for (const std::int64_t x : cells) {
        if (x < 0 || x > kLargestFisherN) return out;
        n += x;
    }
    if (n == 0 || n > kLargestFisherN) return out;

    const Margins margins(cells, rows, columns);
    for (const std::int64_t t : margins.row_totals())
        if (t == 0) return out;
    for (const std::int64_t t : margins.column_totals())
        if (t == 0) return out;

    Enumeration enumeration(margins, options.enumeration_limit, cancelled);
    if (enumeration.Run()) {
        out.p = std::min(1.0, enumeration.p());
        out.method = FisherMethod::kEnumeration;
        out.tables = enumeration.tables();
        return out;
    }
    if (enumeration.cancelled() || options.replicates < 1) {
        out.cancelled = enumeration.cancelled();
        return out;
    }

    PatefieldSampler sampler(margins, options.seed);
    std::int64_t no_more_probable = 0;
    for (std::int64_t b = 0; b < options.replicates; ++b) {
        if (b % kCancelStride == 0 && cancelled && cancelled()) {
            out.cancelled = true;
            return out;
        }
        no_more_probable += margins.NoMoreProbable(sampler.NextSumOfLogFactorials());
    }
    const auto replicates = static_cast<double>(options.replicates);
    out.p = (1 + static_cast<double>(no_more_probable)) / (replicates + 1);
    out.method = FisherMethod::kMonteCarlo;
    out.tables = options.replicates;
    out.monte_carlo_se = std::sqrt(out.p * (1 - out.p) / replicates);
    out.seed = options.seed;
    return out;
}

RxCExact ComputeRxCExact(std::span<const std::int64_t> cells, int rows, int columns, std::string_view verdict,
                         const CancelCheck& cancelled, const RxCExactOptions& options) {
    ClearUpperVectorRegisters();
    RxCExact out;
    if (rows < 1 || columns < 1 || cells.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns))
        return out;
    for (const std::int64_t x : cells)
        if (x < 0) return out;
    out.rows = rows;
    out.columns = columns;
    const auto cell = [&](int i, int j) { return cells[static_cast<std::size_t>(i * columns + j)]; };
    std::vector<std::int64_t> row_totals(static_cast<std::size_t>(rows));
    std::vector<std::int64_t> column_totals(static_cast<std::size_t>(columns));
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            row_totals[static_cast<std::size_t>(i)] += cell(i, j);
            column_totals[static_cast<std::size_t>(j)] += cell(i, j);
            out.n += cell(i, j);
        }
    }
    out.expected.assign(cells.size(), kNaN);
    out.adjusted_residuals.assign(cells.size(), kNaN);
    if (out.n == 0) return out;
    std::vector<int> kept_rows, kept_columns;
    for (int i = 0; i < rows; ++i)
        if (row_totals[static_cast<std::size_t>(i)] > 0) kept_rows.push_back(i);
    for (int j = 0; j < columns; ++j)
        if (column_totals[static_cast<std::size_t>(j)] > 0) kept_columns.push_back(j);
    out.tested_rows = static_cast<int>(kept_rows.size());
    out.tested_columns = static_cast<int>(kept_columns.size());

    const double n = static_cast<double>(out.n);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            out.expected[static_cast<std::size_t>(i * columns + j)] =
                static_cast<double>(row_totals[static_cast<std::size_t>(i)]) *
                static_cast<double>(column_totals[static_cast<std::size_t>(j)]) / n;
        }
    }
    if (out.tested_rows < 2 || out.tested_columns < 2) return out;
    out.df = (out.tested_rows - 1) * (out.tested_columns - 1);

    double chi_square = 0;
    double smallest = INFINITY;
    std::vector<std::int64_t> tested;  // the table without its empty rows and columns
    for (const int i : kept_rows) {
        const double row_share = static_cast<double>(row_totals[static_cast<std::size_t>(i)]) / n;
        for (const int j : kept_columns) {
            const auto k = static_cast<std::size_t>(i * columns + j);
            const double e = out.expected[k];
            const double column_share = static_cast<double>(column_totals[static_cast<std::size_t>(j)]) / n;
            const double difference = static_cast<double>(cell(i, j)) - e;
            chi_square += difference * difference / e;
            out.adjusted_residuals[k] = difference / std::sqrt(e * (1 - row_share) * (1 - column_share));
            smallest = std::min(smallest, e);
            tested.push_back(cell(i, j));
        }
    }
    out.chi_square = chi_square;
    out.p = UpperChiSquareP(chi_square, out.df);
    out.cramers_v = std::sqrt(chi_square / (n * (std::min(out.tested_rows, out.tested_columns) - 1)));
    out.smallest_expected = smallest;
    out.verdict_contradicts = VerdictContradicts(verdict, out.p);
    if (options.fisher)
        out.fisher = ComputeFisherFreemanHalton(tested, out.tested_rows, out.tested_columns, cancelled, options);
    return out;
}

}  // namespace vz
