#pragma once

#include <platform/headless/script.h>
#include <platform/maths/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tp {

class Application;
class GameObject;
class ManualClock;
class PreferenceStore;

struct DriverOptions {
    int32_t extraFrames = 0; // run after the script
    std::optional<std::filesystem::path> dumpPrefsFile;
    std::optional<std::filesystem::path> dumpTreeFile;
};

// Runs a scenario script against the application, headless, one 1/60 s frame at a time.
// The clock moves with the frames (and with "clock"), so a script, seed and clock give the
// same run every time.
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
};

} // namespace tp
