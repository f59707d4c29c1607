#include <app/platform_modules.h>
#include <app/twinplay_main.h>
#include <app/version.h>
#include <platform/audio/audio_output.h>
#include <platform/content/content_error.h>
#include <platform/content/content_library.h>
#include <platform/content/content_search.h>
#include <platform/core/application.h>
#include <platform/desktop/desktop_ad_overlay.h>
#include <platform/desktop/desktop_front_end.h>
#include <platform/desktop/desktop_services.h>
#include <platform/desktop/offscreen_demo.h>
#include <platform/headless/driver.h>
#include <platform/maths/random.h>
#include <platform/prefs/preference_store.h>
#include <platform/prefs/store_files.h>
#include <platform/services/ad_network.h>
#include <platform/services/app_settings.h>
#include <platform/services/system_language.h>
#include <platform/time/clock.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>

#ifndef TWINPLAY_CONTENT_BESIDE_PROGRAM
#define TWINPLAY_CONTENT_BESIDE_PROGRAM "../share/twinplay"
#endif

namespace tp {

namespace {

struct Options {
    std::string game = "battle";
    bool headless = false;
    std::string script;
    std::optional<uint64_t> seed;
    std::string prefs;
    std::string lang;
    std::string clock;
    std::optional<int32_t> frames;
    std::string dumpPrefs;
    std::string dumpTree;
    std::string screenshot;
    std::string content; // empty: searched for
    std::string settings;
};

constexpr int32_t kScreenshotFramesByDefault = 60;

// CLI11 reads numbers with strtoull/strtoll in base 0: "-1" and values past the top wrap to
// another seed, "010" is octal and "0x10" hex. Only plain decimal text that fits is taken.
template <class T>
CLI::Validator plainDecimal(T lowest = std::numeric_limits<T>::min()) {
    return CLI::Validator(
        [lowest](std::string& text) -> std::string {
            T value{};
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            const size_t signLength = text.starts_with('-') ? 1 : 0;
            if (error != std::errc() || stop != end || value < lowest ||
                (text.size() > signLength + 1 && text[signLength] == '0'))
                return "expected a plain decimal number from " + std::to_string(lowest) + " to " +
                       std::to_string(std::numeric_limits<T>::max()) + ", found \"" + text + "\"";
            return std::string();
        },
        "DECIMAL");
}

std::filesystem::path defaultPrefsPath() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "twinplay" / "prefs.sqlite";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "twinplay" / "prefs.sqlite";
    return "twinplay-prefs.sqlite";
}

std::filesystem::path storePathOf(const Options& options) {
    return options.prefs.empty() ? defaultPrefsPath() : std::filesystem::path(options.prefs);
}

struct PathOption {
    const char* name;
    const std::string* value;
};

// The options that name a file to write or the store, as given ("" when not given).
std::vector<PathOption> pathOptions(const Options& options) {
    return {{"--prefs", &options.prefs},
            {"--dump-prefs", &options.dumpPrefs},
            {"--dump-tree", &options.dumpTree},
            {"--screenshot", &options.screenshot}};
}

// An empty path would read as an option not given (the default store, no dump); a dump or a
// screenshot over the store would destroy the saves. Empty when the paths are sound.
std::string faultInPathOptions(const CLI::App& cli, const Options& options) {
    const std::filesystem::path store = storePathOf(options);
    for (const PathOption& option : pathOptions(options)) {
        const std::string& value = *option.value;
        if (cli.count(option.name) > 0 && value.empty())
            return std::string(option.name) + ": expected a file, found an empty path";
        if (option.value != &options.prefs && !value.empty() && isStoreFile(value, store))
            return std::string(option.name) + ": \"" + value + "\" is the store's own file (" +
                   store.string() + "); writing it would destroy the saves";
    }
    return std::string();
}

int32_t sceneIndexOf(const ContentLibrary& content, const std::string& game) {
    const auto& list = content.buildList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == game)
            return static_cast<int32_t>(i);
    return -1;
}

int runHeadless(const Options& options, ContentLibrary& content, int32_t firstScene) {
    std::unique_ptr<ManualClock> clock;
    if (!options.clock.empty()) {
        auto parsed = parseIsoClock(options.clock);
        if (!parsed) {
            std::cerr << "twinplay: --clock: \"" << options.clock
                      << "\" is not a time like 2026-12-30T08:00:00Z\n";
            return 2;
        }
        clock = std::make_unique<ManualClock>(*parsed);
    } else {
        clock = std::make_unique<ManualClock>(SystemClock().utcNowTicks(),
                                              SystemClock().localOffsetSeconds());
    }
    ManualClock& manualClock = *clock;
    setProcessClock(std::move(clock));

    Script script;
    if (!options.script.empty())
        script = loadScript(options.script);

    PreferenceStore prefs(storePathOf(options));
    Application app(prefs, content, firstScene,
                    [](Engine& engine) { installPlatformModules(engine, nullptr); });
    HeadlessDriver driver(app, prefs, manualClock);
    DriverOptions driverOptions;
    driverOptions.extraFrames = options.frames.value_or(options.script.empty() ? 60 : 0);
    if (!options.dumpPrefs.empty())
        driverOptions.dumpPrefsFile = options.dumpPrefs;
    if (!options.dumpTree.empty())
        driverOptions.dumpTreeFile = options.dumpTree;
    return driver.run(script, driverOptions);
}

