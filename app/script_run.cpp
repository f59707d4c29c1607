// The script's run: its clock, its store, the application and the headless driver.
#include <app/platform_modules.h>
#include <app/run_options.h>
#include <app/script_run.h>
#include <platform/audio/audio_output.h>
#include <platform/content/content_library.h>
#include <platform/core/application.h>
#include <platform/headless/driver.h>
#include <platform/prefs/preference_store.h>
#include <platform/time/clock.h>

#include <iostream>
#include <memory>

namespace tp {

namespace {

// The script's clock: --clock, else now; false (said on stderr) when --clock is not a time.
bool installScriptClock(const RunOptions& options, ManualClock*& clock) {
    std::unique_ptr<ManualClock> made;
    if (!options.clock.empty()) {
        auto parsed = parseIsoClock(options.clock);
        if (!parsed) {
            std::cerr << "twinplay: --clock: \"" << options.clock
                      << "\" is not a time like 2026-12-30T08:00:00Z\n";
            return false;
        }
        made = std::make_unique<ManualClock>(*parsed);
    } else {
        made = std::make_unique<ManualClock>(SystemClock().utcNowTicks(),
                                             SystemClock().localOffsetSeconds());
    }
    // The raw pointer is taken before the move leaves made empty. From here setProcessClock owns
    // the clock, and the driver uses this borrowed pointer.
    clock = made.get();
    setProcessClock(std::move(made));
    return true;
}

} // namespace

int runScript(const RunOptions& options, ContentLibrary& content, int32_t firstScene,
              const ScriptWindow& window) {
    // The clock goes in before the store and the application are made, so whatever they read while
    // starting is already the script's time.
    ManualClock* clock = nullptr;
    if (!installScriptClock(options, clock))
        return 2;

    Script script;
    if (!options.script.empty())
        script = loadScript(options.script);

    // The store outlives the application, and both outlive the driver that refers to them, because
    // locals are destroyed in reverse order. Keep these declarations in this order.
    PreferenceStore prefs(storePathOf(options));
    Application app(prefs, content, firstScene, [&window](Engine& engine) {
        // A script's run passes no audio output, even when it is shown in a window. The window's
        // own part, if there is one, is installed after the engine layer's modules.
        installPlatformModules(engine, nullptr);
        if (window.installOn)
            window.installOn(engine);
    });
    HeadlessDriver driver(app, prefs, *clock);
    DriverOptions driverOptions;
    // --frames wins whenever it is given, even as 0. Otherwise a run without a script gets 60
    // frames, and one with a script adds none after it.
    driverOptions.extraFrames = options.frames.value_or(options.script.empty() ? 60 : 0);
    if (!options.dumpPrefs.empty())
        driverOptions.dumpPrefsFile = options.dumpPrefs;
    if (!options.dumpTree.empty())
        driverOptions.dumpTreeFile = options.dumpTree;
    driverOptions.frameRunner = window.runFrame;
    driverOptions.outputFolder = window.outputFolder;
    return driver.run(script, driverOptions);
}

} // namespace tp
