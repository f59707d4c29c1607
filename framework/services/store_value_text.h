// The text form of the coin store's values. It never depends on the system locale, so a
// balance written under one locale reads back the same under any other.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace framework {

// "." as the decimal point, no grouping, the shortest digits that read back exactly
// ("1234567.5", "-200", "0").
std::string formatStoreValue(double value);

// Reads what formatStoreValue writes, exponents included ("1.5e-8"). A text whose only
// separator is one "," is read as a decimal comma ("12,5" is 12.5), as older stores may hold
// values written under such a locale. Anything else gives nullopt.
std::optional<double> parseStoreValue(std::string_view text);

} // namespace framework
