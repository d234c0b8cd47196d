/*
 * Turns label text into white SDL textures and keeps them in a bounded cache. A request becomes a
 * key; a hit moves its entry to the front of the list, while a miss drops the back entry if the
 * cache is full and then renders. Rendering breaks the text into lines, draws each with SDL_ttf
 * and merges them into one surface that becomes the texture. The key, line and scratch buffers are
 * members reused between calls, so calls must not overlap.
 */
#include "SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "SdlFontLibrary.h"
#include "eng/Log.h"

namespace eng {
namespace {

// ARGB8888 pixels of white text: the lines only differ in coverage, so where two lines'
// surfaces overlap (descenders into the next line's top) the stronger coverage wins.
void mergeWhite(const SDL_Surface* line, SDL_Surface* block, int x, int y) {
    for (int row = 0; row < line->h; ++row) {
        const int by = y + row;
        // Rows and columns outside the block are clipped, as a line wider than its box can start
        // at a negative x.
        if (by < 0 || by >= block->h) continue;
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line->pixels) +
                                                          row * line->pitch);
        auto* dst =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) + by * block->pitch);
        for (int col = 0; col < line->w; ++col) {
            const int bx = x + col;
            if (bx < 0 || bx >= block->w) continue;
            // Coverages 0x40 and 0x90 give 0x90FFFFFF, whichever line was drawn first.
            const Uint32 alpha = std::max(src[col] >> 24, dst[bx] >> 24);
            dst[bx] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
}

}  // namespace

// A capacity of 0 becomes 1, because get() would otherwise call back() on an empty list.
SdlTextCache::SdlTextCache(SdlFontLibrary& fonts, std::size_t capacity)
    : fonts_(fonts), capacity_(std::max<std::size_t>(capacity, 1)) {}

SdlTextCache::~SdlTextCache() {
    clear();
}

const RenderedText& SdlTextCache::get(SDL_Renderer* renderer, const std::string& text,
                                      const std::string& fontName, int pixelSize, int boxWidth,
                                      TextHAlignment align, int maxTextureSize) {
    key_.clear();
    key_.append(fontName).push_back('\x1f');
    key_.append(std::to_string(pixelSize)).push_back('\x1f');
    key_.append(std::to_string(boxWidth)).push_back('\x1f');
    key_.push_back(static_cast<char>('0' + static_cast<int>(align)));
    key_.push_back('\x1f');
    // The text goes last, so a separator inside it cannot be taken for the start of another field.
    key_.append(text);
    if (auto found = index_.find(key_); found != index_.end()) {
        // Splicing relinks the node without copying it, so the iterator and the key view in index_
        // stay valid.
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->text;
    }
    if (entries_.size() >= capacity_) {
        Entry& oldest = entries_.back();
        // The index key is a view into this entry's string, so it must go before the entry does.
        index_.erase(oldest.key);
        if (oldest.text.texture) SDL_DestroyTexture(oldest.text.texture);
        entries_.pop_back();
    }
    entries_.push_front(
        {key_, render(renderer, text, fontName, pixelSize, boxWidth, align, maxTextureSize)});
    // The view must refer to the entry's own copy of the key, since key_ is overwritten by the
    // next lookup.
    index_.emplace(entries_.front().key, entries_.begin());
    return entries_.front().text;
}

void SdlTextCache::clear() {
    for (Entry& e : entries_) {
        if (e.text.texture) SDL_DestroyTexture(e.text.texture);
    }
    index_.clear();
    entries_.clear();
}

RenderedText SdlTextCache::render(SDL_Renderer* renderer, const std::string& text,
                                  const std::string& fontName, int pixelSize, int boxWidth,
                                  TextHAlignment align, int maxTextureSize) {
    TTF_Font* font = text.empty() ? nullptr : fonts_.font(fontName, pixelSize);
    if (!font) return {};
    auto measure = [&](std::size_t begin, std::size_t end) {
        scratch_.assign(text, begin, end - begin);
        int w = 0, h = 0;
        // A failed measurement counts as width 0 and so never forces a break.
        return TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) == 0 ? w : 0;
    };
    breakTextLines(text, boxWidth, measure, lines_);

    int widest = 0;
    for (const TextLine& line : lines_) widest = std::max(widest, measure(line.begin, line.end));
    const int lineSkip = std::max(TTF_FontLineSkip(font), 1);
    const int width = boxWidth > 0 ? boxWidth : widest;
    // The last line takes the full font height: 3 lines with a skip of 20 and a height of 24 need
    // 2 * 20 + 24 = 64 pixels.
    const int height = lineSkip * static_cast<int>(lines_.size() - 1) + TTF_FontHeight(font);
    if (width <= 0 || height <= 0) return {};
    if (maxTextureSize > 0 && (width > maxTextureSize || height > maxTextureSize)) {
        log("SdlRenderer: text of %dx%d pixels is too large to draw", width, height);
        return {};
    }

    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) {
        log("SdlRenderer: no surface for text (%s)", SDL_GetError());
        return {};
    }
    // Transparent white rather than black, so that linear filtering does not darken the glyph
    // edges.
    SDL_FillRect(block, nullptr, 0x00FFFFFFu);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // An empty line draws nothing but keeps its space, since y comes from the index i.
        if (lines_[i].begin == lines_[i].end) continue;
        scratch_.assign(text, lines_[i].begin, lines_[i].end - lines_[i].begin);
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, scratch_.c_str(), white);
        if (!rendered) continue;
        SDL_Surface* line = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? rendered
                                : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        if (line) {
            // Centring a 14-pixel line in a 10-pixel box gives x = -2, and mergeWhite drops the
            // columns that fall outside.
            const int x = align == TextHAlignment::Left    ? 0
                          : align == TextHAlignment::Right ? width - line->w
                                                           : (width - line->w) / 2;
            mergeWhite(line, block, x, static_cast<int>(i) * lineSkip);
            // Without a conversion both pointers name the same surface, which must be freed once
            // only.
            if (line != rendered) SDL_FreeSurface(line);
        }
        SDL_FreeSurface(rendered);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, block);
    SDL_FreeSurface(block);
    if (!texture) {
        log("SdlRenderer: no texture for text (%s)", SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return {texture, width, height};
}

}  // namespace eng
