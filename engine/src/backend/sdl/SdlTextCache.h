#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TextLayout.h"
#include "eng/Label.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlFontLibrary;

// A label's text rendered white onto a transparent texture: lines wrapped to the box width
// and aligned inside it. Drawing tints it with the label's colour and opacity, so colour
// changes need no new rendering.
struct RenderedText {
    SDL_Texture* texture = nullptr;  // null: nothing to draw (empty text, no font)
    int width = 0, height = 0;       // pixels
};

// Rendered label texts of one SDL_Renderer, the least recently used dropped first, so that
// labels redrawn every frame are rendered once.
class SdlTextCache {
public:
    SdlTextCache(SdlFontLibrary& fonts, std::size_t capacity);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // `boxWidth` in pixels wraps the lines (0: no wrapping, the block is as wide as its
    // widest line). Textures larger than maxTextureSize (0: no limit) are refused.
    const RenderedText& get(SDL_Renderer* renderer, const std::string& text,
                            const std::string& fontName, int pixelSize, int boxWidth,
                            TextHAlignment align, int maxTextureSize);
    // Destroys every texture (the renderer goes or loses its device).
    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        RenderedText text;
    };
    RenderedText render(SDL_Renderer* renderer, const std::string& text,
                        const std::string& fontName, int pixelSize, int boxWidth,
                        TextHAlignment align, int maxTextureSize);

    SdlFontLibrary& fonts_;
    std::size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
    std::string key_;  // reused for lookups
    std::vector<TextLine> lines_;
    std::string scratch_;
};

}  // namespace eng
