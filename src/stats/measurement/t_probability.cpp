/*
 * Gives the two-tailed P of Student's t through Boost's upper-tail complement, under a policy that
 * reports Boost's errors through errno and returned values rather than exceptions.
 */
#include "stats/measurement/t_probability.h"

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <limits>

namespace vz {
namespace {

// Report failures as values instead of exceptions: the callers show what comes out.
using ErrnoPolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::errno_on_error>,
    boost::math::policies::overflow_error<boost::math::policies::errno_on_error>,
    boost::math::policies::evaluation_error<boost::math::policies::errno_on_error>>;

}  // namespace

double TwoTailedTProbability(double t, double df) {
    // Truncation comes before the check, so df 1.9 is read as 1 and df 0.5 as 0, which gives NaN.
    df = std::trunc(df);
    if (!(df >= 1) || std::isnan(t)) return std::numeric_limits<double>::quiet_NaN();
    if (std::isinf(t)) return 0;
    const boost::math::students_t_distribution<double, ErrnoPolicy> dist(df);
    // The complement at |t| gives the upper tail directly, keeping small P values that 1 − cdf
    // would round to 0.
    return 2 * boost::math::cdf(boost::math::complement(dist, std::fabs(t)));
}

}  // namespace vz
