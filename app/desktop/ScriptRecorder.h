#pragma once

#include <fstream>
#include <string>

struct ScriptEvent;

// Writes a session's input as a script (--record): one line an event, as it happens, so that
// a session that stops early still leaves what it played. The last line quits at the frame the
// session ended, so that --script plays exactly as many frames.
class ScriptRecorder {
public:
    // `header` becomes the first line, a comment. False with `error` when the file cannot be
    // made.
    bool open(const std::string& path, const std::string& header, std::string& error);
    void record(long frame, const ScriptEvent& event);
    // False when the file could not be written completely.
    bool finish(long frames);

private:
    std::ofstream out_;
    std::string path_;
};
