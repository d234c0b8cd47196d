/*
 * Converts between script text and ScriptEvent values. load() reads a file and passes its text to
 * parse(), which takes each line through dropComment(), reads the frame and verb, and lets
 * readEvent() pick a helper for the arguments. The helpers read on from the same stream and return
 * false for malformed words, which ends parsing with an error naming the line. formatScriptEvent()
 * goes the other way, so a change to the syntax has to be made on both sides.
 */
#include "InputScript.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>

#include "SmallFile.h"

namespace {

bool readUpDown(std::istringstream& words, bool& down) {
    std::string state;
    if (!(words >> state) || (state != "down" && state != "up")) return false;
    down = state == "down";
    return true;
}

// The rest of the line after one separating space: a file name may hold spaces.
bool readFile(std::istringstream& words, std::string& file) {
    // std::ws skips all whitespace before the name, while spaces inside or after it stay part of
    // it. A missing name leaves `file` empty and is refused.
    std::getline(words >> std::ws, file);
    return !file.empty();
}

bool readKey(std::istringstream& words, ScriptEvent& e) {
    std::string name;
    if (!(words >> name)) return false;
    // These two names take no up or down word; parse() rejects a line that has one as trailing
    // text.
    if (name == "back" || name == "menu") {
        e.kind = name == "back" ? ScriptEvent::Kind::KeyBack : ScriptEvent::Kind::KeyMenu;
        return true;
    }
    const std::optional<Key> key = keyFromName(name);
    if (!key) return false;
    e.kind = ScriptEvent::Kind::Key;
    e.key = *key;
    return readUpDown(words, e.down);
}

bool readPad(std::istringstream& words, ScriptEvent& e) {
    std::string name;
    if (!(words >> name)) return false;
    const std::optional<PadButton> button = padButtonFromName(name);
    if (!button) return false;
    e.kind = ScriptEvent::Kind::Pad;
    e.button = *button;
    return readUpDown(words, e.down);
}

bool readTouch(std::istringstream& words, ScriptEvent& e) {
    if (!(words >> e.x >> e.y)) return false;
    std::string more;
    // Without a third word the id keeps its default of 0.
    if (!(words >> more)) return true;
    try {
        std::size_t used = 0;
        e.id = std::stoi(more, &used);
        // stoi stops at the first character that is not a digit, so "3x" gives 3 with used = 1
        // against a size of 2 and is refused. Text without a number, or a number too big for int,
        // throws instead.
        return used == more.size();
    } catch (const std::exception&) {
        return false;
    }
}

// A '#' ends the line's words, except in the file name of a screenshot or a dump.
void dropComment(std::string& line) {
    std::istringstream words(line);
    long frame = 0;
    std::string verb;
    // Looks ahead on a separate stream, so "12 screenshot a#1.png" keeps its whole name while "12
    // quit # done" is cut at the hash. A line that starts with '#' has no frame number and is cut
    // to nothing.
    if (words >> frame >> verb && (verb == "screenshot" || verb == "dump")) return;
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
}

bool readEvent(const std::string& verb, std::istringstream& words, ScriptEvent& e) {
    using K = ScriptEvent::Kind;
    if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
        e.kind = verb == "tap"    ? K::Tap
                 : verb == "down" ? K::Down
                 : verb == "move" ? K::Move
                                  : K::Up;
        return readTouch(words, e);
    }
    if (verb == "key") return readKey(words, e);
    if (verb == "pad") return readPad(words, e);
    if (verb == "screenshot" || verb == "dump") {
        e.kind = verb == "dump" ? K::Dump : K::Screenshot;
        return readFile(words, e.file);
    }
    if (verb == "background")
        e.kind = K::Background;
    else if (verb == "foreground")
        e.kind = K::Foreground;
    else if (verb == "quit")
        e.kind = K::Quit;
    else
        return false;
    return true;
}

}  // namespace

