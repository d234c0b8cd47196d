/*
 * Builds small sprite sheets and animation XML in temporary assets, loads them through
 * AnimationStore and checks what can be looked up afterwards. A load is judged in three places:
 * sprite frames in SpriteFrameCache, animations in AnimationCache, and flip flags in the store's
 * own definitions. The store is reached through a singleton and the caches are shared too, so
 * state can pass from one test to the next. TearDown empties the caches and the autorelease pool
 * but does not reset the store, and the tests use different animation names.
 */
#include <gtest/gtest.h>

#include <string>

#include "Animation/AnimationStore.h"
#include "TempAssets.h"
#include "eng/AnimationCache.h"
#include "eng/AutoreleasePool.h"
#include "eng/Image.h"
#include "eng/InstantActions.h"
#include "eng/IntervalActions.h"
#include "eng/MessageBox.h"
#include "eng/SpriteFrameCache.h"

namespace {

// A 4x1 sheet with four 1x1 frames f0..f3.
std::string sheetPlist(const std::string& prefix) {
    std::string frames;
    for (int i = 0; i < 4; ++i) {
        // The index is both the name suffix and the x position: prefix "f" with i = 2 gives f2.png
        // at {{2,0},{1,1}}, the third pixel of the sheet.
        frames += "<key>" + prefix + std::to_string(i) +
                  ".png</key><dict>"
                  "<key>frame</key><string>{{" +
                  std::to_string(i) +
                  ",0},{1,1}}</string>"
                  "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                  "<key>sourceColorRect</key><string>{{0,0},{1,1}}</string>"
                  "<key>sourceSize</key><string>{1,1}</string></dict>";
    }
    // Every plist made here names the same sheet.png, so two sheets differ only by their prefix.
    // Equal prefixes would make their frame names collide in the shared cache.
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";
}

class AnimationStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.write("Animation/one.plist", sheetPlist("f"));
        assets.write("Animation/two.plist", sheetPlist("g"));
        eng::Image image;
        image.width = 4;
        image.height = 1;
        // 4 x 1 pixels with 4 bytes each make 16 bytes, and 255 throughout gives opaque white. A
        // change to the width or height must change this count too.
        image.rgba.assign(16, 255);
        ASSERT_TRUE(image.savePng(assets.assetPath("Animation/sheet.png").string()));
    }
    void TearDown() override {
        // A frame or animation left in a cache would let a later test find it without loading it,
        // and its checks for nullptr could fail.
        eng::AnimationCache::instance().removeAll();
        eng::SpriteFrameCache::instance().removeAll();
        eng::AutoreleasePool::instance().drain();
    }
    AnimationStore* store() { return Singleton<AnimationStore>::getInstance(); }
    TempAssets assets;
};

TEST_F(AnimationStoreTest, LoadsSheetsAnimationsAndFlips) {
    assets.write(
        "Animation/run.xml",
        "<root> ignored text <plist>one.plist</plist><plist>two.plist</plist>"
        "<animation><name>run</name><delay>0.1</delay><flipX>true</flipX>"
        "<spriteFrame>f0.png</spriteFrame><spriteFrame>g1.png</spriteFrame>"
        "<spriteFrame>f2.png</spriteFrame></animation>"
        "<animation><name>odd</name><flipX>True</flipX><flipY> true</flipY></animation></root>");
    store()->loadAnimations("Animation/run.xml");

    // No animation below uses g3.png, so finding it shows that the whole second sheet was
    // registered, not just the frames in use.
    EXPECT_NE(eng::SpriteFrameCache::instance().spriteFrameByName("g3.png"), nullptr);
    eng::Animation* run = eng::AnimationCache::instance().animationByName("run");
    ASSERT_NE(run, nullptr);
    // The three frames come from both sheets: f0 and f2 from one.plist, g1 from two.plist.
    EXPECT_EQ(run->getFrames().size(), 3u);
    EXPECT_FLOAT_EQ(run->getDelayPerUnit(), 0.1f);
    ASSERT_NE(store()->definition("run"), nullptr);
    EXPECT_TRUE(store()->definition("run")->flipX);
    EXPECT_FALSE(store()->definition("run")->flipY);
    // Only the exact text "true" switches a flip on.
    EXPECT_FALSE(store()->definition("odd")->flipX);
    // The blank before "true" counts as part of the text, so this flip stays off.
    EXPECT_FALSE(store()->definition("odd")->flipY);

    auto* sequence = dynamic_cast<eng::Sequence*>(store()->getSequence("run"));
    ASSERT_NE(sequence, nullptr);
    // Three frames at 0.1 s each last 0.3 s.
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.3f);
    EXPECT_NE(dynamic_cast<eng::Animate*>(store()->getAnimate("run")), nullptr);
}

