#include <app/platform_modules.h>
#include <app/twinplay_main.h>
#include <platform/content/content_error.h>
#include <platform/content/content_library.h>
#include <platform/core/application.h>
#include <platform/headless/driver.h>
#include <platform/maths/random.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/system_language.h>
#include <platform/time/clock.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#ifndef TWINPLAY_CONTENT_DIR
#define TWINPLAY_CONTENT_DIR "content"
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
    std::string content = TWINPLAY_CONTENT_DIR;
};

std::filesystem::path defaultPrefsPath() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "twinplay" / "prefs.sqlite";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "twinplay" / "prefs.sqlite";
    return "twinplay-prefs.sqlite";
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

    PreferenceStore prefs(options.prefs.empty() ? defaultPrefsPath()
                                                : std::filesystem::path(options.prefs));
    Application app(prefs, content, firstScene, installPlatformModules);
    HeadlessDriver driver(app, prefs, manualClock);
    DriverOptions driverOptions;
    driverOptions.extraFrames = options.frames.value_or(options.script.empty() ? 60 : 0);
    if (!options.dumpPrefs.empty())
        driverOptions.dumpPrefsFile = options.dumpPrefs;
    if (!options.dumpTree.empty())
        driverOptions.dumpTreeFile = options.dumpTree;
    return driver.run(script, driverOptions);
}

} // namespace

int runTwinplay(int argc, char** argv, const std::function<void()>& registerComponents) {
    Options options;
    CLI::App cli("twinplay: two casual 3D games on one engine", "twinplay");
    cli.add_option("game", options.game, "the game to play: battle or jumping");
    cli.add_flag("--headless", options.headless, "run without a window");
    cli.add_option("--script", options.script, "a scenario script to run (headless)")
        ->check(CLI::ExistingFile);
    cli.add_option("--seed", options.seed, "seed of the random generator");
    cli.add_option("--prefs", options.prefs, "the preference store file");
    cli.add_option("--lang", options.lang, "system language code (ko, ja, zh-Hans, en...)");
    cli.add_option("--clock", options.clock, "start the clock at this ISO 8601 time (headless)");
    cli.add_option("--frames", options.frames, "frames to run (after the script)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--dump-prefs", options.dumpPrefs, "write the store as JSON at the end");
    cli.add_option("--dump-tree", options.dumpTree,
                   "write the object tree as JSON lines at the end");
    cli.add_option("--content", options.content, "the content folder")
        ->check(CLI::ExistingDirectory);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "twinplay: " << e.what() << "\n(see twinplay --help)\n";
        return 2;
    }

    if (options.seed)
        seedProcessRandom(*options.seed);
    if (!options.lang.empty())
        setSystemLanguageCode(options.lang);
    registerPlatformModules();
    registerComponents();

    try {
        ContentLibrary content(options.content);
        const int32_t firstScene = sceneIndexOf(content, options.game);
        if (firstScene < 0) {
            std::cerr << "twinplay: no game named \"" << options.game << "\" in "
                      << (content.root() / "scenes.json").string() << '\n';
            return 2;
        }
        if (!options.headless) {
            std::cerr << "twinplay: the desktop window is not built yet; running " << options.game
                      << " headless instead (see --help)\n";
        }
        return runHeadless(options, content, firstScene);
    } catch (const ContentError& e) {
        std::cerr << "twinplay: broken content: " << e.what() << '\n';
        return 2;
    } catch (const ScriptError& e) {
        std::cerr << "twinplay: " << e.what() << '\n';
        return 2;
    }
}

} // namespace tp
