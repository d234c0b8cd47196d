/*
 * Checks how sprites turn frames, textures and files into a content size and one recorded draw
 * command. Each drawing test adds a sprite to the scene, runs a frame and compares the quad the
 * renderer recorded with the expected one. Lookups that fail must return null.
 */
#include <string>
#include <vector>

#include "UiFixture.h"

namespace {

using eng::Rect;
using eng::Size;
using eng::Vec2;

struct FrameCase {
    const char* name;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size original;
    bool flipX;
    // The trimmed area is centred in the original box and then moved by the offset. For "trimmed",
    // x = (50 - 30) / 2 + 3 = 13 and y = (40 - 20) / 2 - 2 = 8. Mirroring reflects x within the
    // box: 50 - 13 - 30 = 7. A rotated frame keeps its upright width and height here.
    Rect expectedDest;  // in the sprite's own space
};

// Untrimmed, trimmed with an offset, rotated when packed, and trimmed + mirrored.
const FrameCase kFrames[] = {
    {"whole", {0, 0, 40, 20}, false, {0, 0}, {40, 20}, false, {0, 0, 40, 20}},
    {"trimmed", {10, 5, 30, 20}, false, {3, -2}, {50, 40}, false, {13, 8, 30, 20}},
    {"rotated", {2, 4, 30, 20}, true, {-4, 5}, {40, 36}, false, {1, 13, 30, 20}},
    {"trimmed_flipped", {10, 5, 30, 20}, false, {3, -2}, {50, 40}, true, {7, 8, 30, 20}},
};

class SpriteTest : public ui_test::UiTest {};

TEST_F(SpriteTest, FramesKeepTheirUntrimmedBoxAndDrawTheTrimmedAreaInPlace) {
    eng::Texture2D* texture = memoryTexture(64, 64);
    for (const FrameCase& c : kFrames) {
        SCOPED_TRACE(c.name);
        auto* frame = eng::SpriteFrame::create(texture, c.rect, c.rotated, c.offset, c.original);
        eng::SpriteFrameCache::instance().addSpriteFrame(frame, c.name);
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(c.name);
        ASSERT_NE(sprite, nullptr);
        sprite->setFlipX(c.flipX);
        sprite->setPosition(100, 50);
        scene->addChild(sprite);

        EXPECT_EQ(sprite->getContentSize(), c.original);
        // The default anchor is the centre, so "trimmed" at (100, 50) has its box corner at (75,
        // 30), from the untrimmed size.
        EXPECT_EQ(sprite->boundingBox(),
                  Rect(100 - c.original.width / 2, 50 - c.original.height / 2, c.original.width,
                       c.original.height));

        runFrame();
        ASSERT_EQ(renderer.quads.size(), 1u);
        const eng::QuadCommand& quad = renderer.quads[0];
        EXPECT_EQ(quad.texture, texture);
        // Source stays the packed rectangle; rotation and mirroring travel as flags beside it.
        EXPECT_EQ(quad.source, c.rect);
        EXPECT_EQ(quad.rotated, c.rotated);
        EXPECT_EQ(quad.flipX, c.flipX);
        EXPECT_EQ(quad.dest, c.expectedDest);
        const Vec2 worldCorner = quad.transform.apply(quad.dest.origin);
        // For "trimmed" this is (75, 30) + (13, 8) = (88, 38).
        EXPECT_EQ(worldCorner, sprite->boundingBox().origin + c.expectedDest.origin);
        // Without this the next case would record two quads and fail the size check.
        sprite->removeFromParent();
    }
}

TEST_F(SpriteTest, DisplayFrameChangesPictureAndSize) {
    eng::Texture2D* small = memoryTexture(10, 10);
    eng::Texture2D* large = memoryTexture(30, 24);
    eng::Sprite* sprite = eng::Sprite::createWithTexture(small);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Opacity and colour are set before the frame changes, to show that they belong to the sprite
    // and survive the swap.
    sprite->setOpacity(128);
    sprite->setColor({10, 20, 30});
    scene->addChild(sprite);

    sprite->setDisplayFrame(eng::SpriteFrame::createWithTexture(large));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 24));
    sprite->setDisplayFrame(nullptr);  // ignored
    EXPECT_EQ(sprite->getTexture(), large);

    runFrame();
    ASSERT_EQ(renderer.quads.size(), 1u);
    EXPECT_EQ(renderer.quads[0].texture, large);
    EXPECT_EQ(renderer.quads[0].dest, Rect(0, 0, 30, 24));
    EXPECT_EQ(renderer.quads[0].opacity, 128);
    EXPECT_EQ(renderer.quads[0].color, (eng::Color3B{10, 20, 30}));
}

TEST_F(SpriteTest, PicturesComeFromFilesAndUnknownNamesGiveNullWithALogLine) {
    const std::string file = picture("ui/box.png", 12, 8);
    eng::Sprite* sprite = eng::Sprite::create(file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 8));

    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it is reset below before the vector goes
    // out of scope.
    eng::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    eng::setLogQuiet(true);
    EXPECT_EQ(eng::Sprite::create("ui/missing.png"), nullptr);
    EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_EQ(eng::Sprite::createWithSpriteFrame(nullptr), nullptr);
    eng::setLogSink(nullptr);
    eng::setLogQuiet(false);
    // Only the frame name is looked for; the log text for the missing file and the null frame is
    // left open.
    bool namedFrame = false;
    for (const std::string& line : lines) {
        if (line.find("no_such_frame.png") != std::string::npos) namedFrame = true;
    }
    EXPECT_TRUE(namedFrame);
}

}  // namespace
