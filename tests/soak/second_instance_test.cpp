// Two programs on one store: the second is refused by name, and no save of the first is lost.
#include "child_process.h"

#include <platform/prefs/preference_store.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <thread>

namespace tp::soak {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "tp-second-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    fs::path sub(const std::string& name) const {
        fs::create_directories(path_ / name);
        return path_ / name;
    }

private:
    fs::path path_;
};

std::vector<std::string> headlessRun(const fs::path& store) {
    return {TWINPLAY_PROGRAM, "battle", "--headless", "--prefs", store.string(), "--frames", "5"};
}

TEST(SecondInstance, IsRefusedNamingTheProcessThatHoldsTheStore) {
    const Folder folder;
    const fs::path store = folder.sub("data") / "prefs.sqlite";
    // The writer holds the store from its first flush on, and says when it has made it.
    const fs::path writerFolder = folder.sub("writer");
    ChildProcess writer({TP_PREFS_CRASH_WRITER, store.string()}, writerFolder);
    ASSERT_TRUE(writer.started());
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    const auto saidSomething = [&] {
        std::error_code notYet;
        return fs::file_size(writerFolder / "stdout.txt", notYet) > 0 && !notYet;
    };
    while (!saidSomething() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(saidSomething()) << "the writer never flushed";

    ChildProcess second(headlessRun(store), folder.sub("second"));
    const Ending refused = second.waitUntil(std::chrono::steady_clock::now() + 120s);
    EXPECT_EQ(refused.exitCode, 2) << refused.standardError;
    EXPECT_THAT(refused.standardError, HasSubstr(store.string()));
    EXPECT_THAT(refused.standardError,
                HasSubstr("in use by process " + std::to_string(writer.pid())));

    // A run on a store of its own is not held up.
    ChildProcess other(headlessRun(folder.sub("other") / "prefs.sqlite"), folder.sub("other"));
    const Ending played = other.waitUntil(std::chrono::steady_clock::now() + 120s);
    EXPECT_EQ(played.exitCode, 0) << played.standardError;

    writer.killNow();
    const PreferenceStore kept(store);
    EXPECT_GT(kept.getInt("frame"), 0);
    EXPECT_EQ(kept.getInt("k0"), kept.getInt("frame"));
}

} // namespace
} // namespace tp::soak
