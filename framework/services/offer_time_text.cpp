// Writing and reading the offer timers' time text.
#include <framework/services/offer_time_text.h>
#include <platform/text/number_text.h>
#include <platform/time/clock.h>

#include <array>

namespace framework {

// Converts civil times to and from the underscore-joined text, reads the local clock and measures
// the hours between two readings. Parsing checks its input, so a time it returns can be passed to
// hoursBetween.
std::string formatOfferTime(const tp::CivilTime& t) {
    return std::to_string(t.year) + "_" + std::to_string(t.month) + "_" + std::to_string(t.day) +
           "_" + std::to_string(t.hour) + "_" + std::to_string(t.minute) + "_" +
           std::to_string(t.second);
}

std::optional<tp::CivilTime> parseOfferTime(std::string_view text) {
    std::array<int32_t, 6> parts{};
    size_t start = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        // After the last part, start is one past the end. "2024_2" has length 6: its second part
        // ends at 6, start becomes 7, and the third round stops here, before substr could throw.
        if (start > text.size())
            return std::nullopt;
        const size_t end = std::min(text.find('_', start), text.size());
        const auto value = tp::parseInt32(text.substr(start, end - start));
        if (!value)
            return std::nullopt;
        parts[i] = *value;
        start = end + 1;
    }
    const tp::CivilTime time{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
    if (!tp::ticksFromCivil(time))
        return std::nullopt;
    return time;
}

tp::CivilTime localWallTimeNow() {
    const tp::Clock& clock = tp::processClock();
    return clock.localCivil(clock.localNow());
}

double hoursBetween(const tp::CivilTime& from, const tp::CivilTime& to) {
    // Both are valid readings (parseOfferTime, the clock), so both convert.
    const int64_t a = tp::ticksFromCivil(from).value_or(0);
    const int64_t b = tp::ticksFromCivil(to).value_or(0);
    // Dividing as doubles keeps fractions: 09:05 to 10:35 on one day gives 1.5.
    return static_cast<double>(b - a) / static_cast<double>(tp::kTicksPerSecond * 3600);
}

} // namespace framework
