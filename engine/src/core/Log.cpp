/*
 * Formats printf-style messages and sends each line to stderr, an optional file and an optional
 * callback. log() and notice() differ in one point: quiet mode mutes log() on stderr but not
 * notice(), while file and callback get both. All settings live in one shared state.
 */
#include "eng/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace eng {
namespace {

struct LogState {
    std::FILE* file = nullptr;
    std::function<void(const std::string&)> sink;
    bool quiet = false;
    bool inSink = false;
};

LogState& state() {
    // Never destroyed, so destructors of static objects can still log.
    static auto* s = new LogState();
    return *s;
}

void emit(const char* line, bool notice) {
    LogState& s = state();
    if (!s.quiet || notice) std::fprintf(stderr, "%s\n", line);
    if (s.file) {
        std::fprintf(s.file, "%s\n", line);
        // Flushed line by line, so the file is complete up to the last message if the process
        // crashes.
        std::fflush(s.file);
    }
    if (s.sink && !s.inSink) {  // a sink that logs must not recurse into itself
        s.inSink = true;
        s.sink(line);
        s.inSink = false;
    }
}

void write(bool notice, const char* format, va_list args) {
    char buffer[1024];
    va_list copy;
    // The first vsnprintf() uses up args; a second pass needs its own copy.
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    // n leaves out the terminating zero: 1023 characters fit the buffer, 1024 need 1025 bytes and
    // take the heap path. A negative n is a formatting error and the message is dropped.
    if (n >= static_cast<int>(sizeof buffer)) {
        std::vector<char> big(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, copy);
        emit(big.data(), notice);
    } else if (n >= 0) {
        emit(buffer, notice);
    }
    va_end(copy);
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(false, format, args);
    va_end(args);
}

void notice(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(true, format, args);
    va_end(args);
}

void setLogFile(const std::string& path) {
    LogState& s = state();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return;
    s.file = std::fopen(path.c_str(), "w");
    // The file is null here, so this message goes to stderr and the sink only.
    if (!s.file) log("log: cannot open %s", path.c_str());
}

void setLogSink(std::function<void(const std::string&)> sink) {
    state().sink = std::move(sink);
}

void setLogQuiet(bool quiet) {
    state().quiet = quiet;
}

}  // namespace eng