// The options that only mean something headless, by name, when given.
std::vector<std::string> headlessOnlyOptions(const Options& options) {
    std::vector<std::string> given;
    if (!options.script.empty())
        given.push_back("--script");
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

std::string whyNoDisplay(const std::string& what) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland))
        return "neither DISPLAY nor WAYLAND_DISPLAY is set; " + what;
    return what;
}

// The window, or with no display the offscreen driver (noDisplay then says why). Throws
// NoDisplayError when not even that opens.
std::unique_ptr<DesktopFrontEnd> openFrontEnd(std::string& noDisplay) {
    std::unique_ptr<DesktopFrontEnd> frontEnd;
    try {
        frontEnd = std::make_unique<DesktopFrontEnd>();
    } catch (const NoDisplayError& e) {
        if (runsOffscreen())
            throw;
        noDisplay = whyNoDisplay(e.what());
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return std::make_unique<DesktopFrontEnd>();
    }
    // SDL falls back to a driver that shows nothing by itself when no display answers.
    const std::string driver = frontEnd->videoDriver();
    if (!runsOffscreen() && (driver == "offscreen" || driver == "dummy"))
        noDisplay = whyNoDisplay("SDL fell back to its " + driver + " driver");
    return frontEnd;
}

int runDesktop(const Options& options, ContentLibrary& content, int32_t firstScene) {
    if (const auto given = headlessOnlyOptions(options); !given.empty()) {
        std::cerr << "twinplay: " << given.front() << " needs --headless\n(see twinplay --help)\n";
        return 2;
    }
    const bool unattended = !options.screenshot.empty() || options.frames.has_value();
    // Before the window: a store another game holds ends the run with no window flashing up.
    PreferenceStore prefs(storePathOf(options));

    std::unique_ptr<DesktopFrontEnd> frontEnd;
    std::string noDisplay;
    try {
        frontEnd = openFrontEnd(noDisplay);
    } catch (const NoDisplayError& e) {
        std::cerr << "twinplay: cannot open a window, not even offscreen: " << e.what() << '\n';
        return 1;
    }
    const bool demo = !noDisplay.empty() && !unattended;
    if (!noDisplay.empty())
        std::cerr << "twinplay: no display to open a window on (" << noDisplay
                  << "); running offscreen"
                  << (demo ? " and playing a short demo of " + options.game : "") << '\n';

    setAdNetwork(std::make_unique<DesktopAdOverlay>());
    installDesktopServices();
    DesktopFrontEnd& desktop = *frontEnd;
    Application app(prefs, content, firstScene, [&desktop](Engine& engine) {
        installPlatformModules(engine, desktop.makeAudioOutput());
        desktop.installOn(engine);
    });
    int result = 0;
    try {
        if (demo) {
            DemoPlan plan;
            plan.folder = std::filesystem::path(".") / ("twinplay-demo-" + options.game);
            std::cerr << "twinplay: writing a screenshot every second to " << plan.folder.string()
                      << "/ (frame-0060.png...)\n";
            const int32_t written = runOffscreenDemo(desktop, app, plan);
            std::cerr << "twinplay: demo done, " << written << " screenshots in "
                      << plan.folder.string() << "/\n";
            result = written > 0 ? 0 : 1;
        } else {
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

std::vector<std::filesystem::path> contentSearch(const char* argv0) {
    const std::filesystem::path programFolder = runningProgramFolder(argv0);
    return contentSearchFolders(
        programFolder.empty() ? programFolder : programFolder / TWINPLAY_CONTENT_BESIDE_PROGRAM,
        "twinplay", DataFolderEnvironment::fromProcess());
}

// The content folder --content names, else the first of the search that holds content; throws
// std::runtime_error naming every place it looked.
std::filesystem::path contentFolder(const Options& options, const char* argv0) {
    if (!options.content.empty())
        return options.content;
    const auto searched = contentSearch(argv0);
    if (auto found = firstContentFolder(searched))
        return *found;
    std::string looked;
    for (const auto& folder : searched)
        looked += "\n  " + folder.string();
    throw std::runtime_error("no content found (a folder with scenes.json); looked in:" + looked +
                             "\ngive the folder with --content DIR");
}

std::string gamesListed(const Options& options, const char* argv0) {
    try {
        ContentLibrary content(contentFolder(options, argv0));
        std::ostringstream text;
        text << "Games (the scenes of " << (content.root() / "scenes.json").string() << "):";
        for (const auto& scene : content.buildList())
            text << "\n  " << scene.name;
        return text.str();
    } catch (const std::exception& e) {
        return std::string("Games: none readable (") + e.what() + ")";
    }
}

} // namespace

int runTwinplay(int argc, char** argv, const std::function<void()>& registerComponents) {
    Options options;
    CLI::App cli("twinplay: two casual 3D games on one engine", "twinplay");
    cli.add_option("game", options.game, "the game to play (see Games below)");
    cli.add_flag("--headless", options.headless, "run without a window");
    cli.add_option("--script", options.script, "a scenario script to run (headless)")
        ->check(CLI::ExistingFile);
    cli.add_option("--seed", options.seed, "seed of the random generator")
        ->check(plainDecimal<uint64_t>());
    cli.add_option("--prefs", options.prefs, "the preference store file");
    cli.add_option("--lang", options.lang, "system language code (ko, ja, zh-Hans, en...)");
    cli.add_option("--clock", options.clock, "start the clock at this ISO 8601 time (headless)");
    cli.add_option("--frames", options.frames, "frames to run (after the script)")
        ->check(plainDecimal<int32_t>(0));
    cli.add_option("--dump-prefs", options.dumpPrefs, "write the store as JSON at the end");
    cli.add_option("--dump-tree", options.dumpTree,
                   "write the object tree as JSON lines at the end");
    cli.add_option("--screenshot", options.screenshot,
                   "write a PNG after --frames N frames (60 unless given), then quit");
    cli.add_option("--content", options.content,
                   "the content folder; default: share/twinplay beside the program's folder, "
                   "then in the XDG data folders")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--settings", options.settings,
                   "deployment settings (ad key, addresses); default: settings.json of the "
                   "content folder")
        ->check(CLI::ExistingFile);
    cli.set_version_flag("--version", std::string("twinplay ") + twinplayVersion(),
                         "print the version and quit");
    const char* argv0 = argc > 0 ? argv[0] : nullptr;
    cli.footer([&options, argv0] {
        return gamesListed(options, argv0) +
               "\n\nWithout --headless the game plays in a window; with no display it plays a "
               "short demo offscreen and writes screenshots.";
    });
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "twinplay: " << e.what() << "\n(see twinplay --help)\n";
        return 2;
    }

    if (const std::string fault = faultInPathOptions(cli, options); !fault.empty()) {
        std::cerr << "twinplay: " << fault << "\n(see twinplay --help)\n";
        return 2;
    }
    if (options.seed)
        seedProcessRandom(*options.seed);
    if (!options.lang.empty())
        setSystemLanguageCode(options.lang);
    registerPlatformModules();
    registerComponents();

    try {
        // A content folder without settings (tests) runs with none: services that need one
        // say so when they start.
        const std::filesystem::path folder = contentFolder(options, argv0);
        const std::filesystem::path settings = options.settings.empty()
                                                   ? defaultSettingsFile(folder)
                                                   : std::filesystem::path(options.settings);
        if (std::filesystem::exists(settings))
            setAppSettings(AppSettings::fromFile(settings));
        ContentLibrary content(folder);
        const int32_t firstScene = sceneIndexOf(content, options.game);
        if (firstScene < 0) {
            std::cerr << "twinplay: no game named \"" << options.game << "\" in "
                      << (content.root() / "scenes.json").string() << '\n';
            return 2;
        }
        if (!options.headless)
            return runDesktop(options, content, firstScene);
        if (!options.screenshot.empty()) {
            std::cerr << "twinplay: --screenshot needs a window (leave out --headless; use the "
                         "script's screenshot command headless)\n";
            return 2;
        }
        return runHeadless(options, content, firstScene);
    } catch (const ContentError& e) {
        std::cerr << "twinplay: broken content: " << e.what() << '\n';
        return 2;
    } catch (const ScriptError& e) {
        std::cerr << "twinplay: " << e.what() << '\n';
        return 2;
    } catch (const SettingsError& e) {
        std::cerr << "twinplay: broken settings: " << e.what() << '\n';
        return 2;
    } catch (const PrefsInUseError& e) {
        std::cerr << "twinplay: " << e.what()
                  << "; quit that one first, or give this run a store of its own with --prefs\n";
        return 2;
    } catch (const std::exception& e) {
        // Anything else (a content folder the program may not read, say) ends the run with its
        // reason; the store has flushed as the stack unwound.
        std::cerr << "twinplay: " << e.what() << '\n';
        return 2;
    }
}

} // namespace tp
