// Coin amounts as the navigator writes them: grouped below a thousand, then K, M, B, T, aa, ab...

#include <battle/screens/page_navigator.h>
#include <platform/text/display_format.h>
#include <platform/text/number_text.h>

#include <algorithm>
#include <cmath>

namespace battle {

namespace {

std::array<std::string, UI::kSuffixCount> buildSuffixes() {
    std::array<std::string, UI::kSuffixCount> list{"K", "M", "B", "T"};
    size_t next = 4;
    for (char c = 'a'; c <= 'z'; ++c)
        list[next++] = std::string(2, c);
    for (char first = 'a'; first <= 'z' && next < list.size(); ++first)
        for (char second = static_cast<char>(first + 1); second <= 'z' && next < list.size();
             ++second)
            list[next++] = std::string{first, second};
    return list;
}

// powers[n] is the double nearest to 1000 to the power n, as the literal "1e<3n>" reads, so that
// exact powers get their own suffix whatever the logarithm's rounding.
std::array<double, UI::kSuffixCount + 1> buildPowers() {
    std::array<double, UI::kSuffixCount + 1> powers{};
    for (size_t n = 0; n < powers.size(); ++n)
        powers[n] = tp::parseDouble("1e" + std::to_string(3 * n)).value_or(HUGE_VAL);
    return powers;
}

} // namespace

const std::array<std::string, UI::kSuffixCount>& UI::suffixes() {
    static const std::array<std::string, kSuffixCount> list = buildSuffixes();
    return list;
}

std::string UI::changeBigNumToGameStr(double value) {
    // Coin labels never read "NaN" or "Infinity".
    if (!std::isfinite(value))
        return "0";
    static const std::array<double, kSuffixCount + 1> powers = buildPowers();
    if (value < powers[1])
        return tp::formatGrouped(value, 0);
    int32_t n = tp::toInt32Guarded(std::floor(std::log(value) / std::log(1000.0)));
    n = std::clamp(n, 1, kSuffixCount);
    while (n < kSuffixCount && value >= powers[static_cast<size_t>(n) + 1])
        ++n;
    while (n > 1 && value < powers[static_cast<size_t>(n)])
        --n;
    return tp::formatGrouped(value / powers[static_cast<size_t>(n)], 1) +
           suffixes()[static_cast<size_t>(n) - 1];
}

} // namespace battle
