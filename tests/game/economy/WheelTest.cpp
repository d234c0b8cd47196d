// The lucky wheel: tickets, buying, spinning, every prize and the end button.
#include <cstdlib>

#include "EconomyFixture.h"
#include "Frame/WheelScreen.h"
#include "Model/RunCounters.h"

namespace {

// What one sector is expected to pay. A zero in coins or tickets, or -1 in countKey, means that
// part must stay unchanged, and the sector test checks those cases too.
struct Prize {
    int coins;     // added to the run's coins
    int countKey;  // start item count raised by one, or -1
    int tickets;   // added to the run's tickets
    const char* picture;
    const char* message;
};

const Prize k50{50, -1, 0, "ui_round/item_1.png", "恭喜您获得了50金币奖励！"};
const Prize k100{100, -1, 0, "ui_round/item_19.png", "恭喜您获得了100金币奖励！"};
const Prize k200{200, -1, 0, "ui_round/item_4.png", "恭喜您获得了200金币奖励！"};
const Prize kLow{0, KEY_ITEM_ROCKET1, 0, "ui_round/item_2.png", "恭喜您获得了1个初级火箭鞋！"};
const Prize kHigh{0, KEY_ITEM_ROCKET2, 0, "ui_round/item_17.png", "恭喜您获得了1个高级火箭鞋！"};
const Prize kAngel{0, KEY_ITEM_TIANSHI, 0, "ui_round/item_7.png", "恭喜您获得了1次重生的机会！"};
const Prize kStar{0, KEY_ITEM_BIGSTAR, 0, "ui_round/item_0.png", "恭喜您获得了1个大星星！"};
const Prize kSpin{0, -1, 1, "ui_round/item_18.png", "您获得了1次重新抽奖的机会！"};

// Indexed by the sector number, which is also what spin() makes the generator yield modulo 18.
// Index 0 is 50 coins, 11 the big star and 14 the extra spin, so a change of order here changes
// what the other tests win.
const Prize* const kSectors[18] = {&k50, &kLow,   &k100,  &k50,  &k200, &k100,
                                   &k50, &kAngel, &k50,   &kLow, &k50,  &kStar,
                                   &k50, &k200,   &kSpin, &k100, &k50,  &kHigh};

class WheelTest : public EconomyFixture {
protected:
    // The ticket count has to be set before playerDead(), because the death decides on it: with
    // tickets the wheel opens, with none the run goes on to its result screen.
    void openWheel(int tickets) {
        startGameScene();
        runCounters()[Counter::Ticket] = tickets;
        layer()->playerDead();
        frames(1);
        ASSERT_TRUE(layer()->wheelOpen());
        ASSERT_NE(background(), nullptr);
    }
    eng::Node* background() { return childWithPicture(layer(), "ui_round/ui_round_bg.png"); }
    // Finds the menu by its having exactly two items: 0 buys a ticket, 1 ends the wheel. A third
    // item would make this return null, which tapNode() reports as a failure.
    eng::Node* wheelButton(int i) {
        for (eng::Node* child : background()->getChildren())
            if (dynamic_cast<eng::Menu*>(child) && child->getChildrenCount() == 2)
                return child->getChildren()[static_cast<std::size_t>(i)];
        return nullptr;
    }
    void pressBuy() {
        tapNode(wheelButton(0));
        frames(1);
    }
    void pressEnd() { tapNode(wheelButton(1)); }
    std::string ticketLabel() { return labelText(layer()->getChildByTag(TAG_TICKET_LABEL)); }
    // A touch on the disc, with the random generator set up to draw `sector`.
    void spin(int sector) {
        // Tries seeds upwards until the first draw modulo 18 is the wanted sector. This works only
        // while the wheel takes its sector from the first lrand48() after the touch; another draw
        // before it would shift the result.
        long seed = 1;
        for (;; ++seed) {
            srand48(seed);
            if (lrand48() % 18 == sector) break;
        }
        // The search has used up the first draw, so the same seed is set again and the wheel draws
        // that value itself.
        srand48(seed);
        tap(290, 300);
    }
};

TEST_F(WheelTest, OneTicketAndNoCoins) {
    openWheel(1);
    EXPECT_EQ(ticketLabel(), "1");
    EXPECT_EQ(layer()->getChildByTag(TAG_TICKET_LABEL)->getPosition(), eng::Vec2(295, 275));
    EXPECT_EQ(digitsShown(background(), 888), "0");
    // Without coins the buy button must change neither the run's ticket count nor the label.
    pressBuy();
    EXPECT_EQ(runCounters()[Counter::Ticket], 1);
    EXPECT_EQ(ticketLabel(), "1");
    spin(0);
    EXPECT_TRUE(layer()->wheelSpinning());
    // The label shows the tickets still available, while the run's ticket counter is not lowered
    // by a spin; the spin is counted separately in WheelSpin.
    EXPECT_EQ(ticketLabel(), "0");
    EXPECT_EQ(runCounters()[Counter::WheelSpin], 1);
    // 300 frames are 5 s at 60 frames a second, longer than the 4.5 s a spin keeps the wheel busy.
    frames(300);
    EXPECT_FALSE(layer()->wheelSpinning());
    spin(0);  // no ticket left
    EXPECT_FALSE(layer()->wheelSpinning());
    EXPECT_EQ(runCounters()[Counter::WheelSpin], 1);
}

TEST_F(WheelTest, TicketsAreBoughtFor500CoinsUpToTen) {
    // 1700 coins pay for three tickets at 500 and leave 200, so the test meets both limits: ten
    // tickets available, then too few coins.
    setKey(KEY_COIN, 1700);
    openWheel(8);
    pressBuy();
    EXPECT_EQ(ticketLabel(), "9");
    EXPECT_EQ(key(KEY_COIN), 1200);
    EXPECT_EQ(digitsShown(background(), 888), "1200");
    pressBuy();
    EXPECT_EQ(ticketLabel(), "10");
    EXPECT_EQ(key(KEY_COIN), 700);
    pressBuy();  // ten available: nothing is charged
    EXPECT_EQ(ticketLabel(), "10");
    EXPECT_EQ(key(KEY_COIN), 700);
    EXPECT_EQ(runCounters()[Counter::Ticket], 10);

    // Sector 0 wins 50 coins, but they go to the run's counter and not to the stored KEY_COIN. The
    // stored 700 is therefore untouched, and the next purchase leaves exactly 200.
    spin(0);
    frames(300);
    EXPECT_EQ(ticketLabel(), "9");
    pressBuy();
    // The limit applies to tickets available, not to tickets obtained: 11 obtained less 1 spin is
    // 10, so this purchase is allowed.
    EXPECT_EQ(ticketLabel(), "10");
    EXPECT_EQ(key(KEY_COIN), 200);
    EXPECT_EQ(runCounters()[Counter::Ticket], 11);  // every ticket obtained counts
    spin(0);
    frames(300);
    pressBuy();  // 200 coins are not enough
    EXPECT_EQ(ticketLabel(), "9");
    EXPECT_EQ(key(KEY_COIN), 200);
}

// Sets the sector and calls createPrice() directly, so each prize is checked without the random
// draw or the turning disc.
TEST_F(WheelTest, EverySectorPaysItsPrize) {
    openWheel(1);
    for (int sector = 0; sector < 18; ++sector) {
        SCOPED_TRACE(sector);
        const Prize& prize = *kSectors[sector];
        // Prizes add up over the loop, so the values before each one are read anew and only the
        // difference is compared.
        const int coins = runCounters()[Counter::Coin];
        const int tickets = runCounters()[Counter::Ticket];
        int counts[4];
        // Reads four consecutive keys from KEY_ITEM_BIGSTAR. Comparing all four afterwards also
        // catches a prize that raises the wrong item's count.
        for (int k = 0; k < 4; ++k) counts[k] = key(KEY_ITEM_BIGSTAR + k);
        layer()->wheel().setSector(sector);
        layer()->createPrice();
        EXPECT_EQ(runCounters()[Counter::Coin], coins + prize.coins);
        EXPECT_EQ(runCounters()[Counter::Ticket], tickets + prize.tickets);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(key(KEY_ITEM_BIGSTAR + k),
                      counts[k] + (prize.countKey == KEY_ITEM_BIGSTAR + k ? 1 : 0));
        if (prize.coins) {
            EXPECT_EQ(digitsShown(layer(), TAG_COIN_DIGIT), std::to_string(coins + prize.coins));
        }
        if (prize.tickets) {
            EXPECT_EQ(ticketLabel(), std::to_string(layer()->wheel().ticketsAvailable()));
        }
        // The picture and the message are two separate nodes under one tag, told apart by child
        // order: picture first, message second.
        const auto panels = childrenTagged(layer(), TAG_WHEEL_PRIZE);
        ASSERT_EQ(panels.size(), 2u);
        EXPECT_EQ(panels[0]->getPosition(), eng::Vec2(480, 320));
        ASSERT_EQ(panels[0]->getChildrenCount(), 1u);
        EXPECT_EQ(pictureOf(panels[0]->getChildren()[0]), prize.picture);
        EXPECT_EQ(panels[1]->getPosition(), eng::Vec2(480, 160));
        ASSERT_EQ(panels[1]->getChildrenCount(), 1u);
        EXPECT_EQ(labelText(panels[1]->getChildren()[0]), prize.message);
        // 1.5 s are 90 frames; the one more lets the removal happen.
        frames(91);  // the panels go after 1.5 s
        EXPECT_TRUE(childrenTagged(layer(), TAG_WHEEL_PRIZE).empty());
        frames(40);
    }
}

TEST_F(WheelTest, ASpinTurnsToItsSectorAndBackAndIsFreeAfterFourAndAHalfSeconds) {
    openWheel(2);
    eng::Node* disc = layer()->wheelDisc();
    const float start = disc->getRotation();
    spin(14);  // an extra spin: the label shows what it showed before
    EXPECT_EQ(ticketLabel(), "1");
    tap(290, 300);  // taken by nobody while spinning
    EXPECT_EQ(ticketLabel(), "1");
    // 145 frames are about 2.4 s, just short of the payment. The disc has made three full turns
    // plus 20 degrees a sector, here 1080 + 280 = 1360, and the ticket counter is still at 2.
    frames(145);
    EXPECT_FLOAT_EQ(disc->getRotation(), start + 1080 + 20 * 14);
    EXPECT_EQ(runCounters()[Counter::Ticket], 2);
    frames(10);  // the prize is paid 2.5 s after the touch
    EXPECT_EQ(runCounters()[Counter::Ticket], 3);
    // 3 tickets obtained less 1 spin leaves 2 available.
    EXPECT_EQ(ticketLabel(), "2");
    // 265 frames since the touch are about 4.4 s, so the wheel is still busy; ten more pass the
    // 4.5 s mark.
    frames(110);
    EXPECT_TRUE(layer()->wheelSpinning());
    frames(10);
    EXPECT_FALSE(layer()->wheelSpinning());
    // The 280 degrees of the sector are turned back, leaving whole turns only, so the disc looks
    // as it did before the spin.
    EXPECT_FLOAT_EQ(disc->getRotation(), start + 1080);
}

TEST_F(WheelTest, AStartItemPrizeIsStoredAtOnce) {
    setKey(KEY_ITEM_BIGSTAR, 2);
    openWheel(1);
    // Sector 11 is the big star. After 155 frames, about 2.6 s, the prize is paid although the
    // wheel is still busy, and the stored count is already 3.
    spin(11);
    frames(155);
    EXPECT_EQ(key(KEY_ITEM_BIGSTAR), 3);
}

TEST_F(WheelTest, TheEndButtonWaitsForTheWheelAndActsOnce) {
    openWheel(1);
    spin(3);
    // Half a second into the spin, the end button may only note that the result is wanted; the
    // wheel stays open and no scene is queued.
    frames(30);
    pressEnd();
    EXPECT_TRUE(layer()->resultPending());
    EXPECT_TRUE(layer()->wheelOpen());
    EXPECT_FALSE(eng::Director::instance().hasPendingScene());
    // With the 30 frames before, 310 have passed since the spin, more than the 270 it lasts.
    frames(280);
    pressEnd();
    EXPECT_FALSE(layer()->resultPending());
    EXPECT_FALSE(layer()->wheelOpen());
    EXPECT_TRUE(eng::Director::instance().hasPendingScene());
    EXPECT_EQ(runCounters()[Counter::Run], 1);
    // One more press while the next scene is still pending must not count the run a second time.
    pressEnd();
    EXPECT_EQ(runCounters()[Counter::Run], 1);
}

}  // namespace
