// The windowed run on SDL2 and OpenGL, the demo and scripts shown in the window, and the front
// end's component types.
#include <app/desktop_run.h>
#include <app/platform_modules.h>
#include <app/run_options.h>
#include <app/script_run.h>
#include <platform/audio/audio_output.h>
#include <platform/content/content_library.h>
#include <platform/core/application.h>
#include <platform/desktop/desktop_ad_overlay.h>
#include <platform/desktop/desktop_front_end.h>
#include <platform/desktop/desktop_services.h>
#include <platform/maths/random.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/ad_network.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

namespace {

constexpr int32_t kScreenshotFramesByDefault = 60;

// A script's run shown in the window; its screenshots go to outputFolder when one is given.
ScriptWindow shownIn(DesktopFrontEnd& window, const std::filesystem::path& outputFolder = {}) {
    return {[&window](Engine& engine) { window.installOn(engine); },
            [&window](Engine& engine, float dt) {
                return window.step(engine, dt, EventUse::CloseOnly);
            },
            outputFolder};
}

// The demo's pictures and store: the user's cache folder, as they can go at any time.
std::filesystem::path demoFolder(const std::string& game) {
    const std::string name = "demo-" + game;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
        return std::filesystem::path(cache) / "twinplay" / name;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "twinplay" / name;
    return std::filesystem::temp_directory_path() / ("twinplay-" + name);
}

// The game's demo script (content/demo/GAME.txt) played in the offscreen window, on a fresh
// store of its own so the player's saves are never touched, its screenshots in demoFolder.
int runDemo(const RunOptions& options, ContentLibrary& content, int32_t firstScene,
            DesktopFrontEnd& window) {
    constexpr uint64_t kDemoSeed = 7; // the seed the demos' taps are timed for
    const std::filesystem::path folder = demoFolder(options.game);
    const std::filesystem::path script = content.root() / "demo" / (options.game + ".txt");
    if (!std::filesystem::exists(script)) {
        std::cerr << "twinplay: no demo of " << options.game << " (" << script.string() << ")\n";
        return 1;
    }
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        std::cerr << "twinplay: cannot make " << folder.string() << ": " << failed.message()
                  << '\n';
        return 1;
    }
    // Only what an earlier demo left there: its pictures and its store.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed))
        if (entry.path().extension() == ".png" ||
            entry.path().filename().string().starts_with("prefs.sqlite"))
            std::filesystem::remove(entry.path(), failed);
    std::cerr << "twinplay: writing the demo's pictures to " << folder.string() << "/\n";

    RunOptions demo = options;
    demo.script = script.string();
    demo.prefs = (folder / "prefs.sqlite").string();
    if (demo.clock.empty())
        demo.clock = "2026-12-30T08:00:00Z";
    if (!options.seed)
        seedProcessRandom(kDemoSeed);
    const int result = runScript(demo, content, firstScene, shownIn(window, folder));
    int32_t written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed))
        written += entry.path().extension() == ".png" ? 1 : 0;
    std::cerr << "twinplay: demo " << (result == 0 ? "done" : "stopped") << ", " << written
              << " pictures in " << folder.string() << "/\n";
    return result;
}

// The options that only mean something to a script's run, by name, when given.
std::vector<std::string> scriptOnlyOptions(const RunOptions& options) {
    std::vector<std::string> given;
    if (!options.clock.empty())
        given.push_back("--clock");
    if (!options.dumpPrefs.empty())
        given.push_back("--dump-prefs");
    if (!options.dumpTree.empty())
        given.push_back("--dump-tree");
    return given;
}

bool runsOffscreen() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string_view(driver) == "offscreen";
}

constexpr const char* kNoDisplayNamed = "neither DISPLAY nor WAYLAND_DISPLAY is set";

bool hasDisplayNamed() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::string whyNoDisplay(const std::string& what) {
    return hasDisplayNamed() ? what : std::string(kNoDisplayNamed) + "; " + what;
}

