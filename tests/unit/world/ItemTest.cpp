/*
 * Checks how coins, tickets and prop boxes move, get collected and leave the layer. The fixture
 * stands the player at a fixed point and registers an overlay, and addItem() puts running items at
 * chosen distances from it. Most tests call the item's own collision, speed or update method
 * directly, so that no other actor interferes. The test of the fly-off runs the layer's actor pass
 * together with whole frames, because hiding and removal depend on both.
 */
#include "Actor/Item.h"
#include "Map/MapUI.h"
#include "Model/RunCounters.h"
#include "WorldFixture.h"

namespace {

class ItemTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        layer = bareLayerWithPlayer();
        player = layer->getPlayer();
        player->setPosition(500.f, 200.f);  // rectangle (510, 200, 40, 60)
        overlay = MapUI::create();
        layer->addChild(overlay);
        overlay->createMapUI();
        overlay->dispplayUI();
        // Registers the overlay in the shared run state, where code that has no pointer to it can
        // find it; the prop test expects its panel to appear.
        info()->setMapUILayer(overlay);
    }

    // The type must be one that the actor manager builds as an Item, since the cast is not
    // checked. addChild() gives the item its parent, while its place in the actor pass comes from
    // the manager's call.
    Item* addItem(ActorType type, float x, float y) {
        auto* item = static_cast<Item*>(ActorManager::instance()->addActorToLayer(type));
        layer->addChild(item);
        item->setPosition(x, y);
        item->setState(STATE_RUN, true);
        return item;
    }

    BareGameLayer* layer = nullptr;
    Player* player = nullptr;
    MapUI* overlay = nullptr;
};

TEST_F(ItemTest, CoinsCountTwoOrFourWithTheBigStar) {
    for (bool bigStar : {false, true}) {
        runCounters()[Counter::Coin] = 0;
        info()->loadout.bigStar = bigStar;
        for (int i = 0; i < 3; ++i)
            addItem(ACTOR_COIN, 520.f, 210.f)->checkCollisionWithPlayer(player);
        // Three coins at 2 each give 6, and at 4 each with the big star 12. The counter is set to
        // zero at the start of each round, so the rounds do not add up.
        EXPECT_EQ(runCounters()[Counter::Coin], bigStar ? 12 : 6);
    }
    EXPECT_NE(layer->getChildByTag(TAG_COIN_DIGIT), nullptr);  // the counter was redrawn
}

// The count goes from 9 to 10 and stays there, yet the eleventh ticket still ends up dead, so a
// full count does not leave tickets lying about.
TEST_F(ItemTest, TicketsStopCountingAtTenButAreStillCollected) {
    runCounters()[Counter::Ticket] = 9;
    Item* tenth = addItem(ACTOR_TICKET, 520.f, 210.f);
    tenth->checkCollisionWithPlayer(player);
    EXPECT_EQ(runCounters()[Counter::Ticket], 10);
    Item* eleventh = addItem(ACTOR_TICKET, 520.f, 210.f);
    eleventh->checkCollisionWithPlayer(player);
    EXPECT_EQ(runCounters()[Counter::Ticket], 10);
    EXPECT_EQ(eleventh->state, STATE_DEAD);
}

TEST_F(ItemTest, ItemsAwayFromTheRabbitAreNotCollected) {
    // The rabbit's rectangle spans x 510 to 550, so 550.5 just misses it and 550 shares its edge.
    Item* coin = addItem(ACTOR_COIN, 550.5f, 210.f);  // one half pixel right of the rabbit
    coin->checkCollisionWithPlayer(player);
    EXPECT_EQ(coin->state, STATE_RUN);
    coin->setPositionX(550.f);  // touching edges count
    coin->checkCollisionWithPlayer(player);
    EXPECT_EQ(coin->state, STATE_DEAD);
}

TEST_F(ItemTest, MagnetPullStartsWithinSixHundredPixelsAndSpeedsUp) {
    info()->currentProp = PROP_MAGNET;
    // A run clock other than zero makes a pull that has started (10) differ from one that has not
    // (0).
    info()->timeElapsed = 10.f;
    Item* near = addItem(ACTOR_COIN, 500.f + 599.f, 200.f);
    Item* far = addItem(ACTOR_COIN, 500.f + 601.f, 200.f);
    near->updateSpeed(0.f);
    far->updateSpeed(0.f);
    EXPECT_EQ(near->pullStart, 10.f);
    EXPECT_EQ(far->pullStart, 0.f);
    EXPECT_EQ(runCounters()[Counter::MagnetCoin], 1);

    struct Case {
        float after;
        // The speed grows with the square of the time since the pull began: 10000 * 0.1 * 0.1 =
        // 100 and 10000 * 0.5 * 0.5 = 2500. The coin lies to the right at the rabbit's own height,
        // so all of it goes into a negative x speed.
        float speed;
    } cases[] = {{0.1f, 100.f}, {0.5f, 2500.f}};
    for (const Case& c : cases) {
        info()->timeElapsed = 10.f + c.after;
        near->updateSpeed(0.f);
        EXPECT_NEAR(near->speedX, -c.speed, c.speed * 1e-3f) << c.after;  // toward the rabbit
        EXPECT_NEAR(near->speedY, 0.f, 1e-3f);
    }
    info()->currentProp = PROP_NONE;  // once pulled, always pulled
    near->updateSpeed(0.f);
    EXPECT_LT(near->speedX, 0.f);
}

