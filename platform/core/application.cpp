// Starting, quitting and restarting a run: a fresh engine with its systems and first scene each
// time.
#include <platform/core/application.h>
#include <platform/core/process_statics.h>
#include <platform/prefs/preference_store.h>

namespace tp {

// Holds at most one engine: start() builds it, adds the systems and loads the first scene, and
// quit() ends it. Whether a run exists is simply whether engine_ is set, so a repeated start() or
// quit() does nothing.
Application::Application(PreferenceStore& prefs, SceneSource& scenes, int32_t firstScene,
                         SystemInstaller installSystems)
    : prefs_(prefs), scenes_(scenes), firstScene_(firstScene),
      installSystems_(std::move(installSystems)) {}

Application::~Application() {
    if (running())
        quit();
}

void Application::start() {
    if (running())
        return;
    engine_ = std::make_unique<Engine>(prefs_, &scenes_);
    if (installSystems_)
        installSystems_(*engine_);
    try {
        engine_->loadSceneNow(firstScene_);
    } catch (...) {
        // Emptying engine_ makes running() false again, so start() can be called once more.
        engine_.reset();
        throw;
    }
}

void Application::quit() {
    if (!running())
        return;
    engine_->applicationQuit();
    engine_.reset();
    prefs_.flush();
}

void Application::restart() {
    quit();
    // Statics are reset between the two runs, when no engine exists to use them.
    ProcessStatics::resetAll();
    start();
}

} // namespace tp
