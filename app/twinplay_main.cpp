// The command line read and checked, the content found, and the headless or windowed run chosen.
#include <app/desktop_run.h>
#include <app/platform_modules.h>
#include <app/run_options.h>
#include <app/script_run.h>
#include <app/twinplay_main.h>
#include <app/version.h>
#include <platform/content/content_error.h>
#include <platform/content/content_library.h>
#include <platform/content/content_search.h>
#include <platform/headless/script.h>
#include <platform/maths/random.h>
#include <platform/prefs/preference_store.h>
#include <platform/prefs/store_files.h>
#include <platform/services/app_settings.h>
#include <platform/services/system_language.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <limits>
#include <sstream>

#ifndef TWINPLAY_CONTENT_BESIDE_PROGRAM
// A build may define its own path. contentSearch joins it to the running program's folder, so with
// the default a program in /usr/bin looks in /usr/bin/../share/twinplay.
#define TWINPLAY_CONTENT_BESIDE_PROGRAM "../share/twinplay"
#endif

namespace tp {

namespace {

// CLI11 reads numbers with strtoull/strtoll in base 0: "-1" and values past the top wrap to
// another seed, "010" is octal and "0x10" hex. Only plain decimal text that fits is taken.
template <class T>
CLI::Validator plainDecimal(T lowest = std::numeric_limits<T>::min()) {
    // CLI11 takes an empty string from a validator as acceptance and any other text as the error
    // to report.
    return CLI::Validator(
        [lowest](std::string& text) -> std::string {
            T value{};
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // The sign is skipped so that the leading zero is found in "-05" as well as in "010".
            // The length test lets a lone "0" through, and it runs before the index, so
            // text[signLength] stays within the text. "0x10" fails earlier, as parsing stops at
            // the "x", and "-1" fails for an unsigned T because from_chars takes no minus there.
            const size_t signLength = text.starts_with('-') ? 1 : 0;
            if (error != std::errc() || stop != end || value < lowest ||
                (text.size() > signLength + 1 && text[signLength] == '0'))
                return "expected a plain decimal number from " + std::to_string(lowest) + " to " +
                       std::to_string(std::numeric_limits<T>::max()) + ", found \"" + text + "\"";
            return std::string();
        },
        "DECIMAL");
}

CLI::Validator windowSize() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // This is the same parser runDesktop uses later, so a size accepted here cannot be
            // dropped there in favour of the default size.
            if (parseWindowSize(text))
                return std::string();
            return "expected WIDTHxHEIGHT, each from 1 to " + std::to_string(kLargestWindowSide) +
                   " (1080x1920), found \"" + text + "\"";
        },
        "WxH");
}

// value points into the RunOptions the list was made from, so a list must not outlive those
// options. The address also tells faultInPathOptions which option it is looking at.
struct PathOption {
    const char* name;
    const std::string* value;
};

// The options that name a file to write or the store, as given ("" when not given).
std::vector<PathOption> pathOptions(const RunOptions& options) {
    // These names must match the ones given to add_option, because faultInPathOptions looks them
    // up with cli.count, and CLI11 throws for a name it does not know.
    return {{"--prefs", &options.prefs},
            {"--dump-prefs", &options.dumpPrefs},
            {"--dump-tree", &options.dumpTree},
            {"--screenshot", &options.screenshot}};
}

// An empty path would read as an option not given (the default store, no dump); a dump or a
// screenshot over the store would destroy the saves. Empty when the paths are sound.
std::string faultInPathOptions(const CLI::App& cli, const RunOptions& options) {
    // The path is resolved even when --prefs is not given, so a dump aimed at the default store is
    // caught too.
    const std::filesystem::path store = storePathOf(options);
    for (const PathOption& option : pathOptions(options)) {
        const std::string& value = *option.value;
        // An option that is absent and one given as "" both leave an empty string; only the count
        // tells them apart.
        if (cli.count(option.name) > 0 && value.empty())
            return std::string(option.name) + ": expected a file, found an empty path";
        // Addresses are compared, not texts: --prefs is the one option that may name the store,
        // while --dump-prefs with the same text must be refused.
        if (option.value != &options.prefs && !value.empty() && isStoreFile(value, store))
            return std::string(option.name) + ": \"" + value + "\" is the store's own file (" +
                   store.string() + "); writing it would destroy the saves";
    }
    return std::string();
}

