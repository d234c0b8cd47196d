#pragma once

#include "RunForecast.h"

// Chooses the rabbit's touches from forecasts. A plan must land the rabbit safely; plans after
// which the way on is open too (by running or one more jump) come first. A chosen plan is kept
// while its forecast stays that good, so the player does not waver; when it stops being so (a
// walker turned up, the next block came into view, a missile was announced) a new one is
// searched:
//  - running: wait while running on is safe; otherwise pick the moment of the first jump from
//    the first window of safe moments, late in it (jumps start near edges and land beyond the
//    danger), preferring single jumps and keeping the second jump in reserve;
//  - in the air: keep going, cut the jump short, or make the second jump in the middle of the
//    window of moments that land safely.
// When no plan is safe, the one that keeps the rabbit alive longest is taken: new terrain may
// still save it.
class JumpPlanner {
public:
    // The touches for the coming frames. Call once per frame with that frame's forecast;
    // `holding`: the touch of the first jump is still down.
    JumpPlan choose(const RunForecast& forecast, bool holding);
    // Forget the kept plan (the rabbit was out of the player's hands for a while).
    void reset() { kept_ = false; }

private:
    JumpPlan searchRunning(const RunForecast& forecast, int deathFrame);
    JumpPlan searchInAir(const RunForecast& forecast, bool holding);
    // 2: the plan lands safely and the way on is open; 1: it only lands safely; 0: it fails.
    int level(const RunForecast& forecast, const JumpPlan& plan);

    JumpPlan plan_;
    bool kept_ = false;
    JumpPlan longest_;  // the plan that survived longest in the current search
    int longestFrames_ = -1;
};