// The window, or with no display the offscreen driver (noDisplay then says why). Throws
// NoDisplayError when not even that opens.
std::unique_ptr<DesktopFrontEnd> openFrontEnd(const DesktopOptions& window,
                                              std::string& noDisplay) {
    // With no display named, SDL would only try its drivers in vain before falling back.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if ((!chosen || !*chosen) && !hasDisplayNamed()) {
        noDisplay = kNoDisplayNamed;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return std::make_unique<DesktopFrontEnd>(window);
    }
    std::unique_ptr<DesktopFrontEnd> frontEnd;
    try {
        frontEnd = std::make_unique<DesktopFrontEnd>(window);
    } catch (const NoDisplayError& e) {
        if (runsOffscreen())
            throw;
        noDisplay = whyNoDisplay(e.what());
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return std::make_unique<DesktopFrontEnd>(window);
    }
    // SDL falls back to a driver that shows nothing by itself when no display answers.
    const std::string driver = frontEnd->videoDriver();
    if (!runsOffscreen() && (driver == "offscreen" || driver == "dummy"))
        noDisplay = whyNoDisplay("SDL fell back to its " + driver + " driver");
    return frontEnd;
}

} // namespace

void registerDesktopModules() {
    registerDesktop();
}

int runDesktop(const RunOptions& options, ContentLibrary& content, int32_t firstScene) {
    const bool scripted = !options.script.empty();
    if (const auto given = scriptOnlyOptions(options); !given.empty() && !scripted) {
        std::cerr << "twinplay: " << given.front()
                  << " needs --headless or --script\n(see twinplay --help)\n";
        return 2;
    }
    if (scripted && !options.screenshot.empty()) {
        std::cerr << "twinplay: --screenshot goes with no --script (the script's screenshot "
                     "command writes pictures)\n";
        return 2;
    }
    const bool unattended = scripted || !options.screenshot.empty() || options.frames.has_value();
    // Before the window: a store another game holds ends the run with no window flashing up. A
    // script opens the store it is given itself, the demo one of its own.
    std::optional<PreferenceStore> prefs;
    if (!scripted)
        prefs.emplace(storePathOf(options));

    DesktopOptions window;
    if (const auto size = parseWindowSize(options.size)) {
        window.width = size->first;
        window.height = size->second;
    }
    std::unique_ptr<DesktopFrontEnd> frontEnd;
    std::string noDisplay;
    try {
        frontEnd = openFrontEnd(window, noDisplay);
    } catch (const NoDisplayError& e) {
        std::cerr << "twinplay: cannot open a window, not even offscreen: " << e.what() << '\n';
        return 1;
    }
    const bool demo = !noDisplay.empty() && !unattended;
    if (!noDisplay.empty())
        std::cerr << "twinplay: no display to open a window on (" << noDisplay
                  << "); running offscreen"
                  << (demo ? " and playing a short demo of " + options.game : "") << '\n';
    if (scripted)
        return runScript(options, content, firstScene, shownIn(*frontEnd));
    if (demo)
        return runDemo(options, content, firstScene, *frontEnd);

    setAdNetwork(std::make_unique<DesktopAdOverlay>());
    installDesktopServices();
    DesktopFrontEnd& desktop = *frontEnd;
    Application app(*prefs, content, firstScene, [&desktop](Engine& engine) {
        installPlatformModules(engine, desktop.makeAudioOutput());
        desktop.installOn(engine);
    });
    int result = 0;
    try {
        DesktopRunOptions run;
        run.frames = options.frames;
        bool shot = false;
        if (!options.screenshot.empty()) {
            const int64_t shotFrame = options.frames.value_or(kScreenshotFramesByDefault);
            run.frames = shotFrame;
            run.afterFrame = [&, shotFrame](Engine& engine, int64_t frame) {
                if (frame < shotFrame)
                    return true;
                shot = true;
                ScreenCapturer* capturer = engine.screenCapturer();
                if (!capturer || !capturer->savePng(options.screenshot)) {
                    std::cerr << "twinplay: --screenshot: cannot write " << options.screenshot
                              << '\n';
                    result = 1;
                }
                return false;
            };
        }
        desktop.run(app, run);
        if (!options.screenshot.empty() && !shot) {
            std::cerr << "twinplay: --screenshot: the game ended before the frame; "
                         "nothing written\n";
            result = 1;
        }
    } catch (...) {
        setAdNetwork(nullptr);
        uninstallDesktopServices();
        throw;
    }
    // The overlay holds objects of the engine; it goes before the front end.
    setAdNetwork(nullptr);
    uninstallDesktopServices();
    return result;
}

} // namespace tp
