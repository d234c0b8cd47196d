// Line breaking of label text, with a stand-in measure: one unit per ASCII byte, two per
// other character (an ideograph is about twice as wide as a Latin letter).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextLayout.h"

namespace {

std::vector<std::string> wrap(const std::string& text, int maxWidth) {
    auto width = [&](std::size_t begin, std::size_t end) {
        int w = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x80)
                w += 1;
            else if (byte >= 0xC0)
                w += 2;  // lead byte of a multi-byte character
        }
        return w;
    };
    std::vector<eng::TextLine> lines;
    eng::breakTextLines(text, maxWidth, width, lines);
    std::vector<std::string> out;
    for (const eng::TextLine& line : lines)
        out.push_back(text.substr(line.begin, line.end - line.begin));
    return out;
}

using Lines = std::vector<std::string>;

TEST(TextLayoutTest, BreaksAtSpacesIdeographsAndNewlines) {
    const struct {
        const char* text;
        int maxWidth;
        Lines expected;
    } cases[] = {
        {"hello world", 7, {"hello", "world"}},
        {"hello world", 0, {"hello world"}},
        {"hello world", 11, {"hello world"}},
        {"aa   bb", 3, {"aa", "bb"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"兔子跑得很快", 5, {"兔子", "跑得", "很快"}},
        {"run 兔子", 5, {"run", "兔子"}},
        {"兔子run", 5, {"兔子", "run"}},
        {"买10张", 4, {"买10", "张"}},  // digits stay together
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"兔兔", 1, {"兔", "兔"}},
        {"", 5, {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrap(c.text, c.maxWidth), c.expected) << c.text << " / " << c.maxWidth;
}

TEST(TextLayoutTest, MalformedTextStillEndsAndKeepsEveryByte) {
    const std::string text =
        "\xE5\x85"
        "ab\xFF"
        "cd \xF0\x9F";
    std::string joined;
    for (const std::string& line : wrap(text, 2)) joined += line;
    for (char ch : std::string("abcd")) EXPECT_NE(joined.find(ch), std::string::npos);
    EXPECT_GE(joined.size(), text.size() - 1);  // at most the space at a wrap is dropped
}

}  // namespace
