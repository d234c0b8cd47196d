#pragma once

#include <cstdlib>
#include <string>

// The game's folder under an XDG base directory: $VARIABLE/rabbitrun when the variable is set,
// else ~/UNDER_HOME/rabbitrun, else .rabbitrun in the working folder.
inline std::string xdgFolder(const char* variable, const char* underHome) {
    if (const char* base = std::getenv(variable); base && *base)
        return std::string(base) + "/rabbitrun";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/" + underHome + "/rabbitrun";
    return ".rabbitrun";
}
