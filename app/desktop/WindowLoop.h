#pragma once

class GameDriver;
struct ShellOptions;
struct ShellSettings;

// Plays in a real window with sound until the game ends or the window closes. Prints one line
// pointing at --headless and returns non-zero when there is no display. `window` comes back
// with the size and full-screen state the window had when it closed, and with the language
// chosen in the game (already kept in the settings file when it was chosen).
int runWindowed(const ShellOptions& options, GameDriver& driver, ShellSettings& window);
