#pragma once

class FrameStats;
class GameDriver;
struct ShellOptions;

// No window and no audio device: fixed 1/60 s frames as fast as the machine goes. Draws
// offscreen only when a screenshot is asked for.
int runHeadless(const ShellOptions& options, GameDriver& driver, bool wantsPictures);