std::string formatScriptEvent(const ScriptEvent& e) {
    using K = ScriptEvent::Kind;
    const std::string frame = std::to_string(e.frame) + " ";
    switch (e.kind) {
        case K::Tap:
        case K::Down:
        case K::Move:
        case K::Up: {
            const char* verb = e.kind == K::Tap    ? "tap"
                               : e.kind == K::Down ? "down"
                               : e.kind == K::Move ? "move"
                                                   : "up";
            // Nine digits bring a float back exactly.
            char text[96];
            std::snprintf(text, sizeof text, "%s %.9g %.9g", verb, e.x, e.y);
            // Id 0 is left out because readTouch() assumes it: a tap at 480, 320 on frame 12
            // becomes "12 tap 480 320", and with id 2 "12 tap 480 320 2".
            return frame + text + (e.id != 0 ? " " + std::to_string(e.id) : "");
        }
        case K::KeyBack:
            return frame + "key back";
        case K::KeyMenu:
            return frame + "key menu";
        case K::Key:
            return frame + "key " + keyName(e.key) + (e.down ? " down" : " up");
        case K::Pad:
            return frame + "pad " + padButtonName(e.button) + (e.down ? " down" : " up");
        case K::Background:
            return frame + "background";
        case K::Foreground:
            return frame + "foreground";
        case K::Screenshot:
            return frame + "screenshot " + e.file;
        case K::Dump:
            return frame + "dump " + e.file;
        case K::Quit:
            return frame + "quit";
    }
    // Reached only by a kind that is none of the enumerators.
    return frame + "quit";
}

// A recorded hour of play is a few megabytes; anything far larger is no script.
constexpr std::size_t kMaxScriptBytes = 64 << 20;

bool InputScript::load(const std::string& path, std::string& error) {
    std::string why;
    const std::optional<std::string> text = readSmallFile(path, kMaxScriptBytes, why);
    if (!text) {
        error = "cannot read script: " + why;
        return false;
    }
    return parse(*text, error);
}

bool InputScript::parse(const std::string& text, std::string& error) {
    // Each parse replaces the earlier script and rewinds the forFrame() cursor. After a failure,
    // events_ holds the lines read before the bad one.
    events_.clear();
    next_ = 0;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in an error matches the file.
        ++number;
        dropComment(line);
        std::istringstream words(line);
        // A fresh event per line, so fields the line does not set keep their defaults.
        ScriptEvent e;
        std::string verb;
        if (!(words >> e.frame)) {
            // The failed number read leaves the stream in an error state and may have consumed
            // characters, so it is cleared and restarted to see whether the line holds any word at
            // all.
            words.clear();
            std::string first;
            words.str(line);
            if (!(words >> first) || first[0] == '#') continue;  // blank or comment
            error = "script line " + std::to_string(number) + ": expected a frame number";
            return false;
        }
        if (e.frame < 0 || !(words >> verb)) {
            error = "script line " + std::to_string(number) + ": expected FRAME VERB";
            return false;
        }
        std::string rest;
        // Words left after the arguments make the line invalid, as in "12 quit now". Screenshot
        // and dump are exempt because their file name has already taken the rest of the line.
        const bool ok =
            readEvent(verb, words, e) && (e.kind == ScriptEvent::Kind::Screenshot ||
                                          e.kind == ScriptEvent::Kind::Dump || !(words >> rest));
        if (!ok) {
            error = "script line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
        events_.push_back(std::move(e));
    }
    // forFrame() moves one cursor forward and stops at the first later frame, so frames must
    // ascend. The stable sort keeps file order within a frame: 30, 10, 30 becomes 10, then the two
    // 30s as written.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

// Looks at the whole script, including events already played; dumps do not count.
bool InputScript::hasScreenshots() const {
    return std::any_of(events_.begin(), events_.end(), [](const ScriptEvent& e) {
        return e.kind == ScriptEvent::Kind::Screenshot;
    });
}

bool InputScript::hasPadEvents() const {
    return std::any_of(events_.begin(), events_.end(),
                       [](const ScriptEvent& e) { return e.kind == ScriptEvent::Kind::Pad; });
}
