// The debug log: printf-style lines with an optional tag, and a sink that tests can capture.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Receives every finished log line (without a trailing newline).
using LogSink = std::function<void(const std::string& line)>;

// Writes one line to the log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes one line prefixed with "[tag] ".
void logTag(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Replaces where lines go (stderr by default); an empty sink restores stderr. Returns the old sink.
LogSink setLogSink(LogSink sink);

}  // namespace engine
