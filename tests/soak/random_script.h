// Random input scripts for the headless driver, with marks that show what reached the store.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace tp::soak {

// Step k of a script sets "soakStep" to k and "soakMark" to markOf(k) in one frame, then dumps
// the store to beaconName(k): a beacon on disk shows that step's flush happened. Two beacons
// take turns, so one is whole when a kill cuts the other.
std::string markOf(int32_t step);
std::string beaconName(int32_t step);

// steps steps of random taps, drags, back keys, ad outcomes, pauses and clock moves on the
// 1080 x 1920 screen. beaconFolder empty: no marks and no beacons.
std::string randomScript(std::mt19937_64& random, int32_t steps, const std::string& beaconFolder);

} // namespace tp::soak
