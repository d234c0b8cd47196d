#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// One line of wrapped text: the byte range [begin, end) of the source text.
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Splits UTF-8 text into lines: at every '\n', and, when maxWidth > 0, wherever the line would
// grow wider than maxWidth. Lines break after a space or before and after an ideograph (Chinese
// has no spaces between words); a word wider than the box is cut between characters, and a
// single character wider than the box stays alone on its line. Spaces at a wrap are dropped.
// `width` measures a byte range of the text in the same unit as maxWidth.
void breakTextLines(const std::string& text, int maxWidth,
                    const std::function<int(std::size_t begin, std::size_t end)>& width,
                    std::vector<TextLine>& lines);

}  // namespace eng
