// Title-screen faults a player met: a touch on a popup's close button reaching the button
// under it (half shown above the popup), both rocket shoes armed at once, and start-item icons
// coming back over a run.
#include <gtest/gtest.h>

#include <string>

#include "Frame/GameLayer.h"
#include "GameTestFixture.h"
#include "Progress/StartItems.h"
#include "eng/Menu.h"
#include "eng/MenuItem.h"

namespace {

// Settings-bar buttons, once the bar has slid out, in screen coordinates.
struct SettingsButton {
    const char* name;
    eng::Vec2 at;
    int popup;
};
const SettingsButton kPopups[] = {
    {"about", {40.f, 50.f}, TAG_ABOUT_LAYER},
    {"help", {100.f, 50.f}, TAG_HELP_LAYER},
    {"statistics", {220.f, 50.f}, TAG_RANK_LAYER},
    {"missions", {295.f, 55.f}, TAG_MISSION_LAYER},
};

class TitleScreenMends : public GameTestFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameTestFixture::SetUp());
        ASSERT_TRUE(eng::FileUtils::instance().isFileExist("ui_main/ui_main_play.png"))
            << "these tests need the built asset pack";
        setKey(KEY_HELP_SHOWN, 1);
    }
    void openSettingsBar() {
        tap(60.f, 52.f);  // the settings tab
        frames(20);
    }
    bool itemStoreShown() {
        eng::Node* store = layer()->getChildByTag(TAG_ITEMSTORE_MENU);
        return store && store->isVisible();
    }
    bool iconShown(int tag) { return layer()->getChildByTag(tag) != nullptr; }
    bool marked(int tag) {
        eng::Node* icon = layer()->getChildByTag(tag);
        eng::Node* mark = icon ? icon->getChildByTag(TAG_ITEM_MARK) : nullptr;
        return mark && mark->isVisible();
    }
};

// The shared close button sits at the panel's top-right corner (890, 530); the item-store
// button (890, 580) reaches down to y 535 under it.
TEST_F(TitleScreenMends, NothingUnderAnOpenPopupTakesATouch) {
    for (const SettingsButton& popup : kPopups) {
        SCOPED_TRACE(popup.name);
        ASSERT_NO_FATAL_FAILURE(startGameScene());
        openSettingsBar();
        tap(popup.at.x, popup.at.y);
        frames(1);
        ASSERT_NE(layer()->getChildByTag(popup.popup), nullptr);
        EXPECT_FALSE(itemStoreShown()) << "the panel would cover half of it";
        tap(890.f, 552.f);  // the upper half of the red X
        frames(20);
        EXPECT_EQ(layer()->getChildByTag(popup.popup), nullptr) << "the close button closes";
        EXPECT_EQ(layer()->getChildByTag(TAG_SHOP_LAYER), nullptr) << "the shop stays shut";
        EXPECT_FALSE(layer()->shopMenuShown());
        EXPECT_TRUE(itemStoreShown());
    }
}

TEST_F(TitleScreenMends, ArmingOneRocketShoeDisarmsTheOtherWhateverItsCount) {
    // The low shoes are used up but still selected; the high shoes are owned.
    setKey(KEY_ITEM_ROCKET1, 0);
    setKey(KEY_USE_ROCKET1, 1);
    setKey(KEY_ITEM_ROCKET2, 2);
    setKey(KEY_USE_ROCKET2, 0);
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    ASSERT_TRUE(iconShown(TAG_ROCKET2_ICON));
    ASSERT_FALSE(iconShown(TAG_ROCKET1_ICON));
    tap(200.f, 580.f);  // the only icon, slot 1
    EXPECT_TRUE(marked(TAG_ROCKET2_ICON));
    EXPECT_EQ(key(KEY_USE_ROCKET2), 1);
    EXPECT_EQ(key(KEY_USE_ROCKET1), 0) << "the other shoe is disarmed";
    EXPECT_FALSE(startItems::isArmed(startItems::of(StartItemId::LowRocket)));

    // Buying low shoes again later does not bring back a second armed shoe.
    setKey(KEY_ITEM_ROCKET1, 1);
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    EXPECT_TRUE(marked(TAG_ROCKET2_ICON));
    EXPECT_FALSE(marked(TAG_ROCKET1_ICON));
    layer()->game_start();
    frames(1);
    EXPECT_EQ(key(KEY_ITEM_ROCKET2), 1) << "the armed shoe is used";
    EXPECT_EQ(key(KEY_ITEM_ROCKET1), 1) << "the other one is kept";
}

TEST_F(TitleScreenMends, ASaveWithBothRocketShoesSelectedArmsOnlyOne) {
    setKey(KEY_ITEM_ROCKET1, 1);
    setKey(KEY_ITEM_ROCKET2, 1);
    setKey(KEY_USE_ROCKET1, 1);
    setKey(KEY_USE_ROCKET2, 1);
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    EXPECT_NE(marked(TAG_ROCKET1_ICON), marked(TAG_ROCKET2_ICON));
    EXPECT_EQ(key(KEY_USE_ROCKET1) + key(KEY_USE_ROCKET2), 1);
    EXPECT_NE(startItems::isArmed(startItems::of(StartItemId::LowRocket)),
              startItems::isArmed(startItems::of(StartItemId::HighRocket)));
    layer()->game_start();
    frames(1);
    EXPECT_EQ(key(KEY_ITEM_ROCKET1) + key(KEY_ITEM_ROCKET2), 1) << "only one pair is used";
}

TEST_F(TitleScreenMends, ClosingTheFirstRunHelpLeavesTheStartItemsOffTheRun) {
    setKey(KEY_HELP_SHOWN, 0);
    for (int k = KEY_ITEM_BIGSTAR; k <= KEY_ITEM_ROCKET2; ++k) setKey(k, 1);
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    tap(480.f, 200.f);  // play
    frames(120);        // the help opens 1.5 s into the first run
    ASSERT_NE(layer()->getChildByTag(TAG_HELP_LAYER), nullptr);
    tap(890.f, 530.f);  // its close button
    frames(2);
    ASSERT_EQ(layer()->getChildByTag(TAG_HELP_LAYER), nullptr);
    ASSERT_TRUE(info()->getIsGameStart());
    for (int tag = TAG_BIGSTAR_ICON; tag <= TAG_ROCKET2_ICON; ++tag)
        EXPECT_FALSE(iconShown(tag)) << tag;
}

}  // namespace
