// The item shop: opening, the coin header, start items and the two rockets.
#include "EconomyFixture.h"
#include "Model/RunCounters.h"
#include "Progress/StartItems.h"

namespace {

// countKey holds the number of pieces owned and switchKey whether the item is turned on; id names
// the same item for startItems.
struct StartItemCase {
    int row;
    int price;
    int countKey;
    int switchKey;
    StartItemId id;
};

// The entry for a row sits at index row - 1, which the rocket test relies on.
const StartItemCase kStartItems[] = {
    {1, 200, KEY_ITEM_BIGSTAR, KEY_USE_BIGSTAR, StartItemId::BigStar},
    {2, 1000, KEY_ITEM_TIANSHI, KEY_USE_TIANSHI, StartItemId::Angel},
    {3, 500, KEY_ITEM_ROCKET1, KEY_USE_ROCKET1, StartItemId::LowRocket},
    {4, 800, KEY_ITEM_ROCKET2, KEY_USE_ROCKET2, StartItemId::HighRocket},
};

class ShopTest : public EconomyFixture {
protected:
    // Asks the start-item code itself, so a test can compare its answer with the stored switch.
    static bool armed(StartItemId id) { return startItems::isArmed(startItems::of(id)); }
};

TEST_F(ShopTest, ItemStoreOpensTheShopOnceAndCloseSlidesTheButtonsBack) {
    setKey(KEY_COIN, 1205);
    startGameScene();
    eng::Node* shopMenu = layer()->getChildByTag(TAG_SHOP_MENU);
    // Taken before the first press, as the slide is measured from here and must end here again
    // after closing.
    const float restY = shopMenu->getPositionY();
    openShop();
    EXPECT_TRUE(layer()->popupOpen());
    EXPECT_TRUE(layer()->shopMenuShown());
    EXPECT_FLOAT_EQ(shopMenu->getPositionY(), restY - 130);
    eng::Node* shop = popup(TAG_SHOP_LAYER);
    EXPECT_EQ(shop->getPosition(), eng::Vec2(480, 300));
    EXPECT_EQ(digitsShown(shop, 888), "1205");
    ASSERT_NE(shopList(), nullptr);
    EXPECT_EQ(shopList()->getPosition(), eng::Vec2(80, 70));

    // A second press while the buttons are in view changes nothing.
    pressItemStore();
    EXPECT_FLOAT_EQ(shopMenu->getPositionY(), restY - 130);
    // Counting the nodes with this tag shows that a second shop was not put on top of the first.
    EXPECT_EQ(childrenTagged(layer(), TAG_SHOP_LAYER).size(), 1u);

    // The shop button itself reopens the shop in place.
    tapNode(shopMenuButton("ui_main/ui_main_shop.png"));
    frames(1);
    EXPECT_EQ(childrenTagged(layer(), TAG_SHOP_LAYER).size(), 1u);

    // The close button is found without a tag: it is the first item of the last menu under the
    // popup that has any items.
    eng::Node* close = nullptr;
    for (eng::Node* child : popup(TAG_SHOP_LAYER)->getChildren())
        if (auto* menu = dynamic_cast<eng::Menu*>(child))
            if (!menu->getChildren().empty()) close = menu->getChildren().front();
    tapNode(close);
    // Time for the buttons to slide back before their position is compared.
    frames(20);
    EXPECT_EQ(popup(TAG_SHOP_LAYER), nullptr);
    EXPECT_FALSE(layer()->popupOpen());
    EXPECT_FALSE(layer()->shopMenuShown());
    EXPECT_FLOAT_EQ(shopMenu->getPositionY(), restY);
}

TEST_F(ShopTest, RowsShowTheirPricesCountsAndNames) {
    // Only the item in row 2 gets a count; the other rows must show 0.
    setKey(KEY_ITEM_TIANSHI, 37);
    startGameScene();
    openShop();
    for (const StartItemCase& item : kStartItems) {
        SCOPED_TRACE(item.row);
        eng::MenuItemImage* button = shopBuyButton(item.row);
        ASSERT_NE(button, nullptr);
        // On start-item buttons the price digits have no tag of their own, whereas mission and
        // prop buttons tag theirs 8888.
        EXPECT_EQ(digitsShown(button, eng::Node::kInvalidTag), std::to_string(item.price));
        // Tag 123 also marks name labels, but digitsShown takes only digit pictures, so the name
        // does not get into the count.
        EXPECT_EQ(digitsShown(shopCell(item.row), 123), item.row == 2 ? "37" : "0");
    }
    eng::TableViewCell* capsule = shopCell(7);
    std::string name;
    for (eng::Node* child : childrenTagged(capsule, 123)) name += labelText(child);
    EXPECT_EQ(name, "减速胶囊");
    EXPECT_EQ(pictureOf(capsule->getChildByTag(124)), "ui_shop/jiaonang.png");
    EXPECT_EQ(shopBuyButton(5), nullptr);  // headings have no button
    EXPECT_EQ(shopBuyButton(11), nullptr);
}

// Coins one below, at and one above each price.
TEST_F(ShopTest, StartItemsAreBoughtFromTheirPriceOn) {
    for (const StartItemCase& item : kStartItems) {
        for (int extra : {-1, 0, 1}) {
            SCOPED_TRACE(::testing::Message() << "row " << item.row << " coins price" << extra);
            TearDown();
            SetUp();
            const int coins = item.price + extra;
            setKey(KEY_COIN, coins);
            startGameScene();
            openShop();
            pressBuy(item.row);
            const bool bought = extra >= 0;
            EXPECT_EQ(key(item.countKey), bought ? 1 : 0);
            // A purchase leaves just the surplus, 0 or 1 coin; a refused one leaves all the coins.
            EXPECT_EQ(key(KEY_COIN), bought ? extra : coins);
            EXPECT_EQ(runCounters()[Counter::ItemsBought], bought ? 1 : 0);
            // Buying the first piece turns the item on as well, without a separate step.
            EXPECT_EQ(key(item.switchKey), bought ? 1 : 0);
            EXPECT_EQ(armed(item.id), bought);
            // Header and row show the new values without a reload.
            EXPECT_EQ(digitsShown(popup(TAG_SHOP_LAYER), 888), std::to_string(key(KEY_COIN)));
            EXPECT_EQ(digitsShown(shopCell(item.row), 123), bought ? "1" : "0");
        }
    }
}

TEST_F(ShopTest, MorePiecesLeaveTheSwitchAlone) {
    setKey(KEY_COIN, 1000);
    setKey(KEY_ITEM_BIGSTAR, 1);
    // One piece is owned but turned off. Two more at 200 each leave 600 coins and a count of 3,
    // and the switch stays off because these are not the first pieces.
    setKey(KEY_USE_BIGSTAR, 0);
    startGameScene();
    openShop();
    pressBuy(1);
    pressBuy(1);
    EXPECT_EQ(key(KEY_ITEM_BIGSTAR), 3);
    EXPECT_EQ(key(KEY_COIN), 600);
    EXPECT_EQ(key(KEY_USE_BIGSTAR), 0);
    EXPECT_FALSE(armed(StartItemId::BigStar));
    EXPECT_EQ(runCounters()[Counter::ItemsBought], 2);
    EXPECT_EQ(digitsShown(shopCell(1), 123), "3");
}

TEST_F(ShopTest, SwitchingOneRocketOnSwitchesTheOtherOff) {
    struct Case {
        int armedRow, boughtRow;
    };
    // Both directions are tried, as each rocket must be able to displace the other.
    for (const Case& c : {Case{3, 4}, Case{4, 3}}) {
        SCOPED_TRACE(c.boughtRow);
        TearDown();
        SetUp();
        // This local hides the member function of the same name, hence the this-> in the checks
        // below.
        const StartItemCase& armed = kStartItems[c.armedRow - 1];
        const StartItemCase& bought = kStartItems[c.boughtRow - 1];
        setKey(KEY_COIN, 5000);
        setKey(armed.countKey, 1);
        setKey(armed.switchKey, 1);
        startGameScene();
        // Makes sure that the first rocket really was on; otherwise finding it off at the end
        // would prove nothing.
        ASSERT_TRUE(this->armed(armed.id));
        openShop();
        pressBuy(c.boughtRow);
        EXPECT_TRUE(this->armed(bought.id));
        EXPECT_EQ(key(bought.switchKey), 1);
        EXPECT_FALSE(this->armed(armed.id));
        EXPECT_EQ(key(armed.switchKey), 0);
    }
}

// Arming needs a piece: a rocket whose switch is on with none owned is not armed, so buying
// the other rocket leaves its switch alone.
TEST_F(ShopTest, ARocketSwitchedOnWithNoPieceIsNotArmedAndArmingTheOtherSwitchesItOff) {
    setKey(KEY_COIN, 5000);
    // Only the switch is written, so the number of pieces stays at none.
    setKey(KEY_USE_ROCKET2, 1);
    startGameScene();
    EXPECT_FALSE(armed(StartItemId::HighRocket));
    openShop();
    // The low rocket's first piece turns it on, and the other rocket's switch goes to 0 although
    // that one was not armed.
    pressBuy(3);
    EXPECT_TRUE(armed(StartItemId::LowRocket));
    EXPECT_EQ(key(KEY_USE_ROCKET2), 0);  // bought again, it would be armed beside the low one
}

TEST_F(ShopTest, CorruptCountsAndCoinsDoNotBreakTheShop) {
    // Raw text puts the negative number into the save just as a damaged file would hold it.
    setKeyText(KEY_COIN, "-300");
    setKeyText(KEY_ITEM_BIGSTAR, "2147483647");
    startGameScene();
    openShop();
    pressBuy(1);  // too few coins
    EXPECT_EQ(key(KEY_ITEM_BIGSTAR), 2147483647);
    EXPECT_EQ(key(KEY_COIN), 0) << "coins below 0 are played as none";
    // key() gives the value as the game uses it, while this reads the stored text. They differ
    // here because a refused press writes nothing back.
    EXPECT_EQ(info()->getRole()->loadStringDataByKey(KEY_COIN), "-300") << "and left as stored";

    // Exactly one price, so this press goes through: the 200 coins are taken although the count is
    // already at its maximum.
    setKey(KEY_COIN, 200);
    pressBuy(1);  // the count stops at the int range instead of wrapping
    EXPECT_EQ(key(KEY_ITEM_BIGSTAR), 2147483647);
    EXPECT_EQ(key(KEY_COIN), 0);
}

}  // namespace
