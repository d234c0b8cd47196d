#pragma once

#include <string>

#include "Autoplay.h"

class FrameStats;
class InputScript;

namespace eng {
class FakeClock;
}

// Feeds the library's native entry points the way a device shell would: design-space input
// converted to device pixels, scripted events and the built-in player before each frame, and
// the frame's measured work into the statistics.
class GameDriver : public DesignInput {
public:
    GameDriver(InputScript* script, FrameStats* stats, bool autoplay);

    void setDeviceSize(int width, int height);
    // Wall-clock seconds then follow the frames: each frame advances the clock by its dt.
    void setFakeClock(eng::FakeClock* clock) { fakeClock_ = clock; }
    void touchDown(float x, float y) override;
    void touchUp(float x, float y) override;

    // Applies the frame's scripted events and the built-in player's input.
    void beforeFrame(long frame);
    // Runs one frame of `dt` seconds and records it.
    void runFrame(float dt);
    bool quitRequested() const { return quit_; }
    bool ended() const;
    // False (with a log line) when the renderer cannot write pictures.
    bool screenshot(const std::string& path);

private:
    void countRuns();

    InputScript* script_;
    FrameStats* stats_;
    Autoplay autoplay_;
    bool autoplayOn_;
    int deviceWidth_ = 960, deviceHeight_ = 640;
    bool quit_ = false;
    bool onResultScreen_ = false;
    eng::FakeClock* fakeClock_ = nullptr;
};
