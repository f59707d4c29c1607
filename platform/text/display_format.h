// Numbers as the screen shows them: grouped, fixed places, two digits, percentages.
#pragma once

#include <string>

// Numbers for the screen. Every format rounds halves away from zero on the decimal value, taken
// as the shortest digits that read back as the double: 1.005 is "1.005", so at two places it
// gives "1.01" even though the nearest double is a little below. Thousands are grouped with ","
// and the point is "." on every device. A value that rounds to zero prints without a minus
// sign. NaN prints "NaN", infinities "Infinity" and "-Infinity".

namespace tp {

// Grouped, with exactly `decimals` places: (1234.56, 1) is "1,234.6", (-1234, 0) is "-1,234".
std::string formatGrouped(double value, int decimals);

// As formatGrouped without the grouping: (2.5, 2) is "2.50".
std::string formatFixed(double value, int decimals);

// The whole number, zero-padded to at least two digits: 5 is "05", 59.6 is "60", -5 is "-05".
std::string formatTwoDigits(double value);

// A fraction as a whole-number percentage: 0.05 is "5%", 0.125 is "13%".
std::string formatPercent(double fraction);

// One place, dropped when it is zero: 1.5 is "1.5", 1.96 is "2".
std::string formatAtMostOneDecimal(double value);

} // namespace tp
