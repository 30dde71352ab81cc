#pragma once
// Confidence intervals of standardized mean differences (Cohen's d, Hedges' g, d_z) by inverting
// the noncentral t distribution, as R's effectsize and MBESS packages compute them: the observed
// t = d / √(1/n1 + 1/n2) (or d_z·√n) is a draw from a noncentral t whose noncentrality δ is the
// population effect times the same factor; the interval of δ is found by root finding and
// divided by the factor. Exact under normality for any sample size, where the usual large-sample
// standard error of d is too narrow in small samples.

#include "stats/exact_figures.h"

namespace vz {

// The interval of the noncentrality δ of a t with df degrees of freedom given the observed t:
// δ_low with P(T ≤ t | δ_low) = (1 + level)/2 and δ_high with P(T ≤ t | δ_high) = (1 − level)/2.
// NaN for df ≤ 0 or a t that is not finite.
ConfidenceInterval NoncentralityInterval(double t, double df, double level = 0.95);

// Hedges' small-sample correction J = Γ(df/2) / (√(df/2) · Γ((df − 1)/2)), the exact factor (not
// the approximation 1 − 3/(4df − 1)) as effectsize::hedges_g uses it; g = J·d. NaN for df ≤ 1.
double HedgesCorrection(double df);

}  // namespace vz
