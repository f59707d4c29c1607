// The random input script: inputs drawn from a seeded generator, so a script replays exactly.
#include "random_script.h"

#include <sstream>

namespace tp::soak {
namespace {

constexpr int32_t kScreenWidth = 1080;
constexpr int32_t kScreenHeight = 1920;

int32_t between(std::mt19937_64& random, int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
}

std::string point(std::mt19937_64& random) {
    return std::to_string(between(random, 0, kScreenWidth - 1)) + " " +
           std::to_string(between(random, 0, kScreenHeight - 1));
}

void randomInput(std::mt19937_64& random, std::ostringstream& script) {
    const int32_t kind = between(random, 0, 99);
    if (kind < 45) {
        script << "tap " << point(random) << "\n";
    } else if (kind < 60) {
        script << "down " << point(random) << "\n";
        for (int32_t n = between(random, 1, 4); n > 0; --n) {
            script << "move " << point(random) << "\nframes " << between(random, 1, 3) << "\n";
        }
        script << "up " << point(random) << "\n";
    } else if (kind < 75) {
        script << "wait 0." << between(random, 1, 9) << "\n";
    } else if (kind < 77) {
        // On the first page the back key quits the game, and the rest of the script is lost.
        script << (between(random, 0, 3) == 0 ? "back\n" : "frames 1\n");
    } else if (kind < 80) {
        script << "restart\nframes 2\n";
    } else if (kind < 86) {
        static const char* const kOutcomes[] = {"rewarded", "closed", "failed"};
        script << "ad " << kOutcomes[between(random, 0, 2)] << "\n";
    } else if (kind < 90) {
        script << "pause\nframes 2\nresume\n";
    } else if (kind < 94) {
        script << "clock +" << between(random, 1, 90000) << "\n";
    } else {
        script << "frames " << between(random, 1, 30) << "\n";
    }
}

} // namespace

std::string markOf(int32_t step) {
    // Text that depends on the step all through, so a garbled row cannot pass for another.
    uint32_t hash = 2166136261u;
    for (char c : std::to_string(step)) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return "mark-" + std::to_string(step) + "-" + std::to_string(hash);
}

std::string beaconName(int32_t step) {
    return step % 2 == 0 ? "beacon-even.json" : "beacon-odd.json";
}

std::string randomScript(std::mt19937_64& random, int32_t steps, const std::string& beaconFolder) {
    std::ostringstream script;
    script << "frames 2\n"; // the first store writes come after the start, not before it
    for (int32_t step = 1; step <= steps; ++step) {
        for (int32_t n = between(random, 1, 4); n > 0; --n) {
            randomInput(random, script);
        }
        if (beaconFolder.empty()) {
            continue;
        }
        script << "set-pref soakStep int " << step << "\n";
        script << "set-pref soakMark string " << markOf(step) << "\n";
        script << "frames 1\n";
        script << "dump prefs \"" << beaconFolder << "/" << beaconName(step) << "\"\n";
    }
    return script.str();
}

} // namespace tp::soak
