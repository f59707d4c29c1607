// Numbers written in their shortest form and read back strictly, without the locale.
#include <platform/text/decimal_digits.h>
#include <platform/text/number_text.h>
#include <platform/text/strings.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace tp {

namespace {

constexpr std::string_view kAsciiBlanks = " \t\r\n\v\f";

// Plain notation for decimal exponents -7..21, as the header promises.
constexpr int32_t kMinPlainPointPosition = -6;
constexpr int32_t kMaxPlainPointPosition = 22;

// from_chars takes no '+'; one is dropped here, and a sign after it stays invalid.
std::string_view withoutPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return {};
        }
    }
    return text;
}

std::string formatNonFinite(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    return value < 0 ? "-inf" : "inf";
}

std::string formatDigits(const DecimalDigits& number) {
    std::string text = number.negative ? "-" : "";
    if (number.isZero()) {
        return "0";
    }
    if (number.pointPosition >= kMinPlainPointPosition &&
        number.pointPosition <= kMaxPlainPointPosition) {
        return text + layoutPlain(number, 0, false);
    }
    text += number.digits.substr(0, 1);
    if (number.digits.size() > 1) {
        text += '.';
        text += number.digits.substr(1);
    }
    int32_t exponent = number.pointPosition - 1;
    text += exponent < 0 ? "e-" : "e+";
    text += std::to_string(exponent < 0 ? -exponent : exponent);
    return text;
}

// For a decimal that from_chars found out of range: whether it was too small rather than too
// large. The limits sit hundreds of powers of ten from 1, so the leading digit's place decides.
bool isTooSmall(std::string_view text) {
    size_t exponentAt = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, exponentAt);
    int64_t exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view exponentText = withoutPlus(text.substr(exponentAt + 1));
        auto [end, ec] = std::from_chars(exponentText.data(),
                                         exponentText.data() + exponentText.size(), exponent);
        if (ec == std::errc::result_out_of_range) {
            return !exponentText.empty() && exponentText.front() == '-';
        }
    }
    size_t leading = mantissa.find_first_of("123456789");
    if (leading == std::string_view::npos) {
        return false;
    }
    auto point = static_cast<int64_t>(std::min(mantissa.find('.'), mantissa.size()));
    auto at = static_cast<int64_t>(leading);
    // The power of ten of the leading non-zero digit.
    int64_t place = at < point ? point - at - 1 : point - at;
    return place + exponent < 0;
}

template <typename Int>
std::optional<Int> parseInteger(std::string_view text) {
    text = withoutPlus(trim(text, kAsciiBlanks));
    if (text.empty()) {
        return std::nullopt;
    }
    Int value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

template <typename Float>
std::optional<Float> parseFloating(std::string_view text) {
    text = withoutPlus(trim(text, kAsciiBlanks));
    if (text.empty()) {
        return std::nullopt;
    }
    Float value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range) {
        if (!isTooSmall(text)) {
            return std::nullopt;
        }
        return text.front() == '-' ? -Float{0} : Float{0};
    }
    if (ec != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

template <typename Int>
Int toIntGuarded(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Both limits as doubles: the low one is exact, the high one rounds up to 2^N-1.
    constexpr auto low = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr auto high = static_cast<double>(std::numeric_limits<Int>::max());
    if (value <= low) {
        return std::numeric_limits<Int>::min();
    }
    if (value >= high) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(value);
}

} // namespace

std::string formatDouble(double value) {
    if (!std::isfinite(value)) {
        return formatNonFinite(value);
    }
    return formatDigits(shortestDigits(value));
}

std::string formatFloat(float value) {
    if (!std::isfinite(value)) {
        return formatNonFinite(static_cast<double>(value));
    }
    return formatDigits(shortestDigits(value));
}

std::optional<int32_t> parseInt32(std::string_view text) {
    return parseInteger<int32_t>(text);
}

std::optional<int64_t> parseInt64(std::string_view text) {
    return parseInteger<int64_t>(text);
}

std::optional<double> parseDouble(std::string_view text) {
    return parseFloating<double>(text);
}

std::optional<float> parseFloat(std::string_view text) {
    return parseFloating<float>(text);
}

int32_t toInt32Guarded(double value) {
    return toIntGuarded<int32_t>(value);
}

int64_t toInt64Guarded(double value) {
    return toIntGuarded<int64_t>(value);
}

} // namespace tp
