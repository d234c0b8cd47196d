/*
 * Checks PNG decoding and saving on pictures held in memory. Valid files come from a separate
 * builder, so the decoder is compared with pixels worked out by hand and not with its own encoder.
 * The damaged inputs are mostly made by cutting or altering one good file. The last test closes
 * the loop by saving a picture, reading the bytes back and decoding them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "PngBuilder.h"
#include "TempRoot.h"
#include "eng/Image.h"

namespace {

using Pixels = std::vector<std::uint8_t>;

// Passes the length explicitly, since PNG data contains zero bytes and cannot be treated as a C
// string.
bool decode(const std::string& png, eng::Image& image) {
    return image.decodePng(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
}

TEST(ImageTest, DecodesEveryColourTypeToStraightRgba) {
    // Samples are widened or cut to 8 bits. In "grey 1" the bits 1, 0, 1 become 255, 0, 255 and
    // the other five bits are padding. In "palette 2" the byte 00 01 10 00 gives indices 0, 1, 2;
    // the transparency list has two entries, so index 2 stays opaque. In "grey 16" the value
    // 0x40FF gives 0x40: the high byte is kept, where rounding would give 0x41.
    const struct {
        const char* what;
        std::string png;
        int width, height;
        // Four bytes per pixel, rows from top to bottom. Colour is not multiplied by alpha: the
        // second "rgba 8" pixel keeps 250, 251, 252 although its alpha is 0.
        Pixels rgba;
    } cases[] = {
        {"rgba 8",
         PngBuilder(2, 1, 8, PngBuilder::Rgba).build({{1, 2, 3, 4, 250, 251, 252, 0}}),
         2,
         1,
         {1, 2, 3, 4, 250, 251, 252, 0}},
        {"rgb 8",
         PngBuilder(1, 2, 8, PngBuilder::Rgb).build({{10, 20, 30}, {40, 50, 60}}),
         1,
         2,
         {10, 20, 30, 255, 40, 50, 60, 255}},
        {"grey 8",
         PngBuilder(2, 1, 8, PngBuilder::Grey).build({{0, 77}}),
         2,
         1,
         {0, 0, 0, 255, 77, 77, 77, 255}},
        {"grey 1",
         PngBuilder(3, 1, 1, PngBuilder::Grey).build({{0b10100000}}),
         3,
         1,
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"grey+alpha 8",
         PngBuilder(1, 1, 8, PngBuilder::GreyAlpha).build({{90, 128}}),
         1,
         1,
         {90, 90, 90, 128}},
        {"grey 8 with transparent colour",
         PngBuilder(2, 1, 8, PngBuilder::Grey).transparency({0, 7}).build({{7, 8}}),
         2,
         1,
         {7, 7, 7, 0, 8, 8, 8, 255}},
        {"palette 2 with alpha",
         PngBuilder(3, 1, 2, PngBuilder::Palette)
             .palette({255, 0, 0, 0, 255, 0, 0, 0, 255})
             .transparency({255, 64})
             .build({{0b00011000}}),
         3,
         1,
         {255, 0, 0, 255, 0, 255, 0, 64, 0, 0, 255, 255}},
        {"rgba 16",
         PngBuilder(1, 1, 16, PngBuilder::Rgba)
             .build({{0xAB, 0xCD, 0x12, 0x34, 0xFF, 0x00, 0x80, 0x01}}),
         1,
         1,
         {0xAB, 0x12, 0xFF, 0x80}},
        {"grey 16",
         PngBuilder(1, 1, 16, PngBuilder::Grey).build({{0x40, 0xFF}}),
         1,
         1,
         {0x40, 0x40, 0x40, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Image image;
        ASSERT_TRUE(decode(c.png, image));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.rgba, c.rgba);
    }
}

TEST(ImageTest, RefusesMalformedAndOversizedPictures) {
    const std::string good =
        PngBuilder(2, 2, 8, PngBuilder::Rgb).build({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 1, 2, 3}});
    std::string badCrc = good;
    // The signature takes 8 bytes and the header chunk 25, so IDAT starts at 33 and its data at
    // 41. After 2 zlib bytes, 5 block bytes and the filter byte at 48, the pixels start at 49.
    // Byte 50 is the second one, and its checksums are left as they were.
    badCrc[50] ^= 0x55;  // a pixel byte inside the IDAT chunk
    std::string random(300, '\0');
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 gen(7);
    for (char& ch : random) ch = static_cast<char>(gen());

    // Cutting 20 bytes removes the 12 of IEND, the 4 of the IDAT checksum and the last 4 of the
    // zlib stream, so the pixels are there but the chunk is short. The 9000 pixel row is complete,
    // which leaves its width as the reason for refusal.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"signature only", good.substr(0, 8)},
        {"cut in the header", good.substr(0, 20)},
        {"cut in the image data", good.substr(0, good.size() - 20)},
        {"damaged image data", badCrc},
        {"random bytes", random},
        {"random bytes after a signature", good.substr(0, 8) + random},
        {"zero width", PngBuilder(0, 1, 8, PngBuilder::Rgb).build({{}})},
        {"too wide", PngBuilder(9000, 1, 8, PngBuilder::Grey).build({Pixels(9000, 0)})},
        {"too few rows", PngBuilder(1, 3, 8, PngBuilder::Grey).build({{1}})},
        {"palette without PLTE", PngBuilder(1, 1, 8, PngBuilder::Palette).build({{0}})},
        {"bad depth for rgb", PngBuilder(1, 1, 4, PngBuilder::Rgb).build({{0}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Image image;
        // The image starts out filled, with 5 * 5 * 4 = 100 bytes, to prove that a failed decode
        // clears old content and does not leave a stale picture behind.
        image.width = image.height = 5;
        image.rgba.assign(100, 1);
        EXPECT_FALSE(decode(c.bytes, image));
        EXPECT_TRUE(image.empty());
        EXPECT_TRUE(image.rgba.empty());
    }
}

TEST(ImageTest, SavedPicturesDecodeToTheSamePixels) {
    TempRoot root;
    eng::Image image;
    image.width = 3;
    image.height = 2;
    // The 24 values run from 0 to 253 without a repeat, so swapped channels or rows would show.
    // Alpha varies too, starting at 33, so a save that multiplied colour by alpha would lose data.
    for (int i = 0; i < 3 * 2 * 4; ++i) image.rgba.push_back(static_cast<std::uint8_t>(i * 11));
    const std::string path = (root.base() / "out.png").string();
    ASSERT_TRUE(image.savePng(path));

    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    eng::Image back;
    ASSERT_TRUE(decode(bytes.str(), back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);

    // Failures are reported through the return value: a picture without pixels cannot be saved,
    // and a target folder that does not exist makes the save fail.
    EXPECT_FALSE(eng::Image{}.savePng((root.base() / "empty.png").string()));
    EXPECT_FALSE(image.savePng((root.base() / "no" / "such" / "dir.png").string()));
}

}  // namespace
