#pragma once

#include <string>

// A reason the game cannot start: one line in the log (and so on standard error), and a message
// box as well when the player asked for a window and would not see a terminal.
void reportStartupError(const std::string& message, bool windowed);
