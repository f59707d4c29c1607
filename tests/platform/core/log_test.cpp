// The log's sink: every line reaches it with its level, and an empty sink goes back to stderr.

#include <platform/core/log.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tp {
namespace {

TEST(LogTest, EveryLineReachesTheSinkWithItsLevelUntilTheSinkIsReplaced) {
    std::vector<std::pair<LogLevel, std::string>> seen;
    LogSink previous = setLogSink([&](LogLevel level, std::string_view message) {
        seen.emplace_back(level, std::string(message));
    });
    logError("e");
    logWarning("w");
    logInfo("i");
    setLogSink(std::move(previous));
    logInfo("after"); // to the test's own watch, not to `seen`
    EXPECT_EQ(seen, (std::vector<std::pair<LogLevel, std::string>>{
                        {LogLevel::Error, "e"}, {LogLevel::Warning, "w"}, {LogLevel::Info, "i"}}));
}

TEST(LogTest, AnEmptySinkWritesToStderrWithTheLevelBeforeTheMessage) {
    LogSink previous = setLogSink(nullptr);
    ::testing::internal::CaptureStderr();
    logError("broken");
    logWarning("odd");
    logInfo("plain");
    const std::string err = ::testing::internal::GetCapturedStderr();
    setLogSink(std::move(previous));
    EXPECT_EQ(err, "error: broken\nwarning: odd\nplain\n");
}

} // namespace
} // namespace tp
