// twinplay_soak: seeded, time-bounded runs of the games that look for lost saves and crashes.
//   kill:    a long random-input script, killed with SIGKILL at a random moment; the store must
//            hold the last step it flushed, ungarbled, and the game must play on from it
//   session: a random-input script played to its end with no crash and no sanitizer report
//   content: a copy of the content with one file broken must load or be refused, never crash
// Every run prints a line; a failed run's folder (script, output, store, content) is kept
// with a replay command.
#include "child_process.h"
#include "content_mutation.h"
#include "random_script.h"

#include <platform/prefs/preference_store.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tp::soak {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Cycles through six pairings of run kind and game until the time is up, giving each run its own
// seed and folder. A run prepares its script or content, starts the game as a child process and
// judges how it ended, what it said and, after a kill, what its store holds. The resulting Verdict
// goes to soak, which prints it, deletes the folder of a good run and keeps that of a failed one
// with a replay script. The exit code is 0 with no failures, 1 with some, and 2 when the soak
// could not do its work.
constexpr const char* kClock = "2026-12-30T08:00:00Z";
// The kill comes at most 1.5 s after the start, so a long script makes it likely to land in the
// middle of play; a script that finishes earlier is judged by its ending instead.
constexpr int32_t kKillScriptSteps = 3000;
constexpr int32_t kSessionSteps = 120;
// The limit for launches that must end by themselves. The first launch of a kill run has its own
// random, much shorter one.
constexpr auto kRunLimit = 150s;

struct Options {
    std::string program;
    fs::path content;
    fs::path work;
    int64_t seconds = 60;
    uint64_t seed = 1;
};

// soak fills in everything but command, which the run function sets before it starts the game. A
// command still empty after a failure means the run never got that far.
struct Run {
    int32_t number = 0;
    std::string kind; // "kill", "session", "content"
    std::string game;
    uint64_t seed = 0;
    fs::path folder;
    std::vector<std::string> command; // the run of the game, for the replay
};

// The detail is printed for good runs as well, and for a failed one it also goes into the replay
// script.
struct Verdict {
    bool ok = true;
    std::string detail;
};

Verdict failed(std::string why) {
    return {false, std::move(why)};
}

// Reports of the sanitizers, and of the C++ runtime giving up.
std::optional<std::string> crashReport(const std::string& standardError) {
    // The text has to be searched because the exit code may not tell: the undefined behaviour
    // sanitizer prints "runtime error:" and by default lets the program go on.
    for (const char* marker : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                               "runtime error:", "terminate called"}) {
        if (standardError.find(marker) != std::string::npos) {
            return std::string(marker);
        }
    }
    return std::nullopt;
}

// Rests on the exact wording of the game's message, so the two must change together.
bool quitByItsBackKey(const Ending& ending) {
    return ending.standardError.find("the application has quit (use restart)") != std::string::npos;
}

// What every run demands of a game that ended by itself.
std::optional<std::string> badEnding(const Ending& ending, std::initializer_list<int32_t> codes) {
    // The order gives the most telling reason: a program that never started has only default
    // values to look at, and a sanitizer's report explains the signal or exit code that follows
    // it.
    if (!ending.started) {
        return "the program did not start";
    }
    if (ending.timedOut) {
        return "still running after " + std::to_string(kRunLimit.count()) + " s";
    }
    if (auto report = crashReport(ending.standardError)) {
        return "the run reported \"" + *report + "\"";
    }
    if (ending.signal != 0) {
        return "ended by signal " + std::to_string(ending.signal);
    }
    for (const int32_t code : codes) {
        if (ending.exitCode == code) {
            return std::nullopt;
        }
    }
    // A random back key on the first page quits the game; the script's next line says so.
    if (ending.exitCode == 1 && quitByItsBackKey(ending)) {
        return std::nullopt;
    }
    return "exit code " + std::to_string(ending.exitCode);
}

// The part of the command that all runs share; callers append --script or --frames. The store path
// depends only on the run's folder, so a second command built for the same run opens the same
// store.
std::vector<std::string> gameCommand(const Options& options, const Run& run,
                                     const fs::path& content) {
    return {options.program,
            run.game,
            "--headless",
            "--prefs",
            (run.folder / "prefs.sqlite").string(),
            "--content",
            content.string(),
            "--seed",
            std::to_string(run.seed % 1000000),
            "--clock",
            kClock};
}

