// A number's shortest digits, rounded half away from zero and laid out in plain notation.
#include <platform/text/decimal_digits.h>

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace tp {

namespace {

// Reads "d.ddde+XX" as produced by to_chars in scientific form.
DecimalDigits fromScientific(std::string_view text) {
    DecimalDigits result;
    if (!text.empty() && text.front() == '-') {
        result.negative = true;
        text.remove_prefix(1);
    }
    // For "1.2345e+04" the digits become "12345" and the exponent 4 becomes point position 5,
    // since the scientific form always has one digit before its point.
    size_t exponentAt = text.find('e');
    std::string_view mantissa = text.substr(0, exponentAt);
    std::string_view exponentText = text.substr(exponentAt + 1);
    // from_chars accepts a leading '-' but not '+'.
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    int32_t exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    std::string digits;
    for (char c : mantissa) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    // Negative zero loses its sign here, so zero has a single form.
    if (digits == "0") {
        result.negative = false;
        return result;
    }
    result.digits = digits;
    result.pointPosition = exponent + 1;
    return result;
}

// Kept generic so that a float is converted as a float: 0.1f yields the single digit "1", where
// widening it to double first would bring in the digits of its binary error.
template <typename Float>
DecimalDigits shortestDigitsOf(Float value) {
    if (!std::isfinite(value)) {
        return DecimalDigits{};
    }
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    if (ec != std::errc{}) {
        return DecimalDigits{};
    }
    return fromScientific(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

} // namespace

DecimalDigits shortestDigits(double value) {
    return shortestDigitsOf(value);
}

DecimalDigits shortestDigits(float value) {
    return shortestDigitsOf(value);
}

DecimalDigits roundHalfAwayFromZero(const DecimalDigits& number, int32_t places) {
    if (number.isZero()) {
        return DecimalDigits{};
    }
    // The count of leading digits that survive, in 64 bits so the sum cannot overflow. For 1.005
    // at two places it is 1 + 2 = 3 of "1005"; the next digit, '5', rounds "100" up to "101",
    // which reads 1.01.
    int64_t kept = static_cast<int64_t>(number.pointPosition) + places;
    auto length = static_cast<int64_t>(number.digits.size());
    if (kept >= length) {
        return number;
    }
    // The first digit lies at least one place below the rounding digit, so the value is under a
    // tenth of a unit: 0.05 at zero places.
    if (kept < 0) {
        return DecimalDigits{};
    }
    bool roundUp = number.digits[static_cast<size_t>(kept)] >= '5';
    DecimalDigits result = number;
    result.digits.resize(static_cast<size_t>(kept));
    if (roundUp) {
        size_t at = result.digits.size();
        // Nines that carry would become trailing zeros, so they are dropped: 1.996 at two places
        // goes from "199" to "1", then "2".
        while (at > 0 && result.digits[at - 1] == '9') {
            --at;
        }
        result.digits.resize(at);
        // Either every kept digit was a nine or none was kept. 9.96 at one place becomes "1" with
        // point position 2, which is 10; 0.5 at zero places becomes 1.
        if (at == 0) {
            result.digits = "1";
            result.pointPosition += 1;
        } else {
            result.digits[at - 1] += 1;
        }
    }
    // Cutting can expose zeros even without a carry: 1.204 at two places leaves "120", stored as
    // "12".
    while (!result.digits.empty() && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    if (result.digits.empty()) {
        return DecimalDigits{};
    }
    return result;
}

std::string layoutPlain(const DecimalDigits& number, int32_t minPlaces, bool grouped) {
    const std::string& digits = number.digits;
    auto length = static_cast<int64_t>(digits.size());
    int64_t point = number.isZero() ? 1 : number.pointPosition;

    std::string whole;
    // The three cases by example: digits "5" at point -1 are 0.05, "12" at point 4 is 1200, and
    // "125" at point 2 is 12.5.
    if (point <= 0) {
        whole = "0";
    } else if (point >= length) {
        whole = digits + std::string(static_cast<size_t>(point - length), '0');
    } else {
        whole = digits.substr(0, static_cast<size_t>(point));
    }

    std::string fraction;
    if (!number.isZero() && point < length) {
        if (point < 0) {
            fraction.assign(static_cast<size_t>(-point), '0');
            fraction += digits;
        } else {
            fraction = digits.substr(static_cast<size_t>(point));
        }
    }
    // Testing for a positive minPlaces first keeps a negative one from turning into a huge
    // unsigned size.
    if (minPlaces > 0 && fraction.size() < static_cast<size_t>(minPlaces)) {
        fraction.append(static_cast<size_t>(minPlaces) - fraction.size(), '0');
    }

    std::string text;
    if (grouped) {
        // The first group takes the remainder, or a full three when there is none, so no comma
        // leads: "1234567" starts with "1", "123456" with "123".
        size_t lead = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
        text = whole.substr(0, lead);
        for (size_t at = lead; at < whole.size(); at += 3) {
            text += ',';
            text += whole.substr(at, 3);
        }
    } else {
        text = whole;
    }
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    return text;
}

} // namespace tp
