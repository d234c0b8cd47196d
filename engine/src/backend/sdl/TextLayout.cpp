#include "TextLayout.h"

#include <cstdint>

namespace eng {
namespace {

// Ideographs, kana, Hangul and full-width forms: a line may break on either side of them.
bool isIdeograph(std::uint32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Decodes the code point at `i` and moves `i` past it; a malformed byte counts as one
// character of its own, so the loop always advances.
std::uint32_t nextCodePoint(const std::string& s, std::size_t& i, std::size_t end) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0) return lead;
    std::uint32_t c = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : lead & 0x1Fu;
    const std::size_t start = i;
    for (int k = 0; k < extra; ++k) {
        if (i >= end || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            i = start;
            return 0xFFFD;
        }
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    }
    return c;
}

std::size_t trimEnd(const std::string& s, std::size_t begin, std::size_t end) {
    while (end > begin && s[end - 1] == ' ') --end;
    return end;
}

std::size_t skipSpaces(const std::string& s, std::size_t at, std::size_t end) {
    while (at < end && s[at] == ' ') ++at;
    return at;
}

void breakParagraph(const std::string& text, std::size_t first, std::size_t last, int maxWidth,
                    const std::function<int(std::size_t, std::size_t)>& width,
                    std::vector<TextLine>& lines) {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t start = first;
    std::size_t lastBreak = kNone;  // where the current line may end
    std::size_t i = first;
    while (i < last) {
        const std::size_t at = i;
        const std::uint32_t c = nextCodePoint(text, i, last);
        if (c == ' ') {
            if (at > start) lastBreak = at;
            continue;  // trailing spaces never push a line over the edge
        }
        const bool ideograph = isIdeograph(c);
        if (ideograph && at > start) lastBreak = at;
        while (maxWidth > 0 && width(start, i) > maxWidth) {
            const std::size_t cut = lastBreak != kNone && lastBreak > start ? lastBreak : at;
            if (cut <= start) break;  // a single character wider than the box
            lines.push_back({start, trimEnd(text, start, cut)});
            start = skipSpaces(text, cut, last);
            lastBreak = kNone;
        }
        if (ideograph) lastBreak = i;
    }
    lines.push_back({start, trimEnd(text, start, last)});
}

}  // namespace

void breakTextLines(const std::string& text, int maxWidth,
                    const std::function<int(std::size_t, std::size_t)>& width,
                    std::vector<TextLine>& lines) {
    lines.clear();
    std::size_t first = 0;
    while (true) {
        const std::size_t newline = text.find('\n', first);
        const std::size_t last = newline == std::string::npos ? text.size() : newline;
        breakParagraph(text, first, last, maxWidth, width, lines);
        if (newline == std::string::npos) break;
        first = newline + 1;
    }
}

}  // namespace eng
