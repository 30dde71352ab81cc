#pragma once
// The exact two-tailed probability of Student's t distribution.

namespace vz {

// P(|T| ≥ |t|) for T with df degrees of freedom, df taken as a whole number (fractions cut off),
// as the spreadsheet function TDIST(t, df, 2) gives it. NaN when df is below 1 or t is NaN.
double TwoTailedTProbability(double t, double df);

}  // namespace vz
