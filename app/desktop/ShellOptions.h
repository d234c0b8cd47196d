#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The desktop shell's command line. Each option is one row of the table in ShellOptions.cpp,
// which also writes --help (and, through it, the manual page).
struct ShellOptions {
    std::string assets;
    std::string saveDir;
    int windowWidth = 960;
    int windowHeight = 640;
    bool windowGiven = false;  // --window was on the command line
    bool fullscreen = false;
    bool headless = false;
    long frames = -1;  // -1: until the game ends
    bool autoplay = false;
    std::string script;
    std::string record;  // --record: this session's input written as a script
    std::string screenshot;
    std::optional<long> seed;
    bool fakeClock = false;
    int scene = 0;                          // 0: drawn at random
    std::vector<std::pair<int, int>> sets;  // save key, value (already a decimal integer)
    bool force = false;                     // --set may store values outside a key's range
    bool dumpSave = false;
    // Another copy of the game uses the save folder: stop (exit status 4), or play without saving.
    bool playWithoutSavingWhenLocked = false;
    std::string stats;
    std::string log;
    std::string lang;  // "zh" or "en"; "" follows the locale
    bool version = false;
    bool help = false;
};

// Parses argv; on a bad option returns nullopt and fills `error`.
std::optional<ShellOptions> parseShellOptions(int argc, char** argv, std::string& error);
const std::string& shellHelpText();
// The language of texts and pictures: --lang, else the saved setting (a language or locale
// name), else the locale as gettext reads it (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG):
// Chinese for zh*, English for anything else.
std::string shellLanguage(const ShellOptions& options, const std::string& saved = "");
