// Shop and mission-screen faults a player met: a mission price that differed from what was
// charged, a damaged prop level that looked full but lasted the shortest time, and a mission
// screen without a medal for a mission missing from the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../flow/TestPack.h"
#include "../layout/LayoutCheck.h"
#include "Frame/GameLayer.h"
#include "GameTestFixture.h"
#include "Progress/GameMission.h"
#include "Shop/TableViewMenuLayer.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/TableView.h"
#include "eng/TableViewCell.h"

namespace {

// Compares what the shop list and the mission popup draw with what the game then does. The fixture
// opens the shop with a tap, walks the node tree to the list, and reads prices and level boxes
// back from picture names. Two tests set the coin balance and call buyitem directly, while the
// third swaps in a small asset pack and counts medals. Mission and level keys are set before the
// screen under test is opened.
constexpr int kMissionRow = 12, kMagnetRow = 6;

class ShopMends : public GameTestFixture {
protected:
    // The wrapper is needed because a failed ASSERT in the base SetUp returns only from that
    // function, and this one would carry on.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameTestFixture::SetUp());
        ASSERT_TRUE(eng::FileUtils::instance().isFileExist("ui_shop/ui_shop_bg.png"))
            << "these tests need the built asset pack";
        setKey(KEY_HELP_SHOWN, 1);
    }
    // The item shop over the title screen, and its list.
    TableViewMenuLayer* openShop() {
        startGameScene();
        tap(890.f, 580.f);  // the item-store button
        frames(20);
        // A function that returns a value cannot use ASSERT, so a missing shop is recorded here
        // and handed back as null; callers must check the result.
        eng::Node* shop = layer()->getChildByTag(TAG_SHOP_LAYER);
        EXPECT_NE(shop, nullptr);
        return shop ? find<TableViewMenuLayer>(shop) : nullptr;
    }
    template <typename T>
    static T* find(eng::Node* node) {
        if (auto* hit = dynamic_cast<T*>(node)) return hit;
        for (eng::Node* child : node->getChildren())
            if (T* hit = find<T>(child)) return hit;
        return nullptr;
    }
    // Searches the whole subtree with an explicit stack. Both type and tag must match, so another
    // kind of node with the same tag is passed over.
    static eng::MenuItemImage* button(eng::Node* cell, int tag) {
        std::vector<eng::Node*> todo{cell};
        while (!todo.empty()) {
            eng::Node* n = todo.back();
            todo.pop_back();
            if (auto* item = dynamic_cast<eng::MenuItemImage*>(n); item && item->getTag() == tag)
                return item;
            for (eng::Node* child : n->getChildren()) todo.push_back(child);
        }
        return nullptr;
    }
    // The number drawn on a button, digit pictures read from left to right.
    static int priceOn(eng::Node* button) {
        std::vector<std::pair<float, int>> digits;
        for (eng::Node* child : button->getChildren()) {
            // Only direct children whose picture name yields a digit count; a coin icon or
            // background fails the scan and is skipped.
            int d = 0;
            if (std::sscanf(LayoutCheck::pictureOf(child).c_str(), "ui_main/ui_common_num_%d.png",
                            &d) == 1)
                digits.push_back({child->getPositionX(), d});
        }
        // Pairs sort by x first, so the order in which the digits were added does not matter.
        // Digits 2, 0, 0, 0 from left to right build 2, 20, 200, 2000.
        std::sort(digits.begin(), digits.end());
        int value = 0;
        for (const auto& [x, d] : digits) value = value * 10 + d;
        // -1 tells a button without digits from one that shows a price of 0.
        return digits.empty() ? -1 : value;
    }
    static int countPictures(eng::Node* cell, const std::string& name) {
        int n = 0;
        for (eng::Node* child : cell->getChildren()) n += LayoutCheck::pictureOf(child) == name;
        return n;
    }
};

