/*
 * Checks the run overlay by acting as the game would: a test writes the prop and the run clock
 * into info(), calls showTd(), lets frames pass and reads positions, tags and visibility off the
 * node tree. dispplayUI() has to come first, since showTd() does nothing until the run display is
 * on. The countdown follows timeElapsed, so tests that wait for a prop to end move the clock
 * through tick(), while plain frames() lets movements play with the clock at rest.
 */
#include <vector>

#include "Map/MapUI.h"
#include "WorldFixture.h"

namespace {

class OverlayTest : public WorldFixture {
protected:
    // The base SetUp() goes first because scene() and info() are used right after it. The overlay
    // joins the scene so that frames() can run its movements and scheduled callbacks.
    void SetUp() override {
        WorldFixture::SetUp();
        overlay = MapUI::create();
        scene()->addChild(overlay);
        overlay->createMapUI();
        info()->setMapUILayer(overlay);
    }

    // The countdown digits on the panel, left to right.
    std::vector<eng::Node*> digits() const {
        // Collected afresh on every call, because the countdown changes its nodes with the number:
        // two for "12", one for "1", none after the end. A list kept across a tick could hold
        // removed nodes.
        std::vector<eng::Node*> found;
        for (eng::Node* child : overlay->propPanel->getChildren())
            if (child->getTag() == 1024) found.push_back(child);
        return found;
    }

    // One frame of run clock.
    void tick(float dt) {
        // The clock moves before the frame runs, so callbacks in that frame already see the new
        // time.
        info()->timeElapsed += dt;
        frames(1, dt);
    }

    MapUI* overlay = nullptr;
};

TEST_F(OverlayTest, PicturesStartHiddenAndShowDuringTheRun) {
    ASSERT_NE(overlay->propPanel, nullptr);
    EXPECT_EQ(overlay->propPanel->getPosition(), eng::Vec2(-30.f, 470.f));
    EXPECT_EQ(overlay->coinIcon->getPosition(), eng::Vec2(745.f, 590.f));
    EXPECT_EQ(overlay->meterIcon->getPosition(), eng::Vec2(530.f, 590.f));
    EXPECT_EQ(overlay->timesSign->getPosition(), eng::Vec2(560.f, 582.f));
    EXPECT_FALSE(overlay->propPanel->isVisible());
    info()->currentProp = PROP_MAGNET;
    overlay->showTd();  // no run on: nothing happens
    EXPECT_FALSE(overlay->panelShown);
    overlay->dispplayUI();
    EXPECT_TRUE(overlay->coinIcon->isVisible());
}

// At rest the panel would leave its right end, the unit without a number, at the left edge.
TEST_F(OverlayTest, ThePropPanelShowsOnlyWhileAPropIsInForce) {
    auto runFrames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            overlay->dispplayUI();  // as the map does every frame of a run
            tick(0.1f);
        }
    };
    runFrames(3);
    EXPECT_FALSE(overlay->propPanel->isVisible()) << "no prop yet";
    info()->currentProp = PROP_GHOST;  // 3 s at level 0
    overlay->showTd();
    runFrames(3);
    EXPECT_TRUE(overlay->propPanel->isVisible());
    EXPECT_EQ(overlay->propPanel->getPosition(), eng::Vec2(50.f, 470.f));
    // 60 frames of 0.1 s make 6 s, enough for the ghost's 3 s and for the slide back from x 50 to
    // -30.
    runFrames(60);
    EXPECT_EQ(info()->currentProp, PROP_NONE);
    EXPECT_EQ(overlay->propPanel->getPosition(), eng::Vec2(-30.f, 470.f));
    EXPECT_FALSE(overlay->propPanel->isVisible()) << "the prop has ended";
}

// The start is cut to a whole second: 30.4 becomes 30, so 12 s end at 42, not at 42.4. The
// expected digits fit the whole seconds left plus one: at 30.5 there are 11.5 s left, giving 11 +
// 1 = 12; just after 41.5 less than a second is left, giving 0 + 1 = 1.
TEST_F(OverlayTest, MagnetCountsDownFromItsWholeSecondOfPickup) {
    overlay->dispplayUI();
    info()->timeElapsed = 30.4f;
    info()->currentProp = PROP_MAGNET;  // level 0: 12 seconds
    overlay->showTd();
    EXPECT_EQ(overlay->propStart, 30);
    ASSERT_NE(overlay->propPanel->getChildByTag(100), nullptr);
    tick(0.1f);
    ASSERT_EQ(digits().size(), 2u);  // "12"
    EXPECT_EQ(digits()[0]->getPosition(), eng::Vec2(130.f, 20.f));
    EXPECT_EQ(digits()[1]->getPosition(), eng::Vec2(145.f, 20.f));

    while (info()->timeElapsed < 41.5f) tick(0.1f);
    ASSERT_EQ(digits().size(), 1u);  // "1", placed alone
    EXPECT_EQ(digits()[0]->getPosition(), eng::Vec2(138.f, 20.f));
    EXPECT_EQ(info()->currentProp, PROP_MAGNET);

    while (info()->timeElapsed < 42.05f) tick(0.1f);
    // The loop stops near 42.1, so a count from the uncut 30.4 would still hold the magnet here.
    EXPECT_EQ(info()->currentProp, PROP_NONE);
    EXPECT_TRUE(digits().empty());
    EXPECT_EQ(overlay->propPanel->getChildByTag(100), nullptr);
    EXPECT_FALSE(overlay->panelShown);
    EXPECT_FALSE(overlay->isScheduled(&MapUI::showPropTime));
}

