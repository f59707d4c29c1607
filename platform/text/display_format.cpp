// Numbers rounded and grouped for the screen, from their shortest digits.
#include <platform/text/decimal_digits.h>
#include <platform/text/display_format.h>

#include <algorithm>
#include <cmath>

namespace tp {

namespace {

// Turns doubles into display text by taking their shortest decimal digits, rounding those, laying
// them out unsigned and adding the sign last. NaN and infinities are answered first, because the
// digit conversion would turn them into zero.
std::string formatNonFinite(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

// The sign is judged on the rounded number, so -0.4 at zero places prints "0".
std::string withSign(const DecimalDigits& rounded, std::string text) {
    return rounded.negative && !rounded.isZero() ? "-" + text : text;
}

std::string formatRounded(const DecimalDigits& number, int decimals, bool grouped) {
    // A negative count is raised to zero; passed on as it is, it would round to tens or hundreds.
    int places = std::max(decimals, 0);
    DecimalDigits rounded = roundHalfAwayFromZero(number, places);
    return withSign(rounded, layoutPlain(rounded, places, grouped));
}

} // namespace

std::string formatGrouped(double value, int decimals) {
    if (!std::isfinite(value)) {
        return formatNonFinite(value);
    }
    return formatRounded(shortestDigits(value), decimals, true);
}

std::string formatFixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        return formatNonFinite(value);
    }
    return formatRounded(shortestDigits(value), decimals, false);
}

std::string formatTwoDigits(double value) {
    if (!std::isfinite(value)) {
        return formatNonFinite(value);
    }
    DecimalDigits rounded = roundHalfAwayFromZero(shortestDigits(value), 0);
    std::string whole = layoutPlain(rounded, 0, false);
    // Padding comes before the sign, so -5 becomes "05" and then "-05"; the minus does not count
    // as one of the two characters.
    if (whole.size() < 2) {
        whole.insert(0, 2 - whole.size(), '0');
    }
    return withSign(rounded, whole);
}

std::string formatPercent(double fraction) {
    if (!std::isfinite(fraction)) {
        return formatNonFinite(fraction);
    }
    // Scaling the decimal digits, not the double, keeps 0.145 at 14.5 rather than 14.4999...
    DecimalDigits percent = shortestDigits(fraction);
    if (!percent.isZero()) {
        // Moving the point two places multiplies by 100 exactly: 0.125 has digits "125" at point
        // 0, which becomes 2, reads 12.5 and rounds to 13. Zero is skipped to keep its fixed point
        // position of 1.
        percent.pointPosition += 2;
    }
    return formatRounded(percent, 0, false) + "%";
}

std::string formatAtMostOneDecimal(double value) {
    if (!std::isfinite(value)) {
        return formatNonFinite(value);
    }
    // No minimum is asked of the layout, so a zero decimal vanishes: 1.96 rounds to the single
    // digit "2".
    DecimalDigits rounded = roundHalfAwayFromZero(shortestDigits(value), 1);
    return withSign(rounded, layoutPlain(rounded, 0, false));
}

} // namespace tp
