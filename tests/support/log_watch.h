// Log lines in tests: a test fails on an error line it did not expect; a CapturedLog takes the
// lines a test provokes on purpose.
#pragma once

#include <platform/log/log.h>

#include <string>
#include <string_view>
#include <vector>

namespace tp::test_support {

// While one lives, every log line comes to it instead of stderr, and error lines do not fail
// the test.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // The messages of the error lines, in order.
    const std::vector<std::string>& errors() const { return errors_; }
    // Every line as stderr would have shown it ("error: ..." and so on), one a line.
    std::string text() const { return text_; }
    // The text so far; the lines after it start afresh.
    std::string takeText();

    // The innermost one alive, or nullptr.
    static CapturedLog* current();
    void take(LogLevel level, std::string_view message);

private:
    std::vector<std::string> errors_;
    std::string text_;
    CapturedLog* outer_;
};

// Sends the engine's log through the watch; the test main calls it once.
void watchLogErrors();

} // namespace tp::test_support
