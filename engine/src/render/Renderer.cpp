#include "eng/Renderer.h"

#include <cstdint>

namespace eng {
namespace {

// Ideographs, kana, Hangul and full-width forms take a whole em; everything else about half.
bool isWide(std::uint32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Next code point of UTF-8 text; a malformed byte counts as one narrow character.
std::uint32_t nextCodePoint(const std::string& s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    std::uint32_t c = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : lead & 0x1Fu;
    if (extra == 0) return lead;
    const std::size_t start = i;
    for (; extra > 0; --extra) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            i = start;
            return '?';
        }
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    }
    return c;
}

}  // namespace

Size Renderer::measureText(const std::string& text, const std::string&, float fontSize) {
    float width = 0.f;
    for (std::size_t i = 0; i < text.size();)
        width += isWide(nextCodePoint(text, i)) ? fontSize : 0.55f * fontSize;
    return {width, text.empty() ? 0.f : 1.2f * fontSize};
}

bool Renderer::saveScreenshot(const std::string&) {
    return false;
}

}  // namespace eng
