// Completing the active missions for coins from the item shop.
#include "EconomyFixture.h"
#include "Progress/GameMission.h"

namespace {

// The highest ID, 12, sits in the middle slot, and the purchase test expects 13 to be handed out
// next.
constexpr int kSlots[3] = {7, 12, 9};

class MissionShopTest : public EconomyFixture {
protected:
    GameMission* missions() { return GameMission::instance(); }
    const tinyxml2::XMLElement* slot(int s) { return missions()->slotElement[s]; }
    // The division comes first and drops the remainder: 250 experience gives 2 * 500 = 1000 coins,
    // and less than 100 gives 0.
    int price(int s) { return missions()->getMissionExp(slot(s)) / 100 * 500; }
    std::string rowName(int row) {
        std::string name;
        // A row name is made of several labels sharing tag 123, joined here in child order.
        for (eng::Node* child : childrenTagged(shopCell(row), 123)) name += labelText(child);
        return name;
    }
};

TEST_F(MissionShopTest, RowsShowNameMedalPriceAndDescription) {
    startGameScene();
    openShop();
    // Indexed by mission grade; the empty first entry lets grade 1 pick the first real name.
    const char* names[] = {"", "解锁铜牌任务", "解锁银牌任务", "解锁金牌任务"};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        const int grade = missions()->getMissionGrade(slot(s));
        // Rows 12 to 14 belong to slots 0 to 2, and their description labels carry the tags 1900
        // to 1902.
        eng::TableViewCell* cell = shopCell(12 + s);
        EXPECT_EQ(rowName(12 + s), names[grade]);
        EXPECT_EQ(pictureOf(cell->getChildByTag(124)),
                  "ui_shop/mission" + std::to_string(grade) + ".png");
        EXPECT_EQ(labelText(cell->getChildByTag(1900 + s)),
                  missions()->getMissionDescription(slot(s)));
        EXPECT_EQ(digitsShown(shopBuyButton(12 + s), 8888), std::to_string(price(s)))
            << "the price that is charged";
    }
}

TEST_F(MissionShopTest, CompletingAMissionChargesItsExperienceAndHandsOutTheNextOne) {
    for (int s = 0; s < 3; ++s) {
        // One coin too few, then exactly the price.
        for (int extra : {-1, 0}) {
            SCOPED_TRACE(::testing::Message() << "slot " << s << " coins price" << extra);
            // Restarting the fixture gives each case its own save; the keys below are written
            // before the scene starts and picks the missions up.
            TearDown();
            SetUp();
            for (int i = 0; i < 3; ++i) setKey(KEY_MISSION_1 + i, kSlots[i]);
            setKey(KEY_PLAYER_EXP, 100);
            setKey(KEY_PLAYER_LEVEL, 1);
            startGameScene();
            openShop();
            ASSERT_EQ(key(KEY_NEXT_MISSION), 13);
            const int experience = missions()->getMissionExp(slot(s));
            ASSERT_GE(price(s), 500) << "the test needs a mission worth some coins";
            const int coins = price(s) + extra;
            // The coins are set this late because the price is known only once the slots hold
            // their missions.
            setKey(KEY_COIN, coins);
            pressBuy(12 + s);
            const bool bought = extra >= 0;
            EXPECT_EQ(key(KEY_MISSION_1 + s), bought ? 13 : kSlots[s]);
            EXPECT_EQ(key(KEY_NEXT_MISSION), bought ? 14 : 13);
            EXPECT_EQ(key(KEY_PLAYER_EXP), bought ? 100 + experience : 100);
            const int level = GameMission::levelForExperience(100 + experience);
            // The coins match the price exactly, so whatever is left after buying is the level
            // reward, or 0 if the new experience still means level 1.
            const int reward = bought && level > 1 ? GameMission::levelReward(level) : 0;
            EXPECT_EQ(key(KEY_COIN), bought ? reward : coins);
            if (bought) {
                EXPECT_EQ(digitsShown(popup(TAG_SHOP_LAYER), 888), std::to_string(key(KEY_COIN)));
            }
            // The row now shows the mission in the slot.
            eng::TableViewCell* cell = shopCell(12 + s);
            // slot(s) is read again here, so after a purchase the row is compared with mission 13
            // and not with the one that was paid for.
            EXPECT_EQ(labelText(cell->getChildByTag(1900 + s)),
                      missions()->getMissionDescription(slot(s)));
            EXPECT_EQ(missions()->getMissionID(slot(s)), bought ? 13 : kSlots[s]);
            EXPECT_EQ(digitsShown(shopBuyButton(12 + s), 8888), std::to_string(price(s)));
            // A single medal shows that the old one was removed and not left under the new one.
            EXPECT_EQ(childrenTagged(cell, 124).size(), 1u);
        }
    }
}

TEST_F(MissionShopTest, ExperienceStopsAt36000) {
    setKey(KEY_PLAYER_EXP, 35990);
    setKey(KEY_PLAYER_LEVEL, 25);
    setKey(KEY_COIN, 100000);
    startGameScene();
    openShop();
    // More than 10 is needed for the sum to pass the limit: 35990 + 200 would be 36190 and is
    // stored as 36000.
    ASSERT_GT(missions()->getMissionExp(slot(0)), 10);
    pressBuy(12);
    EXPECT_EQ(key(KEY_PLAYER_EXP), 36000);
    EXPECT_EQ(key(KEY_PLAYER_LEVEL), 25);
}

TEST_F(MissionShopTest, WithEveryMissionHandedOutTheFirstThreeReturnForFree) {
    setKey(KEY_MISSION_1, 40);
    setKey(KEY_MISSION_2, 41);
    setKey(KEY_MISSION_3, 74);
    setKey(KEY_COIN, 9000);
    startGameScene();
    openShop();
    // Written after the scene start, so that the selection made there cannot change it before the
    // press.
    setKey(KEY_NEXT_MISSION, 75);
    pressBuy(14);
    // Only the row of slot 2 was pressed, yet all three slots go back to missions 1 to 3 and the
    // coins stay at 9000.
    EXPECT_EQ(key(KEY_MISSION_1), 1);
    EXPECT_EQ(key(KEY_MISSION_2), 2);
    EXPECT_EQ(key(KEY_MISSION_3), 3);
    EXPECT_EQ(key(KEY_COIN), 9000);
    EXPECT_EQ(key(KEY_NEXT_MISSION), 4);  // the selection that follows
    EXPECT_EQ(labelText(shopCell(14)->getChildByTag(1902)),
              missions()->getMissionDescription(slot(2)));
}

}  // namespace
