/*
 * Turns font names into opened SDL_ttf fonts: font() looks up the asset name, open() returns the
 * cached font or loads it, and font() then sets the size. All sizes of a file share one TTF_Font,
 * so a later call with another size also changes a pointer handed out before. The library owns the
 * fonts, and closeAll() ends their use.
 */
#include "SdlFontLibrary.h"

#include <SDL_ttf.h>

#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace eng {

SdlFontLibrary::SdlFontLibrary() {
    ready_ = TTF_Init() == 0;
    if (!ready_) log("SdlRenderer: SDL_ttf cannot start (%s); labels stay blank", TTF_GetError());
    // The pack ships one face for both names: one file, opened once.
    map("Thonburi", "fonts/wqy-microhei.ttc");
    map("Impack", "fonts/wqy-microhei.ttc");
}

SdlFontLibrary::~SdlFontLibrary() {
    // Fonts have to be closed before TTF_Quit() shuts SDL_ttf down.
    closeAll();
    if (ready_) TTF_Quit();
}

void SdlFontLibrary::map(const std::string& fontName, const std::string& assetName) {
    for (auto& [name, asset] : names_) {
        if (name == fontName) {
            // Replaced in place, so remapping the first name also changes the fallback.
            asset = assetName;
            return;
        }
    }
    names_.emplace_back(fontName, assetName);
}

TTF_Font* SdlFontLibrary::font(const std::string& fontName, int pixelSize) {
    if (!ready_ || names_.empty()) return nullptr;
    const std::string* asset = &names_.front().second;
    for (const auto& [name, file] : names_) {
        if (name == fontName) asset = &file;
    }
    TTF_Font* font = open(*asset);
    if (!font && asset != &names_.front().second) font = open(names_.front().second);
    if (!font) return nullptr;
    for (OpenFont& f : open_) {
        if (f.font != font || f.pixelSize == pixelSize) continue;
        if (TTF_SetFontSize(font, pixelSize) != 0) {
            log("SdlRenderer: font size %d refused (%s)", pixelSize, TTF_GetError());
            return nullptr;
        }
        // Recorded only after success, so a refused size is tried again on the next call.
        f.pixelSize = pixelSize;
    }
    return font;
}

TTF_Font* SdlFontLibrary::open(const std::string& assetName) {
    for (const OpenFont& f : open_) {
        if (f.assetName == assetName) return f.font;
    }
    // A failed file is logged once and not tried again until closeAll() clears the set.
    if (unreadable_.count(assetName)) return nullptr;
    const std::string path = FileUtils::instance().fullPathForFilename(assetName);
    // Opened at 12 pixels; font() sets the size each caller asks for.
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), 12);
    if (!font) {
        log("SdlRenderer: cannot open font %s (%s)", assetName.c_str(),
            path.empty() ? "not in the asset pack" : TTF_GetError());
        unreadable_.insert(assetName);
        return nullptr;
    }
    open_.push_back({assetName, font, 12});
    return font;
}

void SdlFontLibrary::closeAll() {
    for (OpenFont& f : open_) TTF_CloseFont(f.font);
    open_.clear();
    unreadable_.clear();
}

}  // namespace eng
