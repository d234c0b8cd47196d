#pragma once

#include <string>

// The player's settings that are not progress: window size, full screen and language, kept in
// $XDG_CONFIG_HOME/rabbitrun/settings.conf (default ~/.config/rabbitrun) as "name = value"
// lines. Only a windowed session reads and writes them; the command line wins over them.
struct ShellSettings {
    int windowWidth = 960;
    int windowHeight = 640;
    bool fullscreen = false;
    std::string lang;  // "" until chosen: the locale decides

    bool operator==(const ShellSettings&) const = default;
};

std::string shellSettingsPath();
// Missing file: the defaults. Unknown names and bad values are logged once each and skipped.
ShellSettings loadShellSettings(const std::string& path);
// Writes the whole file (folder created); false and a log line when it cannot.
bool saveShellSettings(const ShellSettings& settings, const std::string& path);
