/*
 * Turns live input events into script lines on one open stream. Without an open stream, recording
 * does nothing and finishing succeeds.
 */
#include "ScriptRecorder.h"

#include "InputScript.h"
#include "eng/Log.h"

bool ScriptRecorder::open(const std::string& path, const std::string& header, std::string& error) {
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + path;
        return false;
    }
    path_ = path;
    out_ << "# " << header << '\n';
    out_.flush();
    return true;
}

void ScriptRecorder::record(long frame, const ScriptEvent& event) {
    if (!out_.is_open()) return;
    ScriptEvent e = event;
    // The caller's frame number replaces whatever the event carried.
    e.frame = frame;
    out_ << formatScriptEvent(e) << '\n';
    out_.flush();  // events are rare; a crash keeps everything up to it
}

bool ScriptRecorder::finish(long frames) {
    if (!out_.is_open()) return true;
    out_ << frames << " quit\n";
    out_.close();
    // A stream's error state is sticky, so this test also catches an earlier line that failed to
    // write.
    if (!out_) {
        eng::log("the recording %s could not be written completely", path_.c_str());
        return false;
    }
    return true;
}
