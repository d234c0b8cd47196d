#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Controls.h"

// Timed input read from a file, one event a line: "FRAME verb args". Blank lines and lines
// starting with '#' are skipped.
//   FRAME tap|down|move|up X Y [ID]   a touch (design pixels, origin bottom-left; ID default 0)
//   FRAME key back|menu               the hardware keys
//   FRAME key NAME down|up            a keyboard key (Controls.h names them)
//   FRAME pad BUTTON down|up          a gamepad button
//   FRAME background|foreground|quit
//   FRAME screenshot FILE, FRAME dump FILE
struct ScriptEvent {
    enum class Kind {
        Tap,
        Down,
        Move,
        Up,
        KeyBack,
        KeyMenu,
        Key,
        Pad,
        Background,
        Foreground,
        Screenshot,
        Dump,
        Quit
    };
    long frame = 0;
    Kind kind = Kind::Tap;
    float x = 0.f, y = 0.f;  // design pixels, origin bottom-left
    int id = 0;              // touch id
    Key key = Key::Space;
    PadButton button = PadButton::A;
    bool down = true;  // key and pad
    std::string file;  // screenshot, dump
};

// The script line for `e` (without a newline); parse() reads it back as the same event.
std::string formatScriptEvent(const ScriptEvent& e);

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
    bool hasPadEvents() const;
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
};
