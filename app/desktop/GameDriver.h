#pragma once

#include <functional>
#include <string>

#include "Autoplay.h"
#include "Controls.h"

class FrameStats;
class InputScript;
class ScriptRecorder;
struct ScriptEvent;

namespace eng {
class FakeClock;
}

// Feeds the library's native entry points: design-space input (from the window, which
// converts its points once, the script or the built-in player) before each frame, and
// the frame's measured work into the statistics. Every input, from the window, the script or
// the built-in player, goes through input(), where it is recorded (--record) and applied.
class GameDriver : public DesignInput, private TouchInput {
public:
    GameDriver(InputScript* script, FrameStats* stats, bool autoplay);

    // Wall-clock seconds then follow the frames: each frame advances the clock by its dt.
    void setFakeClock(eng::FakeClock* clock) { fakeClock_ = clock; }
    void setRecorder(ScriptRecorder* recorder) { recorder_ = recorder; }
    // Scripted gamepad events go here instead of to the controls (a virtual gamepad that
    // sends them back as real device events).
    void setPadRoute(std::function<void(const ScriptEvent&)> route) {
        padRoute_ = std::move(route);
    }
    Controls& controls() { return controls_; }

    // One input event; its frame field is ignored (it happens before the next frame).
    void input(const ScriptEvent& event);
    void touchDown(float x, float y) override;
    void touchUp(float x, float y) override;

    // Applies the frame's scripted events and the built-in player's input.
    void beforeFrame(long frame);
    // Runs one frame of `dt` seconds and records it.
    void runFrame(float dt);
    long framesRun() const { return framesRun_; }
    bool quitRequested() const { return quit_; }
    bool ended() const;
    // False (with a log line) when the renderer cannot write pictures.
    bool screenshot(const std::string& path);
    // A script's screenshot or dump could not be written: the run exits with status 1.
    bool scriptOutputFailed() const { return scriptOutputFailed_; }

private:
    void touchBegan(int id, const eng::Vec2& at) override;
    void touchMoved(int id, const eng::Vec2& at);
    void touchEnded(int id, const eng::Vec2& at) override;
    void apply(const ScriptEvent& event);
    void countRuns();

    InputScript* script_;
    FrameStats* stats_;
    ScriptRecorder* recorder_ = nullptr;
    std::function<void(const ScriptEvent&)> padRoute_;
    Controls controls_;
    Autoplay autoplay_;
    bool autoplayOn_;
    long framesRun_ = 0;
    bool quit_ = false;
    bool scriptOutputFailed_ = false;
    bool onResultScreen_ = false;
    eng::FakeClock* fakeClock_ = nullptr;
};
