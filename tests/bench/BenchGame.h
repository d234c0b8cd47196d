#pragma once

// The game set up once for a benchmark: the built asset pack (or RABBITRUN_TEST_ASSETS), a
// throw-away save folder, silent audio, a fake clock and a save that skips the first-run help.
namespace bench {

inline constexpr float kFrame = 1.f / 60.f;

void setUpGame();
// A fresh game scene after one frame; with `startRun` the run is started as by the play button.
void newScene(bool startRun);
// True while the run goes on (the rabbit has neither died nor left the run).
bool running();

}  // namespace bench
