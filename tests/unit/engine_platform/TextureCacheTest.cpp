/*
 * Checks how the texture cache loads, shares, reloads and drops pictures, and how cached
 * animations hold their frames. Tests write real PNG files into a temporary asset root, ask the
 * cache for them by name and look at the texture that comes back. Both caches are process-wide
 * singletons, so what one test leaves in them would be seen by the next. Reference counts are read
 * only after the autorelease pool is drained, because references still waiting there would be
 * counted too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TempRoot.h"
#include "eng/Animation.h"
#include "eng/AnimationCache.h"
#include "eng/TextureCache.h"

namespace {

// Counts calls of the release callback across the whole process, so a test sets it to zero before
// it relies on the number.
int releasedHandles = 0;
void countRelease(void*) {
    ++releasedHandles;
}

// The cache outlives a test while its files do not, so it is emptied on both sides. TearDown runs
// before the members are destroyed, which means the textures leave the cache while the temporary
// directory still exists.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { cache.removeAllTextures(); }
    void TearDown() override { cache.removeAllTextures(); }
    TempRoot root;
    eng::TextureCache& cache = eng::TextureCache::instance();
};

TEST_F(TextureCacheTest, OneTexturePerFileWhateverItsSpelling) {
    root.writePicture("assets/ui_main/bg.png", 6, 4);
    eng::Texture2D* byName = cache.addImage("ui_main/bg.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getPixelsWide(), 6);
    EXPECT_EQ(byName->getPixelsHigh(), 4);
    EXPECT_EQ(byName->getSourcePath(), (root.assets() / "ui_main" / "bg.png").string());
    // An absolute path with a ".." step leads to the same file as the relative name, so the same
    // pointer must come back, not an equal copy.
    EXPECT_EQ(cache.addImage(root.assets().string() + "/ui_main/../ui_main/bg.png"), byName);
    EXPECT_EQ(cache.textureForKey("./ui_main/bg.png"), byName);
    EXPECT_EQ(cache.count(), 1u);

    // Draining drops the references still pending from addImage(), which leaves the cache as the
    // single owner. After the removal below byName may dangle, so it is not used again.
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(byName->getReferenceCount(), 1u) << "the cache keeps it alive";
    cache.removeTextureForKey("ui_main/bg.png");
    EXPECT_EQ(cache.textureForKey("ui_main/bg.png"), nullptr);
}

TEST_F(TextureCacheTest, MissingOrBrokenPicturesGiveNull) {
    // The PNG signature is right and the rest is text, so the picture can only be refused by
    // reading beyond the signature.
    root.write("assets/broken.png", "\x89PNG\r\n\x1a\nnot really");
    root.writePicture("outside/secret.png", 2, 2);
    std::vector<std::string>& lines = root.captureLog();
    EXPECT_EQ(cache.addImage("missing.png"), nullptr);
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    // This file exists and would decode. The null therefore comes from its place outside the asset
    // root, not from a missing or broken picture.
    EXPECT_EQ(cache.addImage("../outside/secret.png"), nullptr);
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_GE(lines.size(), 3u);
}

// Layout needs sizes at once; pixels wait for the first draw.
// Decoded when first asked for, or ahead on a worker as a window has it: the same pixels, and
// the same single log line for a picture that does not decode.
TEST_F(TextureCacheTest, PixelsAreDecodedWhenFirstAskedForOrAhead) {
    root.writePicture("assets/a.png", 3, 2);
    std::ifstream in(root.assets() / "a.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A PNG ends with an IEND chunk of 12 bytes, so cutting 20 bytes also takes 8 from the chunk
    // before it. The header at the front, which gives the size, stays whole.
    bytes.resize(bytes.size() - 20);  // a sound header over pixel data that does not decode
    root.write("assets/cut.png", bytes);
    std::vector<std::string>& lines = root.captureLog();
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "decoded ahead" : "decoded when drawn");
        // Without this the second round would get the texture already decoded in the first, and
        // decoding ahead would not be tested.
        cache.removeAllTextures();
        cache.setDecodeAhead(ahead);
        eng::Texture2D* texture = cache.addImage("a.png");
        ASSERT_NE(texture, nullptr);
        // Expected in both rounds: even with a worker decoding ahead, the texture does not count
        // as decoded until getImage() has been called.
        EXPECT_FALSE(texture->isDecoded());
        EXPECT_EQ(texture->getContentSize(), eng::Size(3, 2));
        const eng::Image& image = texture->getImage();
        EXPECT_TRUE(texture->isDecoded());
        ASSERT_EQ(image.rgba.size(), 3u * 2 * 4);
        EXPECT_EQ(image.rgba[0], 0x80);

        lines.clear();
        eng::Texture2D* cut = cache.addImage("cut.png");
        ASSERT_NE(cut, nullptr);
        EXPECT_TRUE(lines.empty()) << "nothing is said before the pixels are asked for";
        // A picture that fails to decode still has the size from its header: 3 x 2 pixels of 4
        // bytes, 24 zero bytes, so callers get a buffer that fits the size.
        EXPECT_EQ(cut->getImage().rgba, std::vector<std::uint8_t>(3 * 2 * 4, 0));
        EXPECT_EQ(cut->getImage().width, 3);
        EXPECT_FALSE(lines.empty());
        const std::size_t said = lines.size();
        // Asking again must not log again, so the failure has to be remembered.
        cut->getImage();
        EXPECT_EQ(lines.size(), said);
    }
    // The setting belongs to the shared cache and would otherwise stay on for later tests.
    cache.setDecodeAhead(false);
}

// Once a backend has a picture, the CPU copy goes; asked for again, it is read from the file.
TEST_F(TextureCacheTest, ReleasedPixelsAreReadAgainFromTheFile) {
    root.writePicture("assets/a.png", 3, 2);
    eng::Texture2D* texture = cache.addImage("a.png");
    ASSERT_NE(texture, nullptr);
    // A copy, not a reference, because releasePixels() gives up the buffer a reference would point
    // into.
    const std::vector<std::uint8_t> pixels = texture->getImage().rgba;
    texture->releasePixels();
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_EQ(texture->getContentSize(), eng::Size(3, 2)) << "the size stays known";
    EXPECT_EQ(texture->getImage().rgba, pixels);
    EXPECT_TRUE(texture->holdsPixels());

    // A picture made in memory has no file to come back from: it keeps its pixels.
    eng::Image made;
    made.width = made.height = 1;
    made.rgba = {1, 2, 3, 4};
    // No cache holds this texture, so the RefPtr keeps it alive for the checks below.
    eng::RefPtr<eng::Texture2D> inMemory(eng::Texture2D::create(made, "made"));
    inMemory->releasePixels();
    EXPECT_TRUE(inMemory->holdsPixels());
    EXPECT_EQ(inMemory->getImage().rgba, made.rgba);
}

TEST_F(TextureCacheTest, ReloadAfterALostDeviceDropsBackendHandlesAndRereadsFiles) {
    root.writePicture("assets/a.png", 2, 2);
    eng::Texture2D* texture = cache.addImage("a.png");
    ASSERT_NE(texture, nullptr);
    // Only the address matters: countRelease() ignores its argument, so any object can stand as
    // the handle.
    int handle = 0;
    texture->backendHandle = &handle;
    texture->backendGeneration = 3;
    texture->backendRelease = countRelease;
    releasedHandles = 0;

    root.writePicture("assets/a.png", 5, 3);  // the file changed while the device was lost
    cache.reloadAllTextures();  // a trip to the background that kept the device: nothing
    EXPECT_EQ(releasedHandles, 0);
    EXPECT_EQ(texture->backendHandle, &handle);
    EXPECT_EQ(texture->getPixelsWide(), 2);

    // The same reload call now acts, because the loss was reported first. The handle is released
    // exactly once and cleared, and the size changes from 2 x 2 to the 5 x 3 of the new file.
    cache.deviceLost();
    cache.reloadAllTextures();
    EXPECT_EQ(releasedHandles, 1);
    EXPECT_EQ(texture->backendHandle, nullptr);
    EXPECT_EQ(texture->backendGeneration, 0u);
    EXPECT_EQ(texture->getPixelsWide(), 5);
    EXPECT_EQ(texture->getPixelsHigh(), 3);

    // A file gone bad keeps the picture already decoded.
    root.write("assets/a.png", "garbage");
    EXPECT_FALSE(texture->reload());
    EXPECT_EQ(texture->getPixelsWide(), 5);
}

TEST_F(TextureCacheTest, AnimationsKeepTheirFramesAndAreReplacedByName) {
    root.writePicture("assets/a.png", 4, 4);
    eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(cache.addImage("a.png"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), eng::Rect(0, 0, 4, 4));
    EXPECT_EQ(frame->getOriginalSize(), eng::Size(4, 4));

    eng::AnimationCache& animations = eng::AnimationCache::instance();
    // The fixture clears only the texture cache, so the animation cache is emptied here.
    animations.removeAll();
    // The null entry is skipped and adds no time: two frames of 0.1 give a duration of 0.2.
    eng::Animation* first = eng::Animation::create({frame, nullptr, frame}, 0.1f);
    EXPECT_EQ(first->getFrames().size(), 2u) << "a missing frame is left out";
    EXPECT_FLOAT_EQ(first->getDuration(), 0.2f);
    animations.addAnimation(first, "run");
    eng::Animation* second = eng::Animation::create({frame}, 0.05f);
    animations.addAnimation(second, "run");
    EXPECT_EQ(animations.animationByName("run"), second);
    EXPECT_EQ(animations.count(), 1u);
    EXPECT_EQ(animations.animationByName("jump"), nullptr);

    // The drain lets go of the replaced animation, which held the frame twice, and of the pending
    // references. The one left is that of the second animation, still cached as "run".
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(frame->getReferenceCount(), 1u) << "held by the cached animation only";
    animations.removeAnimationByName("run");
    EXPECT_EQ(animations.count(), 0u);
}

}  // namespace
