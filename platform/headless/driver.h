// The driver that plays a scenario script against the application, and the options of its run.
#pragma once

#include <platform/headless/script.h>
#include <platform/maths/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace tp {

class Application;
class Engine;
class GameObject;
class ManualClock;
class PreferenceStore;

struct DriverOptions {
    int32_t extraFrames = 0; // run after the script
    std::optional<std::filesystem::path> dumpPrefsFile;
    std::optional<std::filesystem::path> dumpTreeFile;
    // Runs one frame of the engine; false when the window it shows in was closed (the run then
    // ends as a quit). Empty: engine.runFrame, with no window.
    std::function<bool(Engine& engine, float dt)> frameRunner;
    // Where the script's relative screenshot and dump files go; empty: the working folder.
    std::filesystem::path outputFolder;
};

// Runs a scenario script against the application, one 1/60 s frame at a time: headless, or in
// a window when the options give a frame runner that draws. The clock moves with the frames
// (and with "clock"), so a script, seed and clock give the same run every time. Between
// "pause" and "resume" the game is in the background: waits move the clock but run no frame.
class HeadlessDriver {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    HeadlessDriver(Application& app, PreferenceStore& prefs, ManualClock& clock);

    // 0 when every command and expectation held, 1 when one failed (the reason is on stderr).
    // Broken content or script throws (ContentError, ScriptError).
    int32_t run(const Script& script, const DriverOptions& options);

private:
    bool execute(const ScriptCommand& command, const std::string& file);
    void applyPref(const ScriptCommand& command);
    void runFrames(int64_t count);
    void pointer(int32_t action, float x, float y);
    void tapAt(Vec2 at);
    void pressKey(const std::string& key);
    bool waitUntil(const ScriptCommand& command, const std::string& where);
    void drag(Vec2 from, Vec2 to);
    bool dragOnto(const ScriptCommand& command, const std::string& where);
    GameObject* objectAt(const std::string& path) const;
    bool fail(const std::string& where, const std::string& message) const;
    bool ensureRunning(const std::string& where) const;
    bool writeFile(const std::filesystem::path& file, const std::string& text,
                   const std::string& where) const;

    Application& app_;
    PreferenceStore& prefs_;
    ManualClock& clock_;
    int64_t startTicks_;
    int64_t framesRun_ = 0;
    int64_t clockShiftTicks_ = 0;
    std::filesystem::path outputOf(const std::string& file) const;

    bool paused_ = false;
    std::function<bool(Engine& engine, float dt)> frameRunner_;
    std::filesystem::path outputFolder_;
};

} // namespace tp
