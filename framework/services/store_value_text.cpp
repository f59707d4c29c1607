#include <framework/services/store_value_text.h>
#include <platform/text/number_text.h>

#include <algorithm>

namespace framework {

std::string formatStoreValue(double value) {
    return tp::formatDouble(value);
}

std::optional<double> parseStoreValue(std::string_view text) {
    if (auto value = tp::parseDouble(text))
        return value;
    if (std::count(text.begin(), text.end(), ',') != 1 || text.find('.') != std::string_view::npos)
        return std::nullopt;
    std::string withPoint(text);
    std::replace(withPoint.begin(), withPoint.end(), ',', '.');
    return tp::parseDouble(withPoint);
}

} // namespace framework
