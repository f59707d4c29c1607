// Numbers as their shortest round-trip decimal digits, rounded and laid out as text.
#pragma once

#include <cstdint>
#include <string>

namespace tp {

// A finite number as its shortest round-trip decimal digits: the value is
// 0.<digits> * 10^pointPosition, or equivalently the decimal point sits after the first
// pointPosition digits (negative or past the end means zeros fill in). Zero is digits "0" at
// point position 1. Digits never start or end with '0' except for zero itself.
struct DecimalDigits {
    bool negative = false;
    std::string digits = "0";
    int32_t pointPosition = 1;

    bool isZero() const { return digits == "0"; }
};

// Finite values only; a NaN or infinity gives zero.
DecimalDigits shortestDigits(double value);
DecimalDigits shortestDigits(float value);

// Rounds to the given number of places after the point, halves away from zero, on the decimal
// digits themselves. Negative places round to tens, hundreds and so on.
DecimalDigits roundHalfAwayFromZero(const DecimalDigits& number, int32_t places);

// The digits laid out without an exponent: the whole part (at least "0"), then exactly
// minPlaces digits after the point or more when the number has them. No sign; grouping adds
// "," between thousands.
std::string layoutPlain(const DecimalDigits& number, int32_t minPlaces, bool grouped);

} // namespace tp