TEST_F(ItemTest, TicketDriftsBackToTheRabbit) {
    Item* ticket = addItem(ACTOR_TICKET, 500.f + 960.f, 200.f);
    EXPECT_GE(ticket->driftSpeed, 100);
    EXPECT_LT(ticket->driftSpeed, 500);
    EXPECT_GE(ticket->bobAmplitude, 4);
    EXPECT_LE(ticket->bobAmplitude, 8);
    // Replaces the random drift, checked above to be from 100 to 499, so that the path can be
    // worked out.
    ticket->driftSpeed = 200;
    ticket->update(1.f);
    // The distance counts down from 800 px ahead of the rabbit, not from the 960 where the ticket
    // was placed. At 200 px a second it is 600 after one second, 0 after four and -200 after five,
    // where the missed ticket dies.
    EXPECT_FLOAT_EQ(ticket->getPositionX(), 500.f + 800.f - 200.f);
    for (int i = 0; i < 3; ++i) ticket->update(1.f);
    EXPECT_FLOAT_EQ(ticket->getPositionX(), 500.f);  // level with the rabbit after 4 seconds
    EXPECT_EQ(ticket->state, STATE_RUN);
    ticket->update(1.f);
    EXPECT_EQ(ticket->state, STATE_DEAD);
}

TEST_F(ItemTest, PropBoxReplacesThePropInForceAndStartsTheCountdown) {
    info()->currentProp = PROP_CAPE;
    Item* box = addItem(ACTOR_PROP, 520.f, 210.f);
    box->propKind = PROP_GHOST;
    box->checkCollisionWithPlayer(player);
    EXPECT_EQ(info()->currentProp, PROP_GHOST);
    EXPECT_EQ(runCounters()[Counter::Ghost], 1);
    EXPECT_TRUE(player->ghostPending);
    EXPECT_TRUE(overlay->panelShown);

    Item* broken = addItem(ACTOR_PROP, 520.f, 210.f);
    broken->propKind = 9;  // not a prop: the one in force stays
    broken->checkCollisionWithPlayer(player);
    EXPECT_EQ(info()->currentProp, PROP_GHOST);
}

// A collected item flies to its screen point, hides itself and then leaves the actor pass and
// the scene graph instead of being updated for the rest of the run.
TEST_F(ItemTest, CollectedItemLeavesOnceItsFlyOffHasEnded) {
    struct Case {
        ActorType type;
        // At 60 frames a second 0.2 s is 12 frames and 0.8 s is 48.
        int framesUntilHidden;  // 0.2 s, 0.8 s, at once
    } cases[] = {{ACTOR_COIN, 12}, {ACTOR_TICKET, 48}, {ACTOR_PROP, 1}};
    for (const Case& c : cases) {
        player->setPosition(500.f, 200.f);  // the rabbit runs on between the cases
        Item* item = addItem(c.type, 520.f, 210.f);
        // The layer gives up its reference when the item leaves, but the test still reads the item
        // afterwards.
        item->retain();
        // Admits the item without letting time pass, so that live includes it.
        layer->updateActors(0.f);
        const std::size_t live = layer->actorList.size();
        int frame = 0;
        // The limit ends the loop if an item never hides; the frame count check then fails.
        while (item->isVisible() && frame < 200) {
            layer->updateActors(1.f / 60.f);  // collected in the first of these frames
            frames(1);
            ++frame;
        }
        EXPECT_EQ(frame, c.framesUntilHidden) << c.type;
        // An item that is hidden but still has its parent gets one more actor pass, which has to
        // remove it.
        if (item->getParent()) {
            EXPECT_EQ(layer->actorList.size(), live) << c.type;
            layer->updateActors(1.f / 60.f);
        }
        EXPECT_EQ(item->getParent(), nullptr) << c.type;
        EXPECT_EQ(layer->actorList.size(), live - 1) << c.type;
        item->release();
    }
}

TEST_F(ItemTest, FlyingCoinHeadsForItsPointOnTheScreen) {
    CameraManager::instance()->update(0.f, 1000, 0);
    player->setPosition(1500.f, 200.f);
    Item* coin = addItem(ACTOR_COIN, 1520.f, 210.f);
    coin->update(1.f / 60.f);  // collected
    for (int i = 0; i < 8; ++i) coin->update(1.f / 60.f);
    // The coin aims at a point fixed on the screen, (1100, 715), so the camera's x of 1000 is
    // added to get its place in the world. The start is about 769 px away, and eight of the twelve
    // flight frames must cover more than half of that.
    const eng::Vec2 target(1000.f + 1100.f, 715.f);
    EXPECT_LT(coin->getPosition().distance(target), eng::Vec2(1520.f, 210.f).distance(target) / 2);
}

}  // namespace
