// Store values written as the shortest exact text and read back, never as NaN or an infinity.
#include <framework/services/store_value_text.h>
#include <platform/text/number_text.h>

#include <algorithm>
#include <cmath>

namespace framework {

std::string formatStoreValue(double value) {
    return tp::formatDouble(value);
}

namespace {

// "nan" and "inf" parse, but no balance is either: a NaN swallows every later payment.
std::optional<double> finite(std::optional<double> value) {
    return value && std::isfinite(*value) ? value : std::nullopt;
}

} // namespace

std::optional<double> parseStoreValue(std::string_view text) {
    if (auto value = tp::parseDouble(text))
        return finite(value);
    if (std::count(text.begin(), text.end(), ',') != 1 || text.find('.') != std::string_view::npos)
        return std::nullopt;
    std::string withPoint(text);
    std::replace(withPoint.begin(), withPoint.end(), ',', '.');
    return finite(tp::parseDouble(withPoint));
}

} // namespace framework
