// The application: one run of the engine at a time, restarted in the same process.
#pragma once

#include <platform/core/engine.h>

#include <functional>
#include <memory>

namespace tp {

// One run of the application at a time: an engine with its systems and the first scene.
// A restart is a new run in the same process: statics reset, the preference store kept.
class Application {
public:
    using SystemInstaller = std::function<void(Engine&)>;

    Application(PreferenceStore& prefs, SceneSource& scenes, int32_t firstScene,
                SystemInstaller installSystems = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Broken content of the first scene throws ContentError.
    void start();
    // Tells every component, flushes the store and tears the run down.
    void quit();
    void restart();

    bool running() const { return engine_ != nullptr; }
    Engine& engine() { return *engine_; }

private:
    PreferenceStore& prefs_;
    SceneSource& scenes_;
    int32_t firstScene_;
    SystemInstaller installSystems_;
    std::unique_ptr<Engine> engine_;
};

} // namespace tp
