#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Timed input read from a file, one event a line: "FRAME verb args". Blank lines and lines
// starting with '#' are skipped.
struct ScriptEvent {
    enum class Kind { Tap, Down, Up, KeyBack, KeyMenu, Background, Foreground, Screenshot, Quit };
    long frame = 0;
    Kind kind = Kind::Tap;
    float x = 0.f, y = 0.f;  // design pixels, origin bottom-left
    std::string file;        // screenshot
};

class InputScript {
public:
    // False with `error` naming the line when the file is missing or a line is malformed.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, std::string& error);

    // Events of `frame`, in file order; frames must be asked for in increasing order.
    template <class F>
    void forFrame(long frame, F&& f) {
        while (next_ < events_.size() && events_[next_].frame <= frame) f(events_[next_++]);
    }
    bool hasScreenshots() const;
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
};
