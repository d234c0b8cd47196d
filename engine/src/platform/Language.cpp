/*
 * Switches the program's texts between the source language and a translation read from
 * lang/<code>.po, and looks single texts up in it. select() replaces the catalog that translate()
 * searches; where that search fails, the text itself comes back, so a gap shows source text. Each
 * gap is logged once per text and context, through a set that select() empties. fromLocale() only
 * derives a code from locale settings and selects nothing.
 */
#include "eng/Language.h"

#include <cctype>

#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"

namespace eng {

namespace {

bool isLanguageCode(std::string_view code) {
    if (code.size() < 2 || code.size() > 3) return false;
    for (char c : code) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

}  // namespace

Language& Language::instance() {
    static Language language;
    return language;
}

bool Language::select(const std::string& code) {
    if (!isLanguageCode(code)) {
        log("Language: \"%s\" is no language code; the texts stay in %s", code.c_str(),
            code_.c_str());
        return false;
    }
    // Pictures are cached by name, and a name now leads to the other language's twin.
    if (code != code_) TextureCache::instance().removeAllTextures();
    code_ = code;
    catalog_ = PoCatalog{};
    missing_.clear();
    if (isSource()) {
        FileUtils::instance().setLanguageFolder("");
        return true;
    }
    FileUtils::instance().setLanguageFolder("lang/" + code + "/");
    const std::string file = "lang/" + code + ".po";
    const auto text = FileUtils::instance().getStringFromFile(file);
    if (!text) {
        log("Language: %s has no catalog %s; its texts stay in %s", code.c_str(), file.c_str(),
            kSource);
        // Still a success: the language stays selected with an empty catalog, so translate()
        // returns source texts and logs each of them once.
        return true;
    }
    catalog_ = PoCatalog::parse(*text);
    for (const std::string& problem : catalog_.problems())
        log("Language: %s %s (entry left out)", file.c_str(), problem.c_str());
    return true;
}

std::string Language::translate(std::string_view text, std::string_view context) const {
    if (isSource() || text.empty()) return std::string(text);
    if (const std::string* found = catalog_.find(text, context)) return *found;
    std::string key(context);
    // The separator keeps pairs apart: without it, context "ab" with text "c" and context "a" with
    // text "bc" would share one key.
    key.push_back('\4');
    key.append(text);
    if (missing_.insert(std::move(key)).second) {
        log("Language: no %s text for \"%.*s\"%s%.*s", code_.c_str(), int(text.size()), text.data(),
            context.empty() ? "" : " in context ", int(context.size()), context.data());
    }
    return std::string(text);
}

std::string Language::fromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* locale = nullptr;
    for (const char* candidate : {lcAll, lcMessages, lang}) {
        // The first value that is set and not empty decides alone: lcAll "C" gives an empty result
        // even when lang is "de_DE".
        if (candidate && *candidate) {
            locale = candidate;
            break;
        }
    }
    if (!locale) return {};
    std::string code;
    // Copies up to the first separator in lower case, so "pt_BR.UTF-8" gives "pt".
    for (const char* p = locale; *p && *p != '_' && *p != '.' && *p != '@' && *p != '-'; ++p)
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    if (code == "c" || code == "posix" || !isLanguageCode(code)) return {};
    return code;
}

}  // namespace eng
