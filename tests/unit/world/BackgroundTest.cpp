/*
 * Checks where the back picture and the middle band are placed in different scenes, and how the
 * band scrolls. The scene is passed through shared state: sceneId is set first, then createMap
 * builds for it. The band consists of two copies, tagged 501 and 502, that take turns jumping
 * ahead, and it also reacts to the current prop and to the player's revival.
 */
#include "Map/MapBack.h"
#include "Map/MapMiddle.h"
#include "WorldFixture.h"

namespace {

class BackgroundTest : public WorldFixture {
protected:
    MapMiddle* middleFor(int sceneId) {
        // Must come before createMap, which takes no argument and builds for the scene set here.
        info()->sceneId = sceneId;
        MapMiddle* middle = MapMiddle::create();
        scene()->addChild(middle);
        middle->createMap();
        return middle;
    }
};

TEST_F(BackgroundTest, BackPicturePlacedByScene) {
    struct Case {
        int scene;
        eng::Vec2 position;
    } cases[] = {{1, {480.f, 320.f}},
                 {2, {480.f, 448.f}},
                 {3, {480.f, 443.f}},
                 {4, {480.f, 320.f}},
                 {7, {0.f, 0.f}}};
    for (const Case& c : cases) {
        info()->sceneId = c.scene;
        MapBack* back = MapBack::create();
        back->createMap();
        ASSERT_EQ(back->getChildrenCount(), 1u) << c.scene;
        EXPECT_EQ(back->getChildren().front()->getPosition(), c.position) << c.scene;
    }
}

TEST_F(BackgroundTest, CaveHasNoMiddleBand) {
    MapMiddle* middle = middleFor(1);
    EXPECT_EQ(middle->getChildrenCount(), 0u);
    // An update with no copies to move must do nothing rather than look for them.
    middle->update(1.f / 60.f);
}

TEST_F(BackgroundTest, MiddleCopiesLeapFrog) {
    addFrame("middle_2.png", 962, 200);
    MapMiddle* middle = middleFor(2);
    eng::Node* first = middle->getChildByTag(501);
    eng::Node* second = middle->getChildByTag(502);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getPosition(), eng::Vec2(0.f, 192.f));
    EXPECT_EQ(second->getPosition(), eng::Vec2(960.f, 192.f));

    // Half of the 962 px picture is 481, so the right edge is at -478 + 481 = 3. The jump two
    // lines on gives -480.5 - 2.5 + 1922 = 1439.
    first->setPositionX(-478.f);  // right edge at 3: not yet
    middle->update(1.f / 60.f);
    EXPECT_FLOAT_EQ(first->getPositionX(), -480.5f);
    middle->update(1.f / 60.f);  // right edge at 0.5: behind the other copy
    EXPECT_FLOAT_EQ(first->getPositionX(), 1439.f);

    second->setPositionX(-478.5f);  // the second copy wraps at 2.5 already
    middle->update(1.f / 60.f);
    EXPECT_FLOAT_EQ(second->getPositionX(), -478.5f + 1922.f - 2.5f);
}

TEST_F(BackgroundTest, MiddleBandSlowsUnderTheCapsuleAndStopsDuringRevival) {
    BareGameLayer* layer = bareLayerWithPlayer();
    MapMiddle* middle = middleFor(4);
    eng::Node* first = middle->getChildByTag(501);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(middle->getChildByTag(502)->getPositionX(), 960.f);  // w - 1 in the palace
    info()->currentProp = PROP_CAPSULE;
    // A full second moves the band only 1.25, so the step does not grow with the time passed.
    middle->update(1.f);
    EXPECT_FLOAT_EQ(first->getPositionX(), -1.25f);
    layer->getPlayer()->reviving = true;
    middle->update(1.f);
    EXPECT_FLOAT_EQ(first->getPositionX(), -1.25f);
}

}  // namespace
