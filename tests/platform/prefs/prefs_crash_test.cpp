#include "prefs_test_files.h"

#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace tp {
namespace {

using testing_prefs::movedAsideNames;
using testing_prefs::TempDir;
using namespace std::chrono_literals;

pid_t startWriter(const std::filesystem::path& file) {
    std::string program = TP_PREFS_CRASH_WRITER;
    std::string argument = file.string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return -1;
    }
    return pid;
}

// The frame the writer has committed, read through a second store as a game restart would.
int32_t committedFrame(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) {
        return 0; // opening now would race the writer to create it
    }
    return PreferenceStore(file).getInt("frame");
}

TEST(PreferenceStoreCrash, KillNineLeavesTheLastFlushWhole) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    int32_t previousFrame = 0;
    for (const auto killDelay : {0ms, 3ms, 17ms, 60ms, 150ms}) {
        SCOPED_TRACE("kill after " + std::to_string(killDelay.count()) + " ms");
        const pid_t writer = startWriter(file);
        ASSERT_GT(writer, 0) << "cannot start " << TP_PREFS_CRASH_WRITER;

        // Wait for this run's own frames, so the kill lands in the middle of writing.
        const auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (committedFrame(file) <= previousFrame && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(2ms);
        }
        std::this_thread::sleep_for(killDelay);
        ASSERT_EQ(kill(writer, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, status " << status;

        ::testing::internal::CaptureStderr();
        const PreferenceStore reopened(file);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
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
