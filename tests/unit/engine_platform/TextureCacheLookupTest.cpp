// The cache answers a name it has seen by the name alone: the path work that gives a file's
// key (following links, removing "..") is done once per name, never again per frame.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempRoot.h"
#include "eng/TextureCache.h"

namespace {

class TextureCacheLookup : public ::testing::Test {
protected:
    void SetUp() override { cache.removeAllTextures(); }
    void TearDown() override { cache.removeAllTextures(); }
    TempRoot root;
    eng::TextureCache& cache = eng::TextureCache::instance();
};

TEST_F(TextureCacheLookup, ANameSeenBeforeIsNotResolvedAgain) {
    root.writePicture("assets/a.png", 2, 2);
    root.writePicture("assets/b.png", 3, 3);
    const auto link = root.assets() / "current.png";
    std::filesystem::create_symlink("a.png", link);
    eng::Texture2D* a = cache.addImage("current.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPixelsWide(), 2);

    // Retargeting the link is not seen through the name already known...
    std::filesystem::remove(link);
    std::filesystem::create_symlink("b.png", link);
    EXPECT_EQ(cache.addImage("current.png"), a);
    EXPECT_EQ(cache.textureForKey("current.png"), a);
    // ...while a new spelling is resolved and finds the file it leads to now.
    eng::Texture2D* b = cache.addImage("./current.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getPixelsWide(), 3);
    EXPECT_EQ(cache.addImage("b.png"), b);
    EXPECT_EQ(cache.count(), 2u);
}

TEST_F(TextureCacheLookup, RemovingATextureForgetsEveryNameOfIt) {
    root.writePicture("assets/ui/a.png", 2, 2);
    eng::Texture2D* a = cache.addImage("ui/a.png");
    ASSERT_EQ(cache.addImage("ui/../ui/a.png"), a);
    cache.removeTextureForKey("./ui/a.png");
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.textureForKey("ui/a.png"), nullptr);
    EXPECT_EQ(cache.textureForKey("ui/../ui/a.png"), nullptr);

    root.writePicture("assets/ui/a.png", 4, 4);  // read again from the file
    eng::Texture2D* again = cache.addImage("ui/a.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPixelsWide(), 4);
    cache.removeAllTextures();
    EXPECT_EQ(cache.textureForKey("ui/a.png"), nullptr);
}

}  // namespace
