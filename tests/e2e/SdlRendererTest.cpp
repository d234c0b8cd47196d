// The SDL drawing backend, offscreen (no display): what lands where in the 960 by 640 picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "eng/AutoreleasePool.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Texture2D.h"
#include "eng/TextureCache.h"
#include "eng/sdl/SdlRenderer.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
    kBlack{0, 0, 0};

// A 32 by 16 picture in four solid quarters: red top-left, green top-right, blue bottom-left,
// white bottom-right. Sampling quarter centres keeps filtering out of the results.
Rgb quarterColour(int x, int y, int w, int h) {
    const bool right = x >= w / 2, bottom = y >= h / 2;
    return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
}

void put(Image& image, int x, int y, const Rgb& c) {
    std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    p[0] = static_cast<std::uint8_t>(c.r);
    p[1] = static_cast<std::uint8_t>(c.g);
    p[2] = static_cast<std::uint8_t>(c.b);
    p[3] = 255;
}

Image blank(int w, int h, const Rgb& fill) {
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) put(image, x, y, fill);
    return image;
}

Image quarters(int w = 32, int h = 16) {
    Image image = blank(w, h, kBlack);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) put(image, x, y, quarterColour(x, y, w, h));
    return image;
}

// The same picture turned a quarter clockwise, as a packer stores it, at (4, 2) of a magenta
// sheet (magenta on screen means the wrong area was sampled).
Image packedRotated() {
    Image sheet = blank(24, 40, {255, 0, 255});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) put(sheet, 4 + (15 - y), 2 + x, quarterColour(x, y, 32, 16));
    return sheet;
}

RefPtr<Texture2D> texture(Image image) {
    RefPtr<Texture2D> t(Texture2D::create(std::move(image), "test.png"));
    AutoreleasePool::instance().drain();
    return t;
}

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* assets = std::getenv("RABBITRUN_TEST_ASSETS");
        FileUtils::instance().setAssetRoot(assets ? assets : RABBITRUN_ASSETS_DEFAULT);
        std::string pattern = (fs::temp_directory_path() / "rr-sdl-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        renderer_ = SdlRenderer::createOffscreen(960, 640);
        ASSERT_TRUE(renderer_);
    }
    void TearDown() override {
        renderer_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // One frame drawn by `draw`, read back through a screenshot.
    Image frame(const std::function<void(SdlRenderer&)>& draw) {
        renderer_->beginFrame();
        draw(*renderer_);
        renderer_->endFrame();
        const std::string path = (dir_ / "shot.png").string();
        EXPECT_TRUE(renderer_->saveScreenshot(path));
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        Image image;
        EXPECT_TRUE(
            image.decodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_EQ(image.width, 960);
        EXPECT_EQ(image.height, 640);
        return image;
    }

    fs::path dir_;
    std::unique_ptr<SdlRenderer> renderer_;
};

// The colour of the pixel holding design point (x, y), origin bottom-left.
Rgb at(const Image& image, float x, float y) {
    const int col = static_cast<int>(x), row = 639 - static_cast<int>(y);
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(row) * image.width + col) * 4];
    return {p[0], p[1], p[2]};
}

