#pragma once
// The exact statistics of an R x C table of counts that a manuscript reports beside the panel's
// chi-square: the P of the Pearson chi-square, Cramér's V, the expected counts with the adjusted
// standardized residuals, and the Fisher–Freeman–Halton exact test.
//
// Rows and columns whose total is 0 are left out of the table tested, as the panel leaves them out.
// Every P is two-sided; a figure that cannot be computed is NaN.

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "stats/exact_figures.h"

namespace vz {

// The seed of the Monte Carlo test unless the caller gives another: the same table gives the same
// P on every run and every machine (std::mt19937_64 is fully specified).
inline constexpr std::uint64_t kDefaultMonteCarloSeed = 20'240'607;

enum class FisherMethod {
    kNone,         // not computed (no table, n beyond the limit, cancelled, or not asked for)
    kEnumeration,  // every table with the observed margins visited
    kMonteCarlo,   // tables drawn at random with the observed margins
};

struct RxCExactOptions {
    bool fisher = true;                          // compute the Fisher–Freeman–Halton test at all
    std::int64_t enumeration_limit = 2'000'000;  // tables visited before turning to Monte Carlo
    std::int64_t replicates = 200'000;           // Monte Carlo tables
    std::uint64_t seed = kDefaultMonteCarloSeed;
};

// The largest n for which the Fisher–Freeman–Halton test is computed; beyond it the chi-square
// approximation is all that is given.
inline constexpr std::int64_t kLargestFisherN = 1'000'000;

struct FisherFreemanHalton {
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // The probability, given the margins, of the tables no more probable than the observed one
    // (within a relative 10⁻⁷). By Monte Carlo (1 + #{drawn tables no more probable}) / (B + 1), as
    // R's fisher.test(simulate.p.value = TRUE) gives it.
    double p = kNaN;
    FisherMethod method = FisherMethod::kNone;
    std::int64_t tables = 0;       // visited, or drawn (B)
    double monte_carlo_se = kNaN;  // √(p (1 − p) / B); NaN for a complete enumeration
    std::uint64_t seed = 0;        // of the Monte Carlo draws
    bool cancelled = false;
};

struct RxCExact {
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

    int rows = 0;  // of the table given
    int columns = 0;
    int tested_rows = 0;  // with a positive total
    int tested_columns = 0;
    std::int64_t n = 0;
    int df = 0;  // (tested rows − 1)(tested columns − 1)

    double chi_square = kNaN;  // Pearson's, without correction (R: chisq.test(x))
    double p = kNaN;
    double cramers_v = kNaN;  // √(χ² / (n (min(rows, columns) − 1))) over the tested table
    // Row by row in the shape given: row total × column total / n (0 in a row or column left out),
    // and (O − E) / √(E (1 − row total / n)(1 − column total / n)) (NaN in a row or column left out;
    // R: chisq.test(x)$stdres).
    std::vector<double> expected;
    std::vector<double> adjusted_residuals;
    double smallest_expected = kNaN;  // over the tested table

    FisherFreemanHalton fisher;
    bool verdict_contradicts = false;  // the panel's judgement against p
};

// `cells` holds rows × columns counts row by row; `verdict` is the panel's judgement. Everything
// but the Fisher–Freeman–Halton test is O(cells). That test enumerates the tables with the
// observed margins while there are at most `enumeration_limit` of them and otherwise draws
// `replicates` random tables (Patefield's algorithm) from `seed`; `cancelled` (may be empty) is
// consulted every few thousand tables, and a cancelled test is left empty with `cancelled` set.
// Fewer than two tested rows or columns leave every statistic NaN (the expected counts stand); a
// negative count or a `cells` of the wrong size leaves everything empty.
RxCExact ComputeRxCExact(std::span<const std::int64_t> cells, int rows, int columns, std::string_view verdict,
                         const CancelCheck& cancelled = {}, const RxCExactOptions& options = {});

// The Fisher–Freeman–Halton test alone, for a table without empty rows or columns.
FisherFreemanHalton ComputeFisherFreemanHalton(std::span<const std::int64_t> cells, int rows, int columns,
                                               const CancelCheck& cancelled = {}, const RxCExactOptions& options = {});

}  // namespace vz
