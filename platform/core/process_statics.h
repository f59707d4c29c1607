// Process-wide state that survives scene loads and is reset when the application runs again.
#pragma once

#include <functional>

namespace tp {

// Process-wide game state (flags, counters, registered instances) survives scene loads; a new
// run of the application resets it. Each owner registers how to reset its statics once.
class ProcessStatics {
public:
    static void onReset(std::function<void()> reset);
    static void resetAll();
};

} // namespace tp
