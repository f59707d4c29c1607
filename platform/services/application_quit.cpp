// The process's request to quit, set by game code and cleared for a new run.
#include <platform/services/application_quit.h>

#include <atomic>

namespace tp {

namespace {

// Read by the front end, possibly from another thread than the one that asked.
std::atomic<bool> quitRequested{false};

} // namespace

void ApplicationQuit::Quit() {
    quitRequested = true;
}

bool ApplicationQuit::requested() {
    return quitRequested;
}

void ApplicationQuit::clear() {
    quitRequested = false;
}

} // namespace tp
