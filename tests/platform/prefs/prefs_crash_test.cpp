// The preference store under test when its process is killed: the last flush stays whole.
#include "prefs_test_files.h"

#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <tests/support/log_watch.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tp {
namespace {

using testing_prefs::movedAsideNames;
using testing_prefs::TempDir;
using namespace std::chrono_literals;

struct Writer {
    pid_t pid = -1;
    int output = -1; // the read end of its standard output
};

// The command line a program of this build starts with: empty, or a cross build's emulator.
const std::vector<std::string> kEmulator = {TWINPLAY_EMULATOR};

Writer startWriter(const std::filesystem::path& file) {
    std::vector<std::string> words = kEmulator;
    words.push_back(TP_PREFS_CRASH_WRITER);
    words.push_back(file.string());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    Writer writer;
    if (posix_spawnp(&writer.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        writer.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    writer.output = pipeEnds[0];
    return writer;
}

// The first frame the writer flushed in this run; 0 if it said nothing.
int32_t firstFlushedFrame(int output) {
    std::string line;
    char c = 0;
    while (read(output, &c, 1) == 1 && c != '\n') {
        line += c;
    }
    return line.empty() ? 0 : std::stoi(line);
}

TEST(PreferenceStoreCrash, KillNineLeavesTheLastFlushWhole) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    int32_t previousFrame = 0;
    for (const auto killDelay : {0ms, 3ms, 17ms, 60ms, 150ms}) {
        SCOPED_TRACE("kill after " + std::to_string(killDelay.count()) + " ms");
        const Writer started = startWriter(file);
        const pid_t writer = started.pid;
        ASSERT_GT(writer, 0) << "cannot start " << TP_PREFS_CRASH_WRITER;

        // Wait for this run's own frames, so the kill lands in the middle of writing.
        EXPECT_GT(firstFlushedFrame(started.output), previousFrame);
        close(started.output);
        std::this_thread::sleep_for(killDelay);
        ASSERT_EQ(kill(writer, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, status " << status;

        test_support::CapturedLog log;
        const PreferenceStore reopened(file);
        EXPECT_EQ(log.takeText(), "");
        EXPECT_TRUE(movedAsideNames(dir.path()).empty());
        const int32_t frame = reopened.getInt("frame");
        EXPECT_GT(frame, previousFrame);
        for (int32_t n = 0; n < 20; ++n) {
            EXPECT_EQ(reopened.getInt("k" + std::to_string(n), -1), frame) << "k" << n;
        }
        EXPECT_EQ(reopened.entries().size(), 21u);
        previousFrame = frame;
    }
}

} // namespace
} // namespace tp
