#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// The fonts labels name, opened through SDL2_ttf from the asset pack. One TTF_Font per file,
// resized on demand: text is rendered once per size and cached, so size changes are rare.
class SdlFontLibrary {
public:
    SdlFontLibrary();
    ~SdlFontLibrary();
    SdlFontLibrary(const SdlFontLibrary&) = delete;
    SdlFontLibrary& operator=(const SdlFontLibrary&) = delete;

    // True when SDL2_ttf could start; without it no text is drawn or measured.
    bool ready() const { return ready_; }
    // The first mapping is the fallback for names without one.
    void map(const std::string& fontName, const std::string& assetName);
    // The font for `fontName` set to `pixelSize`; the fallback font when that one cannot be
    // opened; null when neither can.
    TTF_Font* font(const std::string& fontName, int pixelSize);
    // Closes every font (before the renderer's SDL objects go).
    void closeAll();

private:
    TTF_Font* open(const std::string& assetName);

    struct OpenFont {
        std::string assetName;
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    bool ready_ = false;
    std::vector<std::pair<std::string, std::string>> names_;  // font name -> asset name
    std::vector<OpenFont> open_;
    std::unordered_set<std::string> unreadable_;
};

}  // namespace eng
