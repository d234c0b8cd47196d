#pragma once

#include <functional>
#include <string>

namespace eng {

// printf-style diagnostic line to standard error (and to a file when one is set).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setLogFile(const std::string& path);  // "" closes it
// Tests may capture lines; the sink gets each formatted line without its newline.
void setLogSink(std::function<void(const std::string&)> sink);
// Silences standard error (files and sinks still get the lines).
void setLogQuiet(bool quiet);

}  // namespace eng