// Gives the position in the build list, which the runs take as firstScene, or -1 when no scene has
// the name. The match is exact, including case, and the first of two equal names wins.
int32_t sceneIndexOf(const ContentLibrary& content, const std::string& game) {
    const auto& list = content.buildList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == game)
            return static_cast<int32_t>(i);
    return -1;
}

std::vector<std::filesystem::path> contentSearch(const char* argv0) {
    const std::filesystem::path programFolder = runningProgramFolder(argv0);
    // An unknown program folder is passed on empty. Joined to the suffix it would become the
    // relative "../share/twinplay", which would be looked up from the working directory.
    return contentSearchFolders(
        programFolder.empty() ? programFolder : programFolder / TWINPLAY_CONTENT_BESIDE_PROGRAM,
        "twinplay", DataFolderEnvironment::fromProcess());
}

// The content folder --content names, else the first of the search that holds content; throws
// std::runtime_error naming every place it looked.
std::filesystem::path contentFolder(const RunOptions& options, const char* argv0) {
    // A folder that was named is used as it is, with no fallback to the search, so a mistake there
    // shows up as an error about that folder and not as a run on other content.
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

// This text goes into the help, so a failure to find or read the content becomes part of the text.
// If it threw, --help would fail just when the user needs to learn about --content.
std::string gamesListed(const RunOptions& options, const char* argv0) {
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
    RunOptions options;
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
    // The lowest value is given as 0 because the validator's default for int32_t would let
    // negative counts through.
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
    // argc may be 0, in which case argv[0] is not a program name to search from.
    const char* argv0 = argc > 0 ? argv[0] : nullptr;
    // The footer is a callable, so the content is searched and read when the help is printed and
    // not on an ordinary start. It holds options by reference and so sees a --content already
    // stored by then; options must therefore outlive cli.
    cli.footer([&options, argv0] {
        return gamesListed(options, argv0) +
               "\n\nWithout --headless the game plays in a window; with no display it plays a "
               "short demo offscreen and writes screenshots.";
    });
    try {
        // In CLI11 the help and version requests are themselves kinds of ParseError, so their
        // handlers must come first. Otherwise --help would be reported as a bad option and end
        // with 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "twinplay: " << e.what() << "\n(see twinplay --help)\n";
        return 2;
    }

    // This has to wait for the parse, as it needs the final values and counts, and it must come
    // before a run opens the store or writes a dump.
    if (const std::string fault = faultInPathOptions(cli, options); !fault.empty()) {
        std::cerr << "twinplay: " << fault << "\n(see twinplay --help)\n";
        return 2;
    }
    // The test is for presence, so --seed 0 is a seed like any other. Without the option the
    // generator is left alone here, and runDemo may still seed it.
    if (options.seed)
        seedProcessRandom(*options.seed);
    if (!options.lang.empty())
        setSystemLanguageCode(options.lang);
    // Registration comes once per process and ahead of either run: the engine layer's types first,
    // then the games' types that the caller supplies.
    registerPlatformModules();
    registerComponents();

    // The handlers are tried in order, so the specific ones stay ahead of std::exception, whose
    // message carries no hint of the cause's kind. Exit code 1 does not come from here but from
    // the value a run returns.
    try {
        // A content folder without settings (tests) runs with none: services that need one
        // say so when they start.
        const std::filesystem::path folder = contentFolder(options, argv0);
        const std::filesystem::path settings = options.settings.empty()
                                                   ? defaultSettingsFile(folder)
                                                   : std::filesystem::path(options.settings);
        // CLI11 has already checked that a file named by --settings exists, so this test matters
        // for the default file. The settings are in place before a run starts any service.
        if (std::filesystem::exists(settings))
            setAppSettings(AppSettings::fromFile(settings));
        ContentLibrary content(folder);
        const int32_t firstScene = sceneIndexOf(content, options.game);
        if (firstScene < 0) {
            std::cerr << "twinplay: no game named \"" << options.game << "\" in "
                      << (content.root() / "scenes.json").string() << '\n';
            return 2;
        }
        // Option clashes are checked on each side: runDesktop refuses what needs a script or
        // headless run, and the test below refuses what needs a window.
        if (!options.headless)
            return runDesktop(options, content, firstScene);
        if (!options.screenshot.empty() || !options.size.empty()) {
            std::cerr << "twinplay: " << (options.size.empty() ? "--screenshot" : "--size")
                      << " needs a window (leave out --headless)\n";
            return 2;
        }
        // The window argument is left at its default, whose empty members mean headless. An empty
        // options.script is fine too and gives a run of plain frames.
        return runScript(options, content, firstScene);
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
