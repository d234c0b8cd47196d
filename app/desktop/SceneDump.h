#pragma once

#include <string>

// Writes the running scene's tree as JSON, for tests and bug reports: per node its type, tag,
// z-order, position (where its anchor sits) and size in design pixels, whether it is visible,
// enabled (buttons and menus) and focused, a label's text, and its children; at the top the
// frame number and the focused button (null when none). False (with a log line) when the file
// cannot be written.
bool writeSceneDump(const std::string& path);
