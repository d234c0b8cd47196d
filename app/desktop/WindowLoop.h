#pragma once

class GameDriver;
struct ShellOptions;

// Plays in a real window with sound until the game ends or the window closes. Prints one line
// pointing at --headless and returns non-zero when there is no display.
int runWindowed(const ShellOptions& options, GameDriver& driver);
