#pragma once

#include <set>
#include <string>
#include <string_view>

#include "eng/PoCatalog.h"

namespace eng {

// The language of the game's texts and pictures. The game is written in its source language
// (Chinese, "zh"): every text in the code and the data is that language's, and it needs no
// catalog. Another language brings two things from the asset pack: the catalog lang/CODE.po,
// whose msgids are the source texts, and the folder lang/CODE/, where FileUtils looks for a
// file before the common one (a picture with words has its twin there under the same name).
class Language {
public:
    static constexpr const char* kSource = "zh";

    static Language& instance();

    // Chooses the language by its code (two or three lowercase letters). Without a readable
    // catalog the texts stay in the source language, the pictures still come from the folder.
    // A malformed code is refused with a log line and the source language is kept. A change
    // of language empties the texture cache, so that pictures are read again from their twins.
    bool select(const std::string& code);
    const std::string& code() const { return code_; }
    bool isSource() const { return code_ == kSource; }
    const PoCatalog& catalog() const { return catalog_; }

    // `text` in the chosen language: its translation, or `text` itself. In a language other
    // than the source, a text the catalog lacks is logged the first time it is asked for.
    std::string translate(std::string_view text, std::string_view context = {}) const;

    // The language code of a locale name ("zh_CN.UTF-8" -> "zh", "C" or "" -> ""), from the
    // first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, as the C library does.
    static std::string fromLocale(const char* lcAll, const char* lcMessages, const char* lang);

private:
    std::string code_ = kSource;
    PoCatalog catalog_;
    mutable std::set<std::string, std::less<>> missing_;
};

// The game's shorthand: tr("开始") is "开始" in Chinese and its catalog entry in English.
inline std::string tr(std::string_view text) {
    return Language::instance().translate(text);
}

}  // namespace eng