void writeText(const fs::path& file, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a child process reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The last step whose flush the game reported, by the whole beacon of the highest step.
int32_t lastBeacon(const fs::path& folder) {
    // Stays 0 when neither beacon is whole. If the kill cut the odd beacon while step 7 was being
    // written, the even one still says 6, and 6 is the result.
    int32_t last = 0;
    for (const int32_t parity : {0, 1}) {
        std::ifstream in(folder / beaconName(parity), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, a missing or cut file gives a discarded value, which is not
        // an object and is passed over below.
        const nlohmann::json dump = nlohmann::json::parse(text.str(), nullptr, false);
        if (dump.is_object() && dump.contains("soakStep")) { // else cut by the kill
            last = std::max(last, dump["soakStep"].value("value", 0));
        }
    }
    return last;
}

// Opens the store as the next run of the game would, catching what it says.
Verdict checkStoreAfterKill(const fs::path& store, int32_t lastFlushedStep) {
    std::ostringstream said;
    // Whatever is written to std::cerr while the store opens and closes lands in said. The old
    // buffer must be put back on both ways out, because std::cerr would otherwise keep pointing
    // into a stream that is gone when this function returns.
    std::streambuf* const stderrBuffer = std::cerr.rdbuf(said.rdbuf());
    int32_t step = 0;
    std::string mark;
    bool cleared = false;
    try {
        const PreferenceStore reopened(store);
        step = reopened.getInt("soakStep");
        mark = reopened.getString("soakMark");
        // The battle game wipes the store when its tutorial starts again, and sets it up anew
        // in the same frame: the marks go, the game's keys are there.
        cleared = !reopened.hasKey("soakStep") && !reopened.hasKey("soakMark") &&
                  !reopened.entries().empty();
    } catch (const std::exception& e) {
        std::cerr.rdbuf(stderrBuffer);
        return failed(std::string("the store cannot be opened: ") + e.what());
    }
    std::cerr.rdbuf(stderrBuffer);
    // Any message counts as a failure, even when the store opened and its values could be read.
    if (!said.str().empty()) {
        return failed("opening the store said: " + said.str());
    }
    if (cleared) {
        return {true, "the game cleared the store after step " + std::to_string(lastFlushedStep)};
    }
    // The store may be ahead of the beacon, since the kill can fall between the flush and the
    // dump: with beacon 6, a store at 7 passes and one at 5 has lost a save.
    if (step < lastFlushedStep) {
        return failed("the store is at step " + std::to_string(step) + ", but step " +
                      std::to_string(lastFlushedStep) + " had been saved before the kill");
    }
    // The script sets step and mark in the same frame, so they must belong together. Step 0 means
    // that no step was stored yet, and there is no mark to compare.
    if (step > 0 && mark != markOf(step)) {
        return failed("step " + std::to_string(step) + " is stored with the mark \"" + mark + "\"");
    }
    return {true, "store at step " + std::to_string(step) + ", beacon " +
                      std::to_string(lastFlushedStep)};
}

// Plays until a random moment, checks the store while no game is running, then launches the game
// on it again. The check has to come before the second launch, which may write to the store and
// hide what the kill left behind.
Verdict killRun(const Options& options, Run& run, std::mt19937_64& random) {
    writeText(run.folder / "script.txt",
              randomScript(random, kKillScriptSteps, run.folder.string()));
    run.command = gameCommand(options, run, options.content);
    run.command.insert(run.command.end(), {"--script", (run.folder / "script.txt").string()});
    const auto killAfter =
        std::chrono::milliseconds(std::uniform_int_distribution<int32_t>(5, 1500)(random));
    ChildProcess game(run.command, run.folder);
    Ending ending = game.waitUntil(Clock::now() + killAfter);
    std::string when = "killed after " + std::to_string(killAfter.count()) + " ms";
    // Here the deadline is the kill itself, so timedOut is the expected ending. badEnding would
    // reject it and is asked only when the game ended first.
    if (!ending.timedOut) {
        if (auto bad = badEnding(ending, {0})) {
            return failed(*bad);
        }
        when = quitByItsBackKey(ending) ? "quit by its back key before the kill"
                                        : "ended before the kill";
    }
    // A killed game has not been through badEnding, so its output is searched for reports here.
    if (auto report = crashReport(ending.standardError)) {
        return failed("the run reported \"" + *report + "\"");
    }
    Verdict verdict = checkStoreAfterKill(run.folder / "prefs.sqlite", lastBeacon(run.folder));
    if (!verdict.ok) {
        return failed(when + "; " + verdict.detail);
    }
    // The next launch plays on from the killed store.
    std::vector<std::string> next = gameCommand(options, run, options.content);
    next.insert(next.end(), {"--frames", "30"});
    // This launch writes its output over the files of the first one, whose error text has already
    // been read into ending.
    ChildProcess again(next, run.folder);
    const Ending after = again.waitUntil(Clock::now() + kRunLimit);
    if (auto bad = badEnding(after, {0})) {
        return failed("the launch after the kill: " + *bad);
    }
    if (after.standardError.find("prefs:") != std::string::npos) {
        return failed("the launch after the kill said: " + after.standardError);
    }
    return {true, when + "; " + verdict.detail};
}

// The empty beacon folder leaves marks and dumps out of the script: this run judges only how the
// game ended, not what it stored.
Verdict sessionRun(const Options& options, Run& run, std::mt19937_64& random) {
    writeText(run.folder / "script.txt", randomScript(random, kSessionSteps, ""));
    run.command = gameCommand(options, run, options.content);
    run.command.insert(run.command.end(), {"--script", (run.folder / "script.txt").string()});
    const auto start = Clock::now();
    ChildProcess game(run.command, run.folder);
    const Ending ending = game.waitUntil(start + kRunLimit);
    if (auto bad = badEnding(ending, {0})) {
        return failed(*bad);
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    return {true,
            std::to_string(kSessionSteps) + " steps in " + std::to_string(took.count()) + " ms"};
}

Verdict contentRun(const Options& options, Run& run, std::mt19937_64& random) {
    const fs::path content = run.folder / "content";
    const Mutation mutation = mutateContentCopy(options.content, content, random);
    // The game reads the damaged copy in the run's folder; options.content stays whole for the
    // other runs.
    run.command = gameCommand(options, run, content);
    run.command.insert(run.command.end(), {"--frames", "30"});
    ChildProcess game(run.command, run.folder);
    const Ending ending = game.waitUntil(Clock::now() + kRunLimit);
    const std::string changed = mutation.file + ": " + mutation.what;
    // Playing on (0) and refusing the content (2) are both accepted; a refusal must also pass the
    // check of its message below.
    if (auto bad = badEnding(ending, {0, 2})) {
        return failed(changed + "; " + *bad);
    }
    if (ending.exitCode == 2) {
        // Refused: one line that says why, as every content fault does.
        const std::string& said = ending.standardError;
        // The first newline must be the last character: "twinplay: x" and a newline make 12
        // characters with the newline at 11. Without any newline, npos + 1 wraps to 0, which
        // cannot equal the size of a text that has the prefix.
        if (!said.starts_with("twinplay: ") || said.find('\n') + 1 != said.size()) {
            return failed(changed + "; refused, but said: " + said);
        }
        // Failed verdicts return before this point, so their broken copy stays in the folder for
        // the replay.
        fs::remove_all(content);
        return {true, changed + "; refused: " + said.substr(0, said.size() - 1)};
    }
    fs::remove_all(content);
    return {true, changed + "; played"};
}

// A report line stays text: a broken content file's bytes come back in the game's messages.
std::string printable(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Newlines are escaped too, as \x0a, which keeps a verdict on one line. The replay script
        // relies on that, since it puts the detail in a shell comment.
        if (byte >= 0x20 && byte < 0x7f) {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
    }
    return shown;
}

// Puts each word in single quotes, so that the shell keeps spaces and $ in a path as they are.
std::string quoted(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "'" : " '") + word + "'";
    }
    return text;
}

int soak(const Options& options) {
    // Empties the work folder, including failed runs kept there by an earlier soak.
    fs::remove_all(options.work);
    fs::create_directories(options.work);
    std::cout << "soak: seed " << options.seed << ", " << options.seconds << " s, "
              << options.program << "\n";
    const auto end = Clock::now() + std::chrono::seconds(options.seconds);
    struct Kind {
        const char* name;
        const char* game;
        Verdict (*run)(const Options&, Run&, std::mt19937_64&);
    };
    // The order decides what a short soak covers: the first six runs take one entry each, and run
    // 7 starts over with killing the battle game.
    const std::vector<Kind> kinds = {
        {"kill", "battle", killRun},       {"kill", "jumping", killRun},
        {"session", "battle", sessionRun}, {"session", "jumping", sessionRun},
        {"content", "battle", contentRun}, {"content", "jumping", contentRun},
    };
    int32_t runs = 0;
    int32_t failures = 0;
    // Hands out one seed per run, so the seed of run n depends only on the soak's seed and n, not
    // on how many numbers earlier runs drew.
    std::mt19937_64 seeds(options.seed);
    // The time is checked only between runs, so the last run may go on past the end.
    while (Clock::now() < end) {
        const Kind& kind = kinds[static_cast<size_t>(runs) % kinds.size()];
        Run run;
        run.number = ++runs;
        run.kind = kind.name;
        run.game = kind.game;
        run.seed = seeds();
        run.folder = options.work / ("run-" + std::to_string(run.number));
        fs::create_directories(run.folder);
        std::mt19937_64 random(run.seed);
        Verdict verdict;
        try {
            verdict = kind.run(options, run, random);
        } catch (const std::exception& e) {
            // A file system error, for example, fails this one run, and the soak goes on with the
            // next.
            verdict = failed(std::string("the soak itself failed: ") + e.what());
        }
        std::cout << "soak: run " << run.number << " " << run.kind << " " << run.game << " seed "
                  << run.seed << ": " << (verdict.ok ? "ok" : "FAILED") << " ("
                  << printable(verdict.detail) << ")\n";
        if (verdict.ok) {
            fs::remove_all(run.folder);
            continue;
        }
        ++failures;
        // Without a command or a program file the next runs would hardly fare better, so the soak
        // stops here instead of filling the folder with failures.
        if (run.command.empty() || !fs::exists(run.command.front())) {
            std::cout << "soak: cannot run " << options.program << "\n";
            return 2;
        }
        // The script repeats run.command in the run's folder, on the store as the run left it. For
        // a kill run that is the first launch, without the kill.
        writeText(run.folder / "replay.sh", "#!/bin/sh\n# " + printable(verdict.detail) + "\ncd '" +
                                                run.folder.string() + "' && " +
                                                quoted(run.command) + "\n");
        fs::permissions(run.folder / "replay.sh", fs::perms::owner_exec, fs::perm_options::add);
        std::cout << "soak:   kept in " << run.folder.string() << "; replay with "
                  << (run.folder / "replay.sh").string() << "\n";
    }
    std::cout << "soak: " << runs << " runs, " << failures << " failed\n";
    return failures == 0 ? 0 : 1;
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int n = 1; n + 1 < argc; n += 2) {
        const std::string name = argv[n];
        const std::string value = argv[n + 1];
        if (name == "--program") {
            options.program = value;
        } else if (name == "--content") {
            options.content = value;
        } else if (name == "--work") {
            options.work = value;
        } else if (name == "--seconds") {
            options.seconds = std::stoll(value);
        } else if (name == "--seed") {
            options.seed = std::stoull(value);
        } else {
            return std::nullopt;
        }
    }
    // Names and values come in pairs after the program's name, so argc must be odd. A lone --seed
    // gives argc 2, which the loop never looks at and this check refuses.
    if (argc % 2 == 0 || options.program.empty() || options.content.empty() ||
        options.work.empty()) {
        return std::nullopt;
    }
    // The games run in folders of their own.
    options.program = fs::absolute(options.program).string();
    options.content = fs::absolute(options.content);
    // Script and store paths are built from this folder and passed to games that run inside it,
    // where a relative path would lead elsewhere.
    options.work = fs::absolute(options.work);
    return options;
}

} // namespace
} // namespace tp::soak

int main(int argc, char** argv) {
    const auto options = tp::soak::parse(argc, argv);
    if (!options) {
        std::cerr << "usage: twinplay_soak --program TWINPLAY --content FOLDER --work FOLDER "
                     "[--seconds N] [--seed N]\n";
        return 2;
    }
    // Catches what happens outside the single runs, such as a work folder that cannot be created.
    try {
        return tp::soak::soak(*options);
    } catch (const std::exception& e) {
        std::cerr << "twinplay_soak: " << e.what() << "\n";
        return 2;
    }
}
