// The engine's log: error, warning and info lines, sent to a sink that is stderr unless replaced.
#pragma once

#include <functional>
#include <string_view>

namespace tp {

enum class LogLevel { Error, Warning, Info };

// Receives every line; messages carry no level prefix and no newline.
using LogSink = std::function<void(LogLevel level, std::string_view message)>;

// Writes "error: ", "warning: " or nothing before the message, one line on stderr.
void writeLogLineToStderr(LogLevel level, std::string_view message);

// Replaces the sink and returns the one it replaced; an empty sink goes back to stderr.
LogSink setLogSink(LogSink sink);

// One line to the sink. Debug lines have no effect on behaviour.
void logError(std::string_view message);
void logWarning(std::string_view message);
void logInfo(std::string_view message);

} // namespace tp
