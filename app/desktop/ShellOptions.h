#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The desktop shell's command line.
struct ShellOptions {
    std::string assets;
    std::string saveDir;
    int windowWidth = 960;
    int windowHeight = 640;
    bool fullscreen = false;
    bool headless = false;
    long frames = -1;  // -1: until the game ends
    bool autoplay = false;
    std::string script;
    std::string screenshot;
    std::optional<long> seed;
    bool fakeClock = false;
    int scene = 0;  // 0: drawn at random
    std::vector<std::pair<int, std::string>> sets;
    bool dumpSave = false;
    std::string stats;
    std::string log;
    std::string lang;  // "zh" or "en"; "" follows the locale
    bool version = false;
    bool help = false;
};

// Parses argv; on a bad option returns nullopt and fills `error`.
std::optional<ShellOptions> parseShellOptions(int argc, char** argv, std::string& error);
const char* shellHelpText();
// The language of texts and pictures: --lang, else the locale (LC_ALL, LC_MESSAGES, LANG):
// Chinese for zh*, English for anything else.
std::string shellLanguage(const ShellOptions& options);