// On the run clock the capsule ends after about 8.4 s, which is 0.7 of its 12 s. The two loops
// stop just before and just after 20 + 8.4 = 28.4.
TEST_F(OverlayTest, CapsuleLastsItsSecondsOfRealTime) {
    overlay->dispplayUI();
    info()->timeElapsed = 20.f;
    info()->currentProp = PROP_CAPSULE;  // 12 s at level 0
    overlay->showTd();
    while (info()->timeElapsed < 28.35f) tick(0.05f);
    EXPECT_EQ(info()->currentProp, PROP_CAPSULE);
    while (info()->timeElapsed < 28.45f) tick(0.05f);
    EXPECT_EQ(info()->currentProp, PROP_NONE);
}

TEST_F(OverlayTest, SecondPropSwapsThePictureWithoutMovingThePanel) {
    overlay->dispplayUI();
    info()->currentProp = PROP_CAPE;
    overlay->showTd();
    frames(10);
    const eng::Vec2 slidIn = overlay->propPanel->getPosition();
    EXPECT_EQ(slidIn, eng::Vec2(50.f, 470.f));
    // Pictures are compared by texture: a freed node's address may be handed out again.
    auto pictureTexture = [&] {
        auto* sprite = dynamic_cast<eng::Sprite*>(overlay->propPanel->getChildByTag(100));
        return sprite ? sprite->getTexture() : nullptr;
    };
    eng::Texture2D* capePicture = pictureTexture();
    ASSERT_NE(capePicture, nullptr);

    info()->timeElapsed = 5.f;
    info()->currentProp = PROP_GHOST;
    overlay->showTd();
    frames(10);
    EXPECT_EQ(overlay->propPanel->getPosition(), slidIn);
    EXPECT_NE(pictureTexture(), capePicture);
    EXPECT_EQ(overlay->propStart, 5);
    ASSERT_EQ(digits().size(), 1u);  // ghost at level 0: 3 seconds, "4" at a whole second

    // A box with no real prop: the display ends at once and the panel slides out, and only
    // once, however often that happens.
    info()->currentProp = PROP_NONE;
    // The second pass starts with the panel already out. A slide of -80 applied again would leave
    // it at -110 instead of -30.
    for (int box = 0; box < 2; ++box) {
        overlay->showTd();
        for (int i = 0; i < 20; ++i) tick(0.1f);
        EXPECT_EQ(overlay->propPanel->getPosition(), eng::Vec2(-30.f, 470.f)) << box;
    }
}

TEST_F(OverlayTest, MissileWarningBlinksAtTheRightEdgeAndDoesNotPileUp) {
    const std::size_t before = overlay->getChildrenCount();
    overlay->showMissileWarning(300.f);
    ASSERT_EQ(overlay->getChildrenCount(), before + 1);
    eng::Node* warning = overlay->getChildren().back();
    EXPECT_EQ(warning->getPosition(), eng::Vec2(880.f, 300.f));
    // Counts changes of visibility, two per blink. Ten changes lead back to the starting state, so
    // together with the hidden check below this also means that the warning starts hidden.
    int toggles = 0;
    bool visible = warning->isVisible();
    for (int frame = 0; frame < 125; ++frame) {
        frames(1);
        if (warning->isVisible() != visible) ++toggles;
        visible = warning->isVisible();
    }
    EXPECT_EQ(toggles, 10);  // five blinks
    EXPECT_FALSE(warning->isVisible());

    // Each warning gets 200 frames, more than the 125 in which the first one finished, so at most
    // one may be left. The old pointer is not used from here on, as its node may be gone.
    for (int i = 0; i < 20; ++i) {
        overlay->showMissileWarning(200.f);
        frames(200);
    }
    EXPECT_LE(overlay->getChildrenCount(), before + 1);
}

TEST_F(OverlayTest, CoinIconPulses) {
    overlay->coinBoost();
    frames(3);
    EXPECT_GT(overlay->coinIcon->getScale(), 1.f);
    frames(10);
    EXPECT_FLOAT_EQ(overlay->coinIcon->getScale(), 1.f);
}

}  // namespace
