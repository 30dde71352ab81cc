#pragma once
// Distribution functions, all from R's standalone mathematics library (libRmath), the reference
// statisticians check against. Every P value of the program comes from here. Each function returns
// NaN for arguments outside its domain (df below its minimum, NaN input); the callers leave such a
// result empty.
//
// Thread safety: libRmath's exact Wilcoxon distributions keep a cache in static storage; the
// functions below that use them take a lock, so any of these may be called from any thread.

namespace vz {

// P(|T| ≥ |t|) for T with df degrees of freedom, df taken as a whole number (fractions cut off),
// as the spreadsheet function TDIST(t, df, 2) gives it: the LSD-t comparisons use it.
double TwoTailedTProbability(double t, double df);

// P(|T| ≥ |t|) for a real df > 0 (Welch's df is fractional).
double TwoSidedTP(double t, double df);
// The p-quantile of Student's t (e.g. p = 0.975 for a 95% interval).
double TQuantile(double p, double df);
// P(T ≤ t) of the noncentral t with df degrees of freedom and noncentrality ncp (the confidence
// intervals of standardized mean differences invert it in ncp).
double NoncentralTCdf(double t, double df, double ncp);

// P(Z ≥ z) and P(|Z| ≥ |z|) of the standard normal, and its p-quantile.
double UpperNormalP(double z);
double TwoSidedNormalP(double z);
double NormalQuantile(double p);
double NormalCdf(double z);

// P(X ≥ x) of chi-square with df degrees of freedom (df > 0).
double UpperChiSquareP(double x, double df);
double ChiSquareQuantile(double p, double df);

// P(F ≥ f) of F(df1, df2), and F's lower tail P(F ≤ f).
double UpperFP(double f, double df1, double df2);
double LowerFP(double f, double df1, double df2);
double FQuantile(double p, double df1, double df2);

// The studentized range of `means` means with df degrees of freedom: P(Q ≥ q) and the p-quantile.
double UpperStudentizedRangeP(double q, double means, double df);
double StudentizedRangeQuantile(double p, double means, double df);

// The exact null distribution of the Mann–Whitney statistic W (the number of pairs in which the
// first sample's value is larger) for samples of m and n: P(W ≤ w).
double MannWhitneyCdf(double w, double m, double n);
// The exact null distribution of the Wilcoxon signed-rank statistic V (the sum of the positive
// ranks) for n non-zero differences: P(V ≤ v).
double SignedRankCdf(double v, double n);

// The binomial distribution of size n and probability p: P(X ≤ x) and P(X = x).
double BinomialCdf(double x, double n, double p);
double BinomialPmf(double x, double n, double p);

// The hypergeometric distribution (white balls drawn among k draws from an urn of m white and
// n black): P(X = x) and P(X ≤ x); log_p gives log P(X = x).
double HypergeometricPmf(double x, double m, double n, double k, bool log_p = false);
double HypergeometricCdf(double x, double m, double n, double k);
// Its upper tail P(X > x).
double HypergeometricUpperP(double x, double m, double n, double k);

// The p-quantile of the beta distribution with shapes a and b (either may be 0: a point mass).
double BetaQuantile(double p, double a, double b);

// log(x!) = log Γ(x + 1) for x ≥ 0.
double LogFactorial(double x);

}  // namespace vz