TEST_F(ShopMends, AMissionCostsWhatItsButtonShows) {
    // One coin short first, then the exact price: with 2000 shown, 1999 must stay untouched and
    // 2000 must drop to 0.
    for (int coinsShort : {1, 0}) {
        setKey(KEY_MISSION_1, 13);  // silver, 400 experience: 2000 coins
        setKey(KEY_MISSION_2, 14);
        setKey(KEY_MISSION_3, 15);
        setKey(KEY_PLAYER_LEVEL, 25);  // the top level: no level-up reward on the way
        setKey(KEY_PLAYER_EXP, 34800);
        TableViewMenuLayer* list = openShop();
        ASSERT_NE(list, nullptr);
        eng::TableViewCell* cell = list->tableCellAtIndex(list->tableView, kMissionRow);
        ASSERT_NE(cell, nullptr);
        // Buy buttons are tagged 500 plus the row, here 512.
        eng::MenuItemImage* buy = button(cell, 500 + kMissionRow);
        ASSERT_NE(buy, nullptr);
        const int shown = priceOn(buy);
        // Stops on the -1 of an unreadable price before it is used as a coin balance.
        ASSERT_GT(shown, 0);
        setKey(KEY_COIN, shown - coinsShort);
        list->buyitem(buy);
        if (coinsShort) {
            EXPECT_EQ(key(KEY_COIN), shown - 1) << "nothing charged";
            EXPECT_EQ(key(KEY_MISSION_1), 13);
        } else {
            EXPECT_EQ(key(KEY_COIN), 0) << "charged what was shown (" << shown << ")";
            EXPECT_NE(key(KEY_MISSION_1), 13) << "the mission was completed";
        }
    }
}

TEST_F(ShopMends, AStoredPropLevelOutsideZeroToFiveIsLevelZeroEverywhere) {
    // One value above the range and one below it.
    for (int stored : {7, -3}) {
        SCOPED_TRACE(stored);
        setKey(KEY_LEVEL_MAGNET, stored);
        EXPECT_EQ(info()->valueOfPropLevel(PROP_MAGNET), 12) << "lasts the level-0 time";
        TableViewMenuLayer* list = openShop();
        ASSERT_NE(list, nullptr);
        eng::TableViewCell* cell = list->tableCellAtIndex(list->tableView, kMagnetRow);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(countPictures(cell, "ui_shop/ui_shop_box.png"), 5) << "five empty boxes";
        eng::MenuItemImage* buy = button(cell, 500 + kMagnetRow);
        ASSERT_NE(buy, nullptr);
        // The price must be that of level 1, the step after level 0, not one worked out from the
        // stored 7 or -3.
        EXPECT_EQ(priceOn(buy), TableViewMenuLayer::levelToCoin(KEY_LEVEL_MAGNET, 1));
        setKey(KEY_COIN, 1000);
        list->buyitem(buy);
        // The purchase has to store 1; adding one to the raw value would give 8 or -2.
        EXPECT_EQ(key(KEY_LEVEL_MAGNET), 1) << "buys level 1";
        EXPECT_EQ(key(KEY_COIN), 0);
    }
}

TEST_F(ShopMends, TheMissionScreenDrawsTheGradeOneMedalForAMissingMission) {
    TestPack pack;
    pack.missions({2});
    pack.pictures({"ui_mission/ui_mission_bg.png", "ui_shop/mission1.png", "ui_shop/mission2.png",
                   "ui_shop/mission3.png", "ui_shop/ui_common_close.png",
                   "ui_main/ui_main_box1.png", "ui_main/ui_main_box2.png",
                   "ui_main/ui_main_item6.png"});
    // Comes after the pack is filled and before the scene starts, so that the missions are read
    // from the pack's file.
    GameMission::instance()->reload();
    setKey(KEY_MISSION_1, 1);
    setKey(KEY_MISSION_2, 2);  // not in the file
    setKey(KEY_MISSION_3, 3);
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    layer()->missionLayer();
    frames(1);
    eng::Node* popup = layer()->getChildByTag(TAG_MISSION_LAYER);
    ASSERT_NE(popup, nullptr);
    int medals = 0;
    std::vector<eng::Node*> todo{popup};
    while (!todo.empty()) {
        eng::Node* n = todo.back();
        todo.pop_back();
        const std::string name = LayoutCheck::pictureOf(n);
        // A match at position 0 means the name starts with the prefix. That would count
        // mission0.png as a medal too, so the next check rules it out separately.
        medals += name.rfind("ui_shop/mission", 0) == 0;
        EXPECT_NE(name, "ui_shop/mission0.png");
        for (eng::Node* child : n->getChildren()) todo.push_back(child);
    }
    EXPECT_EQ(medals, 3) << "one medal per slot";
}

}  // namespace
