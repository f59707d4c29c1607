// Numbers as text for storage and plain display, and guarded conversions to integers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as text for storage and plain display. Nothing here reads the locale: '.' is the
// decimal point and there is no grouping. No function throws.

namespace tp {

// The shortest digits that read back as the same double, with no point for integers
// ("12345", "1234.5", "-0.25"). Plain notation is used while 1e-7 <= |value| < 1e22, so every
// integer below 1e22 prints in full; outside that range the text takes an exponent ("1e+22",
// "1.5e-8"). Negative zero prints "0"; NaN and infinities print "nan", "inf" and "-inf", which
// parseDouble reads back.
std::string formatDouble(double value);

// As formatDouble, with the shortest digits that read back as the same float ("1.5", "2").
std::string formatFloat(float value);

// ASCII blanks (space, tab, CR, LF, VT, FF) at both ends are ignored; an optional '+' or '-'
// sign comes first; anything else that is not part of the number, an empty text, or a value out
// of range gives nullopt.
std::optional<int32_t> parseInt32(std::string_view text);
std::optional<int64_t> parseInt64(std::string_view text);

// Decimal with an optional exponent ("1.5", "-2e-3", ".5"), also "inf" and "nan". Values too
// large for the type give nullopt; values too small to represent give a zero of that sign.
std::optional<double> parseDouble(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

// Truncates toward zero; NaN gives 0 and values outside the range clamp to its ends.
int32_t toInt32Guarded(double value);
int64_t toInt64Guarded(double value);

} // namespace tp
