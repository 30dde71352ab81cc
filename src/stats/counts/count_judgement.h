#pragma once
// The judgement texts of the count-data tests, which compare a statistic with two critical
// values (0.05 and 0.01).

#include <string>

namespace vz {

// "p < 0.01" from the 0.01 value on, "p < 0.05" from the 0.05 value on, otherwise "p > 0.05".
// A statistic equal to a critical value reaches it.
std::string JudgeTwoLevels(double statistic, double critical05, double critical01);

// The chi-square tests judge the value as displayed: the four-decimal caption read back.
std::string JudgeDisplayedValue(const std::string& caption, double critical05, double critical01);

}  // namespace vz
