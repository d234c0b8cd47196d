// Run and result faults a player met: an invisible ghost after a rocket start, two missions
// on one counter leaving it full, and the wheel's ticket count that did not read.
#include <gtest/gtest.h>

#include "Actor/ActorManager.h"
#include "Actor/Item.h"
#include "Actor/Player.h"
#include "Frame/GameLayer.h"
#include "Frame/TextColors.h"
#include "GameTestFixture.h"
#include "Map/Map.h"
#include "Map/MapFront.h"
#include "Model/RunCounters.h"
#include "Progress/GameMission.h"
#include "Progress/ResultLayer.h"
#include "eng/Label.h"

namespace {

class RunMends : public GameTestFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameTestFixture::SetUp());
        ASSERT_TRUE(eng::FileUtils::instance().isFileExist("Data/mission.xml"))
            << "these tests need the built asset pack";
        setKey(KEY_HELP_SHOWN, 1);
        GameMission::instance()->clearArming();
    }
    Player* rabbit() { return layer()->getPlayer(); }
};

TEST_F(RunMends, TheRabbitShowsWhileItFliesAsAGhostAfterARocketStart) {
    setKey(KEY_ITEM_ROCKET1, 1);
    setKey(KEY_USE_ROCKET1, 1);
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    layer()->game_start();
    frames(60);  // a second into the rocket flight: the rabbit rides the rocket picture
    ASSERT_FALSE(rabbit()->isVisible());

    Actor* box = ActorManager::instance()->addActorToLayer(ACTOR_PROP);
    ASSERT_NE(box, nullptr);
    dynamic_cast<Map*>(layer()->getMap())->addMapChild(box, 0);
    static_cast<Item*>(box)->propKind = PROP_GHOST;
    for (int i = 0; i < 3 && info()->currentProp != PROP_GHOST; ++i) {
        box->setPosition(rabbit()->getPosition());
        frames(1);
    }
    ASSERT_EQ(info()->currentProp, PROP_GHOST);
    // Every frame of the ghost flight; the boxes the rocket flies through hold ghosts too, so
    // that none of them ends it early.
    int ghostFrames = 0;
    for (int i = 0; i < 30; ++i) {
        for (eng::Node* child : dynamic_cast<Map*>(layer()->getMap())->front->getChildren())
            if (auto* other = dynamic_cast<Item*>(child); other && other->actorType == ACTOR_PROP)
                other->propKind = PROP_GHOST;
        frames(1);
        if (info()->currentProp != PROP_GHOST) break;
        ++ghostFrames;
        eng::Node* ghost = rabbit()->getChildByTag(kGhostTag);
        ASSERT_NE(ghost, nullptr);
        EXPECT_TRUE(rabbit()->isVisible() && ghost->isVisible())
            << "the ghost is a child of the rabbit; frame " << i;
    }
    EXPECT_GT(ghostFrames, 0);
}

TEST_F(RunMends, TwoMissionsOnOneCounterCompletedTogetherResetIt) {
    struct Case {
        int slots[3];
        int counterAfter;
    } cases[] = {
        {{1, 2, 48}, 0},     // both coin missions complete: nobody keeps the counter
        {{1, 14, 48}, 500},  // mission 14 (1000 coins) stays active on it
    };
    for (const Case& c : cases) {
        info()->reset();
        setKey(KEY_MISSION_1, c.slots[0]);
        setKey(KEY_MISSION_2, c.slots[1]);
        setKey(KEY_MISSION_3, c.slots[2]);
        setKey(KEY_STAT_COIN, 500);
        ResultLayer* result = ResultLayer::create();
        ASSERT_NE(result, nullptr);
        result->retain();
        EXPECT_EQ(key(KEY_STAT_COIN), c.counterAfter) << c.slots[1];
        result->release();
    }
}

TEST_F(RunMends, TheWheelsTicketCountIsWrittenInPanelInk) {
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    layer()->game_start();
    frames(30);
    runCounters()[Counter::Ticket] = 2;
    layer()->setState(GameLayer::LAYER_DEAD);
    layer()->playerDead();
    frames(1);
    auto* count = dynamic_cast<eng::Label*>(layer()->getChildByTag(TAG_TICKET_LABEL));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "2");
    const eng::Color3B ink = count->getColor();
    EXPECT_EQ(int(ink.r), int(kPanelInk.r));
    EXPECT_EQ(int(ink.g), int(kPanelInk.g));
    EXPECT_EQ(int(ink.b), int(kPanelInk.b));
}

}  // namespace
