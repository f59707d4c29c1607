// The watch over log lines in tests: the sink, the captured lines and the check after each test.

#include <gtest/gtest.h>
#include <tests/support/log_watch.h>

#include <utility>

namespace tp::test_support {

namespace {

// Returned by reference so the constructor and destructor of CapturedLog can relink it; null while
// none is alive.
CapturedLog*& innermost() {
    static CapturedLog* current = nullptr;
    return current;
}

std::vector<std::string>& unexpectedErrors() {
    static std::vector<std::string> lines;
    return lines;
}

class UnexpectedErrorCheck final : public ::testing::EmptyTestEventListener {
    // Drops error lines logged outside a test, so they do not fail the next one.
    void OnTestStart(const ::testing::TestInfo&) override { unexpectedErrors().clear(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::string lines;
        for (const auto& line : unexpectedErrors())
            lines += "\n  error: " + line;
        unexpectedErrors().clear();
        if (!lines.empty())
            ADD_FAILURE() << "error lines the test did not expect (complete the fixture, or take "
                             "them with a CapturedLog):"
                          << lines;
    }
};

} // namespace

// Captures nest as a chain through outer_, so they must be destroyed in reverse order of creation.
CapturedLog::CapturedLog() : outer_(innermost()) {
    innermost() = this;
}

CapturedLog::~CapturedLog() {
    innermost() = outer_;
}

CapturedLog* CapturedLog::current() {
    return innermost();
}

// Empties errors() too, not only the text.
std::string CapturedLog::takeText() {
    errors_.clear();
    return std::exchange(text_, {});
}

// An Error "x" adds "x" to errors_ and "error: x" plus a newline to text_; levels besides Error
// and Warning get no prefix.
void CapturedLog::take(LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) {
        errors_.emplace_back(message);
        text_ += "error: ";
    } else if (level == LogLevel::Warning) {
        text_ += "warning: ";
    }
    text_.append(message);
    text_ += '\n';
}

// GoogleTest owns the appended listener and runs end events in reverse order, so the check adds
// its failure before the default printer reports the result.
void watchLogErrors() {
    setLogSink([](LogLevel level, std::string_view message) {
        if (CapturedLog* captured = CapturedLog::current()) {
            captured->take(level, message);
            return;
        }
        if (level == LogLevel::Error)
            unexpectedErrors().emplace_back(message);
        writeLogLineToStderr(level, message);
    });
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedErrorCheck);
}

} // namespace tp::test_support
