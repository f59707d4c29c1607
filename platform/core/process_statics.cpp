// The list of resets that a new run of the application calls.
#include <platform/core/process_statics.h>

#include <vector>

namespace tp {

namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}
} // namespace

void ProcessStatics::onReset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}

void ProcessStatics::resetAll() {
    for (auto& reset : resets())
        reset();
}

} // namespace tp
