#include "InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

bool InputScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}

bool InputScript::parse(const std::string& text, std::string& error) {
    events_.clear();
    next_ = 0;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        ScriptEvent e;
        std::string verb;
        if (!(words >> e.frame)) {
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
        bool ok = true;
        if (verb == "tap" || verb == "down" || verb == "up") {
            e.kind = verb == "tap"    ? ScriptEvent::Kind::Tap
                     : verb == "down" ? ScriptEvent::Kind::Down
                                      : ScriptEvent::Kind::Up;
            ok = static_cast<bool>(words >> e.x >> e.y);
        } else if (verb == "key") {
            std::string key;
            words >> key;
            ok = key == "back" || key == "menu";
            e.kind = key == "back" ? ScriptEvent::Kind::KeyBack : ScriptEvent::Kind::KeyMenu;
        } else if (verb == "background") {
            e.kind = ScriptEvent::Kind::Background;
        } else if (verb == "foreground") {
            e.kind = ScriptEvent::Kind::Foreground;
        } else if (verb == "screenshot") {
            e.kind = ScriptEvent::Kind::Screenshot;
            ok = static_cast<bool>(words >> e.file);
        } else if (verb == "quit") {
            e.kind = ScriptEvent::Kind::Quit;
        } else {
            ok = false;
        }
        if (!ok) {
            error = "script line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
        events_.push_back(std::move(e));
    }
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::hasScreenshots() const {
    return std::any_of(events_.begin(), events_.end(), [](const ScriptEvent& e) {
        return e.kind == ScriptEvent::Kind::Screenshot;
    });
}