bool near(const Rgb& a, const Rgb& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

int litPixels(const Image& image, float x0, float y0, float x1, float y1) {
    int lit = 0;
    for (float y = y0; y < y1; y += 1.f)
        for (float x = x0; x < x1; x += 1.f) {
            const Rgb c = at(image, x, y);
            lit += c.r + c.g + c.b > 150;
        }
    return lit;
}

QuadCommand quadOf(Texture2D* t, const Rect& source, const Rect& dest) {
    QuadCommand q;
    q.texture = t;
    q.source = source;
    q.dest = dest;
    return q;
}

struct PlacementCase {
    const char* name;
    bool rotatedFrame, flipX, flipY, turnClockwise;
    Rgb topLeft, topRight, bottomLeft, bottomRight;  // quarters of the drawn 320 by 160 area
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class QuadPlacementTest : public SdlRendererTest,
                          public ::testing::WithParamInterface<PlacementCase> {};

// The picture lands at dest through the transform, the right way up, whatever the packing.
TEST_P(QuadPlacementTest, QuartersLandWhereThePictureHasThem) {
    const PlacementCase& c = GetParam();
    RefPtr<Texture2D> plain = texture(quarters());
    RefPtr<Texture2D> packed = texture(packedRotated());
    QuadCommand q = c.rotatedFrame ? quadOf(packed.get(), Rect(4, 2, 32, 16), Rect(0, 0, 320, 160))
                                   : quadOf(plain.get(), Rect(0, 0, 32, 16), Rect(0, 0, 320, 160));
    q.rotated = c.rotatedFrame;
    q.flipX = c.flipX;
    q.flipY = c.flipY;
    // Area on screen: x 100..420, y 200..360 (the turned one: 320 high, 160 wide).
    q.transform.tx = 100;
    q.transform.ty = 200;
    float w = 320, h = 160;
    if (c.turnClockwise) {
        q.transform.a = 0, q.transform.b = -1, q.transform.c = 1, q.transform.d = 0;
        q.transform.ty = 520;
        std::swap(w, h);
    }
    const Image image = frame([&](SdlRenderer& r) { r.drawQuad(q); });
    const float x0 = 100, y0 = 200;
    EXPECT_EQ(at(image, x0 + w / 4, y0 + 3 * h / 4), c.topLeft) << c.name;
    EXPECT_EQ(at(image, x0 + 3 * w / 4, y0 + 3 * h / 4), c.topRight) << c.name;
    EXPECT_EQ(at(image, x0 + w / 4, y0 + h / 4), c.bottomLeft) << c.name;
    EXPECT_EQ(at(image, x0 + 3 * w / 4, y0 + h / 4), c.bottomRight) << c.name;
    EXPECT_EQ(at(image, x0 - 5, y0 + h / 2), kBlack) << "nothing left of the area";
    EXPECT_EQ(at(image, x0 + w + 5, y0 + h / 2), kBlack) << "nothing right of the area";
}

INSTANTIATE_TEST_SUITE_P(
    Placements, QuadPlacementTest,
    ::testing::Values(
        PlacementCase{"plain", false, false, false, false, kRed, kGreen, kBlue, kWhite},
        PlacementCase{"flipX", false, true, false, false, kGreen, kRed, kWhite, kBlue},
        PlacementCase{"flipY", false, false, true, false, kBlue, kWhite, kRed, kGreen},
        PlacementCase{"packed rotated", true, false, false, false, kRed, kGreen, kBlue, kWhite},
        PlacementCase{"packed rotated, flipX", true, true, false, false, kGreen, kRed, kWhite,
                      kBlue},
        // Turned a quarter clockwise on screen: the top-left quarter goes top-right.
        PlacementCase{"turned", false, false, false, true, kBlue, kRed, kWhite, kGreen}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A picture as large as the output, mirrored either way (the software renderer once read
// outside such pictures when a quad did not start at its top-left corner).
TEST_F(SdlRendererTest, PicturesCoveringTheWholeOutputDrawAtEveryFlip) {
    RefPtr<Texture2D> screen = texture(quarters(960, 640));
    for (int flips = 0; flips < 4; ++flips) {
        QuadCommand q = quadOf(screen.get(), Rect(0, 0, 960, 640), Rect(0, 0, 960, 640));
        q.flipX = flips & 1;
        q.flipY = flips & 2;
        const Image image = frame([&](SdlRenderer& r) { r.drawQuad(q); });
        EXPECT_EQ(at(image, 240, 480),
                  q.flipX ? (q.flipY ? kWhite : kGreen) : (q.flipY ? kBlue : kRed))
            << "flips " << flips;
        EXPECT_EQ(at(image, 959, 0),
                  q.flipX ? (q.flipY ? kRed : kBlue) : (q.flipY ? kGreen : kWhite))
            << "flips " << flips;
    }
}

// A picture whose colour tells where in it a pixel came from: red grows from left to right,
// green from top to bottom.
Image gradient(int w, int h) {
    Image image = blank(w, h, kBlack);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) put(image, x, y, {x * 255 / (w - 1), y * 255 / (h - 1), 128});
    return image;
}

struct LargeCase {
    const char* name;
    int w, h;
    float scale, degrees, offsetX;  // about the output's centre
};

void PrintTo(const LargeCase& c, std::ostream* out) {
    *out << c.name;
}

class LargePictureTest : public SdlRendererTest, public ::testing::WithParamInterface<LargeCase> {};

// Large pictures turned, shrunk and blown up (the software renderer's triangles once read
// outside pictures from about 1000 pixels on): every pixel shows the part of the picture that
// the transform puts there, and nothing lands outside it.
TEST_P(LargePictureTest, EveryPixelComesFromWhereTheTransformPutsIt) {
    const LargeCase& c = GetParam();
    RefPtr<Texture2D> picture = texture(gradient(c.w, c.h));
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
    QuadCommand q = quadOf(picture.get(), Rect(0, 0, w, h), Rect(-w / 2, -h / 2, w, h));
    const float turn = c.degrees * 3.14159265f / 180.f;
    const float cosine = c.scale * std::cos(turn), sine = c.scale * std::sin(turn);
    q.transform = {cosine, sine, -sine, cosine, 480.f + c.offsetX, 320.f};
    const Image image = frame([&](SdlRenderer& r) { r.drawQuad(q); });

    const AffineTransform toPicture = q.transform.inverse();
    int inside = 0;
    for (int y = 3; y < 640; y += 17)
        for (int x = 3; x < 960; x += 19) {
            const Vec2 p = toPicture.apply({x + 0.5f, y + 0.5f});
            const float u = (p.x + w / 2) / w, v = (h / 2 - p.y) / h;
            const Rgb seen = at(image, static_cast<float>(x), static_cast<float>(y));
            if (u < -0.02f || u > 1.02f || v < -0.02f || v > 1.02f) {
                EXPECT_EQ(seen, kBlack) << "outside the picture at " << x << ", " << y;
            } else if (u > 0.02f && u < 0.98f && v > 0.02f && v < 0.98f) {
                const Rgb expected{static_cast<int>(u * 255), static_cast<int>(v * 255), 128};
                EXPECT_TRUE(near(seen, expected, 8))
                    << "at " << x << ", " << y << ": " << seen << " for " << expected;
                ++inside;
            }
        }
    EXPECT_GT(inside, 0) << "the case draws nothing on screen";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LargePictureTest,
    ::testing::Values(LargeCase{"1024 turned at full size", 1024, 1024, 1.f, 30.f, 0.f},
                      LargeCase{"1024 turned at three quarters", 1024, 1024, 0.75f, 30.f, 0.f},
                      LargeCase{"1024 turned and shrunk", 1024, 1024, 0.3f, 75.f, 0.f},
                      LargeCase{"2048 slightly turned", 2048, 2048, 0.4f, 10.f, 0.f},
                      LargeCase{"4096 wide strip turned", 4096, 512, 0.5f, 60.f, 0.f},
                      LargeCase{"2048 upright, stretched", 2048, 2048, 3.f, 0.f, 0.f},
                      LargeCase{"1024 blown up far beyond the output", 1024, 1024, 40.f, 30.f,
                                5000.f}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A wide upright picture (the scrolling bands are 961 pixels wide) at fractional positions: no
// column inside it shows what is behind (a quad split into cells once left a seam a pixel wide).
TEST_F(SdlRendererTest, WideUprightPicturesDrawWithoutSeamsAtAnyFraction) {
    RefPtr<Texture2D> band = texture(blank(961, 384, kWhite));
    for (int step = 0; step < 40; ++step) {
        const float centre = 480.f + 0.37f * static_cast<float>(step);
        QuadCommand q = quadOf(band.get(), Rect(0, 0, 961, 384), Rect(-480.5f, -192, 961, 384));
        q.transform = {1.f, 0.f, 0.f, 1.f, centre, 192.f};
        const Image image = frame([&](SdlRenderer& r) { r.drawQuad(q); });
        int seams = 0;  // over the columns the picture covers whole
        for (int x = static_cast<int>(centre - 480.5f) + 1; x < 960; ++x)
            seams += at(image, static_cast<float>(x), 300.f) != kWhite;
        EXPECT_EQ(seams, 0) << "columns showing the background with the picture's centre at "
                            << centre;
    }
}

// A transform gone to NaN (a scale read from damaged data) draws nothing instead of handing
// the renderer corners it cannot convert.
TEST_F(SdlRendererTest, QuadsWithCornersThatAreNotNumbersDrawNothing) {
    RefPtr<Texture2D> white = texture(blank(8, 8, kWhite));
    QuadCommand q = quadOf(white.get(), Rect(0, 0, 8, 8), Rect(0, 0, 100, 100));
    q.transform.a = q.transform.d = std::nanf("");
    const Image image = frame([&](SdlRenderer& r) { r.drawQuad(q); });
    EXPECT_EQ(litPixels(image, 0, 0, 960, 640), 0);
}

TEST_F(SdlRendererTest, ColourAndOpacityTintThePicture) {
    RefPtr<Texture2D> white = texture(blank(8, 8, kWhite));
    QuadCommand q = quadOf(white.get(), Rect(0, 0, 8, 8), Rect(0, 0, 100, 100));
    q.color = {255, 128, 0};
    q.opacity = 128;
    const Image image = frame([&](SdlRenderer& r) { r.drawQuad(q); });
    EXPECT_TRUE(near(at(image, 50, 50), {128, 64, 0})) << at(image, 50, 50);
}

TEST_F(SdlRendererTest, LaterQuadsCoverEarlierOnesAcrossTextures) {
    RefPtr<Texture2D> red = texture(blank(4, 4, kRed));
    RefPtr<Texture2D> blue = texture(blank(4, 4, kBlue));
    const Image image = frame([&](SdlRenderer& r) {
        r.drawQuad(quadOf(red.get(), Rect(0, 0, 4, 4), Rect(0, 0, 200, 200)));
        r.drawQuad(quadOf(blue.get(), Rect(0, 0, 4, 4), Rect(100, 0, 200, 200)));
        r.drawQuad(quadOf(red.get(), Rect(0, 0, 4, 4), Rect(250, 0, 100, 100)));
    });
    EXPECT_EQ(at(image, 50, 50), kRed);
    EXPECT_EQ(at(image, 150, 50), kBlue);
    EXPECT_EQ(at(image, 275, 50), kRed);
}

TEST_F(SdlRendererTest, NestedClipsIntersectAndPopRestores) {
    RefPtr<Texture2D> white = texture(blank(4, 4, kWhite));
    const QuadCommand full = quadOf(white.get(), Rect(0, 0, 4, 4), Rect(0, 0, 960, 640));
    const Image image = frame([&](SdlRenderer& r) {
        r.pushClip(Rect(0, 0, 480, 640));
        r.pushClip(Rect(240, 320, 480, 320));
        r.drawQuad(full);  // only x 240..480, y 320..640
        r.popClip();
        r.pushClip(Rect(600, 0, 100, 100));  // outside the outer clip: nothing
        r.drawQuad(full);
        r.popClip();
        r.popClip();
        r.pushClip(Rect(800, 0, 160, 100));
        r.drawQuad(full);  // x 800..960, y 0..100
        r.popClip();
    });
    EXPECT_EQ(at(image, 300, 500), kWhite);
    EXPECT_EQ(at(image, 200, 500), kBlack);
    EXPECT_EQ(at(image, 300, 200), kBlack);
    EXPECT_EQ(at(image, 650, 50), kBlack);
    EXPECT_EQ(at(image, 900, 50), kWhite);
    EXPECT_EQ(at(image, 900, 150), kBlack);
}

TEST_F(SdlRendererTest, DesignAreaStretchesToAnyOutputAndScreenshotsAreDesignSize) {
    renderer_->setOutputSize(480, 960);  // half as wide, half again as high
    RefPtr<Texture2D> plain = texture(quarters());
    const Image image = frame([&](SdlRenderer& r) {
        r.drawQuad(quadOf(plain.get(), Rect(0, 0, 32, 16), Rect(480, 0, 480, 320)));
    });
    EXPECT_EQ(at(image, 600, 240), kRed);
    EXPECT_EQ(at(image, 840, 240), kGreen);
    EXPECT_EQ(at(image, 600, 80), kBlue);
    EXPECT_EQ(at(image, 840, 80), kWhite);
    EXPECT_EQ(at(image, 300, 80), kBlack);
}

TEST_F(SdlRendererTest, PicturesOutliveRenderersAndDeviceResets) {
    RefPtr<Texture2D> white = texture(blank(4, 4, kWhite));
    const QuadCommand q = quadOf(white.get(), Rect(0, 0, 4, 4), Rect(0, 0, 100, 100));
    frame([&](SdlRenderer& r) { r.drawQuad(q); });
    EXPECT_NE(white->backendHandle, nullptr);

    renderer_->invalidateDeviceObjects();
    EXPECT_EQ(white->backendHandle, nullptr);
    EXPECT_EQ(at(frame([&](SdlRenderer& r) { r.drawQuad(q); }), 50, 50), kWhite)
        << "uploaded again";

    // A picture released while the renderer lives gives its handle back at once.
    {
        RefPtr<Texture2D> brief = texture(blank(4, 4, kRed));
        frame([&](SdlRenderer& r) {
            r.drawQuad(quadOf(brief.get(), Rect(0, 0, 4, 4), Rect(0, 0, 9, 9)));
        });
    }
    renderer_.reset();
    EXPECT_EQ(white->backendHandle, nullptr);
    EXPECT_EQ(white->backendRelease, nullptr);
    white->releaseBackendHandle();  // nothing left that points into the gone renderer

    // Another renderer draws the same picture.
    renderer_ = SdlRenderer::createOffscreen(960, 640);
    ASSERT_TRUE(renderer_);
    EXPECT_EQ(at(frame([&](SdlRenderer& r) { r.drawQuad(q); }), 50, 50), kWhite);
}

// Once on the device, a picture read from a file keeps no copy of its pixels; when the device is
// lost or another renderer draws it, the pixels come back from the file the same.
TEST_F(SdlRendererTest, UploadedFilePicturesDropTheirPixelsAndReadThemAgain) {
    RefPtr<Texture2D> picture(TextureCache::instance().addImage("ui_main/ui_main_item1.png"));
    ASSERT_NE(picture, nullptr);
    const float w = static_cast<float>(picture->getPixelsWide());
    const float h = static_cast<float>(picture->getPixelsHigh());
    const QuadCommand q = quadOf(picture.get(), Rect(0, 0, w, h), Rect(0, 0, w, h));
    const Image first = frame([&](SdlRenderer& r) { r.drawQuad(q); });
    EXPECT_FALSE(picture->holdsPixels());

    renderer_->invalidateDeviceObjects();
    const Image again = frame([&](SdlRenderer& r) { r.drawQuad(q); });
    EXPECT_FALSE(picture->holdsPixels());
    EXPECT_EQ(again.rgba, first.rgba) << "the picture read again draws the same";
    EXPECT_NE(first.rgba, frame([](SdlRenderer&) {}).rgba) << "the picture was drawn at all";
    TextureCache::instance().removeAllTextures();
}

struct TextCase {
    const char* name;
    TextHAlignment h;
    TextVAlignment v;
    // The part of the 400 by 200 box (at 200, 200) where the text must be, in box fractions.
    float x0, x1, y0, y1;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class TextPlacementTest : public SdlRendererTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextPlacementTest, TextSitsInItsBoxAsAligned) {
    const TextCase& c = GetParam();
    const std::string text = "Run 兔子";
    const std::string font = "Thonburi";
    TextCommand t;
    t.text = &text;
    t.fontName = &font;
    t.fontSize = 40;
    t.box = Size(400, 200);
    t.hAlign = c.h;
    t.vAlign = c.v;
    t.transform.tx = 200;
    t.transform.ty = 200;
    const Image image = frame([&](SdlRenderer& r) { r.drawText(t); });
    const float bx0 = 200 + 400 * c.x0, bx1 = 200 + 400 * c.x1;
    const float by0 = 200 + 200 * c.y0, by1 = 200 + 200 * c.y1;
    EXPECT_GT(litPixels(image, bx0, by0, bx1, by1), 200) << c.name;
    // Antialiased edges may touch the pixel next to the box.
    EXPECT_EQ(litPixels(image, bx0 - 2, by0 - 2, bx1 + 2, by1 + 2),
              litPixels(image, 0, 0, 960, 640))
        << c.name << ": text outside its place";
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextPlacementTest,
                         ::testing::Values(TextCase{"left_top", TextHAlignment::Left,
                                                    TextVAlignment::Top, 0, 0.55f, 0.55f, 1},
                                           TextCase{"right_bottom", TextHAlignment::Right,
                                                    TextVAlignment::Bottom, 0.45f, 1, 0, 0.45f},
                                           TextCase{"centre", TextHAlignment::Center,
                                                    TextVAlignment::Center, 0.2f, 0.8f, 0.25f,
                                                    0.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlRendererTest, LongTextWrapsInsideTheBoxAndTakesTheLabelsColour) {
    const std::string text = "奖券不能保存，每次最多购买10张";
    const std::string font = "Impack";
    TextCommand t;
    t.text = &text;
    t.fontName = &font;
    t.fontSize = 30;
    t.box = Size(300, 100);
    t.color = {0, 255, 0};
    t.transform.tx = 100;
    t.transform.ty = 100;
    const Image image = frame([&](SdlRenderer& r) { r.drawText(t); });
    const int all = litPixels(image, 0, 0, 960, 640);
    EXPECT_GT(all, 500);
    EXPECT_EQ(litPixels(image, 98, 98, 402, 202), all) << "wrapped, not running out of the box";
    EXPECT_GT(litPixels(image, 100, 150, 400, 200), 100) << "first line";
    EXPECT_GT(litPixels(image, 100, 100, 400, 150), 100) << "second line";
    for (float x = 100; x < 400; x += 1) {
        for (float y = 100; y < 200; y += 1) {
            const Rgb c = at(image, x, y);
            ASSERT_TRUE(c.r < 40 && c.b < 40) << "green text, got " << c;
        }
    }
}

TEST_F(SdlRendererTest, TextScalesWithItsTransformAndMeasuresWithItsFont) {
    const std::string text = "Rabbit";
    const std::string font = "Thonburi";
    const Size one = renderer_->measureText(text, font, 20);
    const Size two = renderer_->measureText(text, font, 40);
    EXPECT_GT(one.width, 20);
    EXPECT_NEAR(two.width, 2 * one.width, one.width * 0.1f);
    EXPECT_NEAR(two.height, 2 * one.height, one.height * 0.1f);
    EXPECT_GT(renderer_->measureText("兔子兔子兔子", font, 20).width, 100);

    // An unboxed label fills its measured size; scaled up twice it covers twice the width.
    TextCommand t;
    t.text = &text;
    t.fontName = &font;
    t.fontSize = 20;
    t.transform = {2, 0, 0, 2, 100, 100};
    const Image image = frame([&](SdlRenderer& r) { r.drawText(t); });
    const float x1 = 100 + 2 * one.width, y1 = 100 + 2 * one.height;
    const int all = litPixels(image, 0, 0, 960, 640);
    EXPECT_GT(all, 300);
    EXPECT_EQ(litPixels(image, 100, 100, x1 + 10, y1 + 10), all);
    EXPECT_GT(litPixels(image, 100 + 1.5f * one.width, 100, x1 + 10, y1 + 10), 30)
        << "reaches the far end";
}

}  // namespace
