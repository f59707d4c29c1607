// The log's sink.

#include <platform/log/log.h>

#include <iostream>
#include <utility>

namespace tp {

namespace {

// All log calls go through one process-wide sink, kept in a function-local static so that it is
// already set up for a call made during static initialisation.
LogSink& currentSink() {
    static LogSink sink = writeLogLineToStderr;
    return sink;
}

} // namespace

void writeLogLineToStderr(LogLevel level, std::string_view message) {
    switch (level) {
    case LogLevel::Error:
        std::cerr << "error: ";
        break;
    case LogLevel::Warning:
        std::cerr << "warning: ";
        break;
    case LogLevel::Info:
        break;
    }
    std::cerr << message << '\n';
}

LogSink setLogSink(LogSink sink) {
    LogSink previous = std::move(currentSink());
    // Calling an empty std::function throws std::bad_function_call, so an empty argument is
    // swapped for the stderr writer before it is stored.
    currentSink() = sink ? std::move(sink) : LogSink(writeLogLineToStderr);
    return previous;
}

void logError(std::string_view message) {
    currentSink()(LogLevel::Error, message);
}
void logWarning(std::string_view message) {
    currentSink()(LogLevel::Warning, message);
}
void logInfo(std::string_view message) {
    currentSink()(LogLevel::Info, message);
}

} // namespace tp
