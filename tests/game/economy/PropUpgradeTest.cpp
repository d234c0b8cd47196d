// Prop upgrade rows: the level bar, the price on the button, the fifth level's costume rule.
#include <algorithm>

#include "EconomyFixture.h"
#include "Model/RunCounters.h"

namespace {

struct PropCase {
    int row;
    Key key;
    // First of five consecutive tags for the empty boxes of the level bar; the magnet uses 900 to
    // 904.
    int boxBase;
    int costumeKey;  // owning this costume allows the fifth level
    // prices[n] is the cost of going from level n to n + 1, so the last entry pays for the fifth
    // level.
    int prices[5];
    const char* notice;
};

// Sorted by row. The magnet has to stay first, as later tests take it as kProps[0].
const PropCase kProps[] = {
    {6,
     KEY_LEVEL_MAGNET,
     900,
     KEY_AVATAR_BOUGHT_3,
     {1000, 2500, 5000, 10000, 20000},
     "购买忍者服装以后可以升级5级磁铁"},
    {7,
     KEY_LEVEL_CAPSULE,
     920,
     KEY_AVATAR_BOUGHT_2,
     {500, 1250, 2500, 5000, 12000},
     "购买阿拉丁服装以后可以升级5级减速胶囊"},
    {8,
     KEY_LEVEL_CAPE,
     930,
     KEY_AVATAR_BOUGHT_7,
     {1200, 4000, 8000, 15000, 25000},
     "购买rimbo服装以后可以升级5级披风"},
    {9,
     KEY_LEVEL_IRON_SHOES,
     940,
     KEY_AVATAR_BOUGHT_5,
     {1200, 4000, 8000, 15000, 25000},
     "购买南瓜服装以后可以升级5级铁鞋"},
    {10,
     KEY_LEVEL_GHOST,
     950,
     KEY_AVATAR_BOUGHT_6,
     {2000, 5000, 9000, 17500, 30000},
     "购买超人服装以后可以升级5级变身"},
};

class PropUpgradeTest : public EconomyFixture {
protected:
    std::string priceShown(int row) { return digitsShown(shopBuyButton(row), 8888); }
    std::string description(int row) { return labelText(shopCell(row)->getChildByTag(1987)); }
    // Empty boxes of the row's level bar as "tag@x" in tag order.
    std::string emptyBoxes(const PropCase& prop) {
        std::string boxes;
        eng::TableViewCell* cell = shopCell(prop.row);
        // A box whose level has been bought is gone from the cell and is skipped, so the text
        // lists only what is left. Tags run from right to left: the lowest sits at x 470 and is
        // the last to go.
        for (int tag = prop.boxBase; tag < prop.boxBase + 5; ++tag) {
            eng::Node* box = cell->getChildByTag(tag);
            if (!box) continue;
            EXPECT_EQ(pictureOf(box), "ui_shop/ui_shop_box.png");
            boxes += std::to_string(tag) + "@" +
                     std::to_string(static_cast<int>(box->getPositionX())) + " ";
        }
        return boxes;
    }
    int fullBoxes(int row) {
        int count = 0;
        for (eng::Node* child : shopCell(row)->getChildren())
            count += pictureOf(child) == "ui_shop/ui_shop_box2.png";
        return count;
    }
};

TEST_F(PropUpgradeTest, FiveLevelsAreBoughtOneAtATimeAtTheirPrices) {
    for (const PropCase& prop : kProps) {
        SCOPED_TRACE(prop.row);
        TearDown();
        SetUp();
        int coins = 0;
        // All five prices together, 38500 for the magnet. The 7 coins on top must still be there
        // at the end, which a balance cut off at 0 would not show.
        for (int price : prop.prices) coins += price;
        setKey(KEY_COIN, coins + 7);
        // With the costume already owned, the coins alone decide about the fifth level.
        setKey(prop.costumeKey, 1);
        startGameScene();
        openShop();
        EXPECT_EQ(priceShown(prop.row), std::to_string(prop.prices[0]));
        // All five full boxes are there at level 0 already, so the level shows only in which empty
        // boxes remain.
        EXPECT_EQ(fullBoxes(prop.row), 5);
        for (int level = 1; level <= 5; ++level) {
            pressBuy(prop.row);
            coins -= prop.prices[level - 1];
            EXPECT_EQ(key(prop.key), level);
            EXPECT_EQ(key(KEY_COIN), coins + 7);
            EXPECT_EQ(runCounters()[Counter::UpgradesBought], level);
            // After the fifth level there is no next price and the button shows 0.
            EXPECT_EQ(priceShown(prop.row), level < 5 ? std::to_string(prop.prices[level]) : "0");
            EXPECT_EQ(digitsShown(popup(TAG_SHOP_LAYER), 888), std::to_string(coins + 7));
            // Each level removes the highest tag still there: level 1 takes boxBase + 4 and level
            // 5 takes boxBase itself.
            EXPECT_EQ(shopCell(prop.row)->getChildByTag(prop.boxBase + 4 - (level - 1)), nullptr);
        }
        EXPECT_EQ(emptyBoxes(prop), "");
        // At level 5 further presses store the same values again.
        pressBuy(prop.row);
        EXPECT_EQ(key(prop.key), 5);
        EXPECT_EQ(key(KEY_COIN), 7);
    }
}

TEST_F(PropUpgradeTest, MagnetFromLevelZeroShowsTheNextLevel) {
    // Exactly the first price, so the second press below finds no coins at all.
    setKey(KEY_COIN, 1000);
    startGameScene();
    openShop();
    const PropCase& magnet = kProps[0];
    EXPECT_EQ(emptyBoxes(magnet), "900@470 901@400 902@330 903@260 904@190 ");
    EXPECT_EQ(description(6), "获得吸取金币的能力，持续12秒");
    pressBuy(6);
    EXPECT_EQ(key(KEY_LEVEL_MAGNET), 1);
    EXPECT_EQ(key(KEY_COIN), 0);
    EXPECT_EQ(emptyBoxes(magnet), "900@470 901@400 902@330 903@260 ");
    EXPECT_EQ(priceShown(6), "2500");
    EXPECT_EQ(description(6), "获得吸取金币的能力，持续14秒");

    pressBuy(6);  // 2500 needed: nothing changes
    EXPECT_EQ(key(KEY_LEVEL_MAGNET), 1);
    EXPECT_EQ(key(KEY_COIN), 0);
    EXPECT_EQ(priceShown(6), "2500");
    // A refused press is not counted; only the first one was a purchase.
    EXPECT_EQ(runCounters()[Counter::UpgradesBought], 1);
}

TEST_F(PropUpgradeTest, FifthLevelWithoutItsCostumeShowsTheNoticeForOneSecond) {
    for (const PropCase& prop : kProps) {
        SCOPED_TRACE(prop.row);
        TearDown();
        SetUp();
        setKey(prop.key, 4);
        // The coins cover the fifth level exactly, which leaves the missing costume as the only
        // reason to refuse.
        setKey(KEY_COIN, prop.prices[4]);
        startGameScene();
        openShop();
        // At level 4 only the box with the lowest tag is left.
        EXPECT_EQ(emptyBoxes(prop), std::to_string(prop.boxBase) + "@470 ");
        pressBuy(prop.row);
        EXPECT_EQ(key(prop.key), 4);
        EXPECT_EQ(key(KEY_COIN), prop.prices[4]);
        TableViewMenuLayer* list = shopList();
        eng::Node* notice = list->getChildByTag(213);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(pictureOf(notice), "ui_round/ui_round_result_des.png");
        EXPECT_EQ(notice->getPosition(), eng::Vec2(370, 170));  // right of the row names
        ASSERT_EQ(notice->getChildren().size(), 1u);
        EXPECT_EQ(labelText(notice->getChildren().front()), prop.notice);
        EXPECT_EQ(emptyBoxes(prop), std::to_string(prop.boxBase) + "@470 ");
        // pressBuy and emptyBoxes have each run one frame since the press, so the notice is looked
        // for after 57 frames and again after 67, on both sides of one second at 60 frames a
        // second.
        frames(55);
        EXPECT_NE(list->getChildByTag(213), nullptr);
        frames(10);
        EXPECT_EQ(list->getChildByTag(213), nullptr);
    }
}

TEST_F(PropUpgradeTest, TheCoinTestComesBeforeTheCostumeTest) {
    setKey(KEY_LEVEL_CAPSULE, 4);
    // One coin below the 12000 of the fifth capsule level, with the costume missing as well. Both
    // conditions fail, and the absent notice shows that the coins were tested first.
    setKey(KEY_COIN, 11999);
    startGameScene();
    openShop();
    pressBuy(7);
    EXPECT_EQ(shopList()->getChildByTag(213), nullptr);
    EXPECT_EQ(key(KEY_LEVEL_CAPSULE), 4);
    EXPECT_EQ(key(KEY_COIN), 11999);
}

TEST_F(PropUpgradeTest, BuyingTheCostumeUnlocksTheFifthLevelWithoutLeavingTheTitle) {
    setKey(KEY_LEVEL_MAGNET, 4);
    setKey(KEY_PLAYER_LEVEL, 10);
    // The fifth magnet level costs 20000, so ending on 0 means that the costume took the other
    // 10000.
    setKey(KEY_COIN, 30000);
    startGameScene();
    openCostumes();
    touchCostume(3);  // ninja
    tapNode(costumeButton(BUTTON_AVATAR_BUY));
    frames(1);
    ASSERT_EQ(key(KEY_AVATAR_BOUGHT_3), 1);
    // The scene is not started again between the two purchases, so the shop has to see the costume
    // bought a moment ago.
    tapNode(shopMenuButton("ui_main/ui_main_shop.png"));
    frames(2);
    pressBuy(6);
    EXPECT_EQ(key(KEY_LEVEL_MAGNET), 5);
    EXPECT_EQ(key(KEY_COIN), 0);
}

// Stored levels that no purchase can give draw as the nearest real level and buy nothing.
// A damaged level lasts the level-0 time in a run, so the shop shows and sells level 0: an
// empty bar, the first level's price, and a press that buys level 1.
TEST_F(PropUpgradeTest, CorruptLevelsCountAsLevelZero) {
    // Below the range, above it, both ends of int, and text that is no number.
    for (const char* stored : {"-7", "99", "2147483647", "-2147483648", "abc"}) {
        SCOPED_TRACE(stored);
        TearDown();
        SetUp();
        // Stored as raw text, since a value like "abc" cannot be written as an int.
        setKeyText(KEY_LEVEL_MAGNET, stored);
        setKey(KEY_COIN, 50000);
        startGameScene();
        openShop();
        const std::string empty = emptyBoxes(kProps[0]);
        // emptyBoxes writes one '@' for each box, so five of them mean an empty bar.
        EXPECT_EQ(std::count(empty.begin(), empty.end(), '@'), 5) << empty;
        EXPECT_EQ(priceShown(6), "1000");
        pressBuy(6);
        // The new level is 1 and not the stored number plus one, and the charge is the first
        // price: 50000 - 1000 = 49000.
        EXPECT_EQ(key(KEY_LEVEL_MAGNET), 1);
        EXPECT_EQ(key(KEY_COIN), 49000);
    }
}

// levelToCoin is called without a scene or a save; its second argument is the level to be reached,
// so 1 gives the first price and 5 the last.
TEST(PropPrices, LevelsOutsideOneToFiveAndOtherKeysCostNothing) {
    EXPECT_EQ(TableViewMenuLayer::levelToCoin(KEY_LEVEL_GHOST, 5), 30000);
    EXPECT_EQ(TableViewMenuLayer::levelToCoin(KEY_LEVEL_CAPSULE, 1), 500);
    for (int level : {0, 6, -1, 2147483647})
        EXPECT_EQ(TableViewMenuLayer::levelToCoin(KEY_LEVEL_MAGNET, level), 0) << level;
    EXPECT_EQ(TableViewMenuLayer::levelToCoin(KEY_PLAYER_LEVEL, 1), 0);
    EXPECT_EQ(TableViewMenuLayer::levelToCoin(KEY_AVATAR, 1), 0);
}

}  // namespace
