#pragma once

#include <functional>
#include <string>

namespace eng {

// printf-style diagnostic line to standard error unless the log is quiet, and to a file when one
// is set.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line the player must read (progress not saved, a start that cannot go on): to standard error
// even when the log is quiet, and to the file.
void notice(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setLogFile(const std::string& path);  // "" closes it
// Tests may capture lines; the sink gets each formatted line without its newline.
void setLogSink(std::function<void(const std::string&)> sink);
// Silences standard error for log() lines (notices, files and sinks still get them).
void setLogQuiet(bool quiet);

}  // namespace eng
