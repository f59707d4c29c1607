// The offer timers' stored time: local year, month, day, hour, minute and second, joined by "_".
#pragma once

#include <platform/time/ticks.h>

#include <optional>
#include <string>
#include <string_view>

namespace framework {

// No leading zeros: 3 February 2024, 09:05:00 is "2024_2_3_9_5_0".
std::string formatOfferTime(const tp::CivilTime& time);

// The first six parts as year, month, day, hour, minute and second; parts past the sixth are
// ignored. nullopt when there are fewer, one is not an integer, or they name no real moment
// (month 13, 30 February, hour 24).
std::optional<tp::CivilTime> parseOfferTime(std::string_view text);

// The wall-clock reading of now on the process clock, as the offer timers stamp it.
tp::CivilTime localWallTimeNow();

// Hours from one wall-clock reading to another (negative when to is earlier).
double hoursBetween(const tp::CivilTime& from, const tp::CivilTime& to);

} // namespace framework
