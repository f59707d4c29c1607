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
#include <optional>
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
    std::string size; // the window's, "WxH"; empty: the default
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

constexpr int32_t kLargestWindowSide = 16384;

// "1080x1920": the window's width and height in screen coordinates.
std::optional<std::pair<int32_t, int32_t>> parseWindowSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    int32_t width = 0, height = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [widthEnd, widthError] = std::from_chars(begin, begin + x, width);
    const auto [heightEnd, heightError] = std::from_chars(begin + x + 1, end, height);
    if (widthError != std::errc() || widthEnd != begin + x || heightError != std::errc() ||
        heightEnd != end || width < 1 || height < 1 || width > kLargestWindowSide ||
        height > kLargestWindowSide)
        return std::nullopt;
    return std::make_pair(width, height);
}

CLI::Validator windowSize() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (parseWindowSize(text))
                return std::string();
            return "expected WIDTHxHEIGHT, each from 1 to " + std::to_string(kLargestWindowSide) +
                   " (1080x1920), found \"" + text + "\"";
        },
        "WxH");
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

// The script's clock: --clock, else now; false (said on stderr) when --clock is not a time.
bool installScriptClock(const Options& options, ManualClock*& clock) {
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
    clock = made.get();
    setProcessClock(std::move(made));
    return true;
}

// A scenario script, headless (window null) or shown in the window, whose renderer then takes
// the script's screenshots. Both run the same frames, so they play alike.
int runScript(const Options& options, ContentLibrary& content, int32_t firstScene,
              DesktopFrontEnd* window, const std::filesystem::path& outputFolder = {}) {
    ManualClock* clock = nullptr;
    if (!installScriptClock(options, clock))
        return 2;

    Script script;
    if (!options.script.empty())
        script = loadScript(options.script);

    PreferenceStore prefs(storePathOf(options));
    Application app(prefs, content, firstScene, [window](Engine& engine) {
        installPlatformModules(engine, nullptr);
        if (window)
            window->installOn(engine);
    });
    HeadlessDriver driver(app, prefs, *clock);
    DriverOptions driverOptions;
    driverOptions.extraFrames = options.frames.value_or(options.script.empty() ? 60 : 0);
    if (!options.dumpPrefs.empty())
        driverOptions.dumpPrefsFile = options.dumpPrefs;
    if (!options.dumpTree.empty())
        driverOptions.dumpTreeFile = options.dumpTree;
    if (window)
        driverOptions.frameRunner = [window](Engine& engine, float dt) {
            return window->step(engine, dt, EventUse::CloseOnly);
        };
    driverOptions.outputFolder = outputFolder;
    return driver.run(script, driverOptions);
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
int runDemo(const Options& options, ContentLibrary& content, int32_t firstScene,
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

    Options demo = options;
    demo.script = script.string();
    demo.prefs = (folder / "prefs.sqlite").string();
    if (demo.clock.empty())
        demo.clock = "2026-12-30T08:00:00Z";
    if (!options.seed)
        seedProcessRandom(kDemoSeed);
    const int result = runScript(demo, content, firstScene, &window, folder);
    int32_t written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed))
        written += entry.path().extension() == ".png" ? 1 : 0;
    std::cerr << "twinplay: demo " << (result == 0 ? "done" : "stopped") << ", " << written
              << " pictures in " << folder.string() << "/\n";
    return result;
}

// The options that only mean something to a script's run, by name, when given.
std::vector<std::string> scriptOnlyOptions(const Options& options) {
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

int runDesktop(const Options& options, ContentLibrary& content, int32_t firstScene) {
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
        return runScript(options, content, firstScene, frontEnd.get());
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
    cli.add_option("--script", options.script,
                   "a scenario script to run (headless, or shown in the window)")
        ->check(CLI::ExistingFile);
    cli.add_option("--seed", options.seed, "seed of the random generator")
        ->check(plainDecimal<uint64_t>());
    cli.add_option("--prefs", options.prefs, "the preference store file");
    cli.add_option("--lang", options.lang, "system language code (ko, ja, zh-Hans, en...)");
    cli.add_option("--clock", options.clock,
                   "start the clock at this ISO 8601 time (headless or with --script)");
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
    cli.add_option("--size", options.size, "the window's size, WIDTHxHEIGHT (default 540x960)")
        ->check(windowSize());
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
        if (!options.screenshot.empty() || !options.size.empty()) {
            std::cerr << "twinplay: " << (options.size.empty() ? "--screenshot" : "--size")
                      << " needs a window (leave out --headless)\n";
            return 2;
        }
        return runScript(options, content, firstScene, nullptr);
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
