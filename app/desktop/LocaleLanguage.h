#pragma once

#include <string>

// The game's language for the environment's locale, chosen as gettext chooses a catalog: the
// first entry of the LANGUAGE list ("fr:en_GB:zh") that the game speaks, unless the locale
// (the first of LC_ALL, LC_MESSAGES and LANG that is set) is C, POSIX or unset, for gettext
// then ignores LANGUAGE; else the locale's own language. "zh" for Chinese, "en" for any other.
std::string localeLanguage(const char* languageList, const char* lcAll, const char* lcMessages,
                           const char* lang);