TEST_F(AnimationStoreTest, LaterAnimationsOfTheSameNameWin) {
    assets.write(
        "Animation/dup.xml",
        "<r><plist>one.plist</plist>"
        "<animation><name>a</name><delay>0.5</delay><spriteFrame>f0.png</spriteFrame></animation>"
        "<animation><name>a</name><delay>0.2</delay><flipY>true</flipY>"
        "<spriteFrame>f1.png</spriteFrame><spriteFrame>f2.png</spriteFrame></animation></r>");
    store()->loadAnimations("Animation/dup.xml");
    eng::Animation* a = eng::AnimationCache::instance().animationByName("a");
    ASSERT_NE(a, nullptr);
    // The second definition replaces the first as a whole: 2 frames rather than 3 merged ones, and
    // a delay of 0.2 rather than 0.5.
    EXPECT_EQ(a->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(a->getDelayPerUnit(), 0.2f);
    EXPECT_TRUE(store()->definition("a")->flipY);
}

TEST_F(AnimationStoreTest, UnknownMissingAndDamagedGiveNothing) {
    EXPECT_EQ(store()->getSequence("never-loaded"), nullptr);
    EXPECT_EQ(store()->getAnimate("never-loaded"), nullptr);
    // Loading a file that does not exist has to return normally, as does the next load, whose XML
    // ends inside an open element.
    store()->loadAnimations("Animation/missing.xml");
    assets.write("Animation/bad.xml", "<r><animation><name>half</name>");
    store()->loadAnimations("Animation/bad.xml");
    EXPECT_EQ(eng::AnimationCache::instance().animationByName("missing"), nullptr);
    // Fields before any animation element have nothing to apply to.
    assets.write("Animation/early.xml", "<r><name>x</name><spriteFrame>f0.png</spriteFrame></r>");
    store()->loadAnimations("Animation/early.xml");
    EXPECT_EQ(store()->definition("x"), nullptr);
}

TEST_F(AnimationStoreTest, FreeingAFileForgetsItsSheetsAndAnimations) {
    assets.write("Animation/f.xml",
                 "<r><plist>one.plist</plist><animation><name>gone</name>"
                 "<spriteFrame>f0.png</spriteFrame></animation></r>");
    store()->loadAnimations("Animation/f.xml");
    ASSERT_NE(eng::AnimationCache::instance().animationByName("gone"), nullptr);
    // Freeing takes the same path as loading. It undoes all three results: the cached animation,
    // the store's definition and the frames of the sheet the file listed.
    store()->freeAnimations("Animation/f.xml");
    EXPECT_EQ(eng::AnimationCache::instance().animationByName("gone"), nullptr);
    EXPECT_EQ(store()->definition("gone"), nullptr);
    EXPECT_EQ(eng::SpriteFrameCache::instance().spriteFrameByName("f0.png"), nullptr);
}

TEST_F(AnimationStoreTest, ShortSequenceListsReportAnAssertion) {
    std::string title, text;
    // The handler receives the message text first and the title second.
    eng::setMessageBoxHandler([&](const std::string& t, const std::string& ti) {
        text = t;
        title = ti;
    });
    // One action is too few for a sequence, and the complaint arrives through the message box
    // handler.
    store()->createSequence(std::vector<eng::FiniteTimeAction*>{eng::Show::create()});
    // The handler holds references to the local strings, so it must be removed before they go out
    // of scope.
    eng::setMessageBoxHandler(nullptr);
    EXPECT_EQ(title, "Assert error");
    EXPECT_EQ(text, "Classes/Game/Animation/AnimationStore function:createSequence line:258");

    // This overload takes the actions one by one, with nullptr closing the list. Show is instant
    // and adds no time, so the total is 0.5 + 0.25 = 0.75 s.
    auto* chain = dynamic_cast<eng::Sequence*>(store()->createSequence(
        eng::DelayTime::create(0.5f), eng::DelayTime::create(0.25f), eng::Show::create(), nullptr));
    ASSERT_NE(chain, nullptr);
    EXPECT_FLOAT_EQ(chain->getDuration(), 0.75f);
}

}  // namespace
