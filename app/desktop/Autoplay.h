#pragma once

#include <memory>

#include "JumpPlanner.h"
#include "RunForecast.h"

class GameLayer;

// Input the built-in player sends, in design pixels (origin bottom-left).
class DesignInput {
public:
    virtual ~DesignInput() = default;
    virtual void touchDown(float x, float y) = 0;
    virtual void touchUp(float x, float y) = 0;
    void tap(float x, float y) {
        touchDown(x, y);
        touchUp(x, y);
    }
};

// A built-in player: starts runs from the title screen, closes the first-run help, jumps over
// gaps and enemies, spins the lucky wheel and leaves the result screen by restart. It reads the
// game's state once per frame, before the frame runs, and plans its jumps with a forecast of
// the coming frames (RunForecast, JumpPlanner). It plays each run to 1500 m and then stops
// steering, so that a long session keeps going through deaths, results and restarts.
class Autoplay {
public:
    Autoplay();
    void beforeFrame(DesignInput& input);

private:
    void play(DesignInput& input);
    void watchMissiles(const runquery::Run& run);
    void letGo(DesignInput& input);

    long frame_ = 0;
    long nextMenuTap_ = 0;
    bool holding_ = false;                   // the jump touch is down
    std::unique_ptr<runquery::Run> run_;     // the game's run as the player sees it
    std::unique_ptr<RunForecast> forecast_;  // large tables: kept off the stack
    JumpPlanner planner_;
    bool planning_ = false;  // the planner saw the previous frame
    long warnedAt_ = -1;     // frame at which the pending missile was announced (-1: none)
    float warnedY_ = 0.f;
};
