/*
 * Picks "zh" or "en" by walking the colon-separated list from left to right, then falling back to
 * the locale itself.
 */
#include "LocaleLanguage.h"

#include <string_view>

#include "eng/Language.h"

namespace {

bool spoken(const std::string& code) {
    return code == "zh" || code == "en";
}

}  // namespace

std::string localeLanguage(const char* languageList, const char* lcAll, const char* lcMessages,
                           const char* lang) {
    const std::string locale = eng::Language::fromLocale(lcAll, lcMessages, lang);
    if (!locale.empty() && languageList) {
        std::string_view list(languageList);
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            // Copied into a string because c_str() needs a terminator that a view into the list
            // lacks. Without a colon, substr takes all that remains and the list becomes empty,
            // ending the loop.
            const std::string entry(list.substr(0, colon));
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
            const std::string code = eng::Language::fromLocale(nullptr, nullptr, entry.c_str());
            if (spoken(code)) return code;
        }
    }
    return locale == "zh" ? "zh" : "en";
}
