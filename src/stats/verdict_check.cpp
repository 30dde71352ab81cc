/*
 * Reads a verdict as "p ", a relation character and a numeric bound, and tests the exact P against
 * that bound.
 */
#include "stats/verdict_check.h"

#include <cmath>

#include "core/blank_text.h"
#include "core/number_text.h"

namespace vz {

bool VerdictContradicts(std::string_view verdict, double exact_p) {
    if (std::isnan(exact_p)) return false;
    verdict = TrimBlanks(verdict);
    if (verdict.size() < 5 || verdict.substr(0, 2) != "p ") return false;
    const char relation = verdict[2];
    const std::string_view bound_text = TrimBlanks(verdict.substr(3));
    if (!IsNumericText(bound_text)) return false;
    const double bound = ReadLeadingNumber(bound_text);
    // The bound is strict: with "p < 0.05", a P of exactly 0.05 counts as a contradiction.
    if (relation == '<') return !(exact_p < bound);
    if (relation == '>') return !(exact_p > bound);
    return false;
}

}  // namespace vz
