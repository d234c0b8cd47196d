#pragma once

// Rules of a run that the game, the built-in player's forecast and the data checks share.
namespace runrules {

// The run clock's factor on the running speed and on the chances of tickets and missiles:
// 1 at the start, about 1.71 after 100 s, tending to 3.5.
constexpr double runClockFactor(double t) {
    return 1.0 + 2.0 * t / (0.8 * t + 200.0);
}

// The slow capsule's factor on the world's frame time.
inline constexpr double kSlowMotion = 0.7;

// The walking surface relative to a terrain cell picture's top edge: 9 px below it in the
// cave (scene 1), 8 px above it in the palace (scene 4).
constexpr int surfaceAdjustment(int sceneId) {
    if (sceneId == 1) return -9;
    if (sceneId == 4) return 8;
    return 0;
}

}  // namespace runrules
