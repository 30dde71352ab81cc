#pragma once
// The significance judgements: a statistic against the critical values of its table, as the
// "p < 0.05" texts the panels show.

#include <string>

#include "core/critical_table.h"

namespace vz {

// "p < 0.05", "p < 0.01", "p < 0.001" or "p > 0.05": the first level whose critical value t
// reaches (equality counts as reaching it), tested in the order 0.05, 0.01, 0.001.
std::string JudgeT(double t, double c05, double c01, double c001);

// JudgeT with the critical values read back from their texts as numbers, as the panels read
// them back from their captions.
std::string JudgeT(double t, const TCriticalTexts& critical);

// The result line of the t-tests: "t = " and t with four decimals, two blanks, and the judgement
// of the unrounded t, e.g. "t = 2.6833  p < 0.05".
std::string TResultLine(double t, const TCriticalTexts& critical);

// The judgement against two levels (F, q, chi-square, the rank-sum and Ridit z): "p < 0.01" from
// the 0.01 value on, "p < 0.05" from the 0.05 value on, otherwise "p > 0.05". A statistic equal
// to a critical value reaches it.
std::string JudgeTwoLevels(double statistic, double critical05, double critical01);

// JudgeTwoLevels of a value as displayed: its four-decimal caption read back (the chi-square
// tests and the q test judge what the user sees).
std::string JudgeDisplayedValue(const std::string& caption, double critical05, double critical01);

}  // namespace vz
