#include <gtest/gtest.h>

#include <vector>

#include "FlowHelpers.h"
#include "Frame/GalleryLayer.h"
#include "eng/MenuItem.h"

namespace {

using TitleScreen = FlowTest;

const int kIconTags[4] = {TAG_BIGSTAR_ICON, TAG_TIANSHI_ICON, TAG_ROCKET1_ICON, TAG_ROCKET2_ICON};
const int kCountKeys[4] = {KEY_ITEM_BIGSTAR, KEY_ITEM_TIANSHI, KEY_ITEM_ROCKET1, KEY_ITEM_ROCKET2};

bool markShown(GameLayer* layer, int tag) {
    eng::Node* icon = layer->getChildByTag(tag);
    return icon && icon->getChildByTag(TAG_ITEM_MARK)->isVisible();
}

TEST_F(TitleScreen, StartItemIconsFillTheSlotsOfOwnedItems) {
    struct Case {
        int counts[4];
        float x[4];  // 0: no icon
    };
    const Case cases[] = {
        {{0, 2, 0, 1}, {0, 200, 0, 300}},
        {{1, 1, 1, 1}, {200, 300, 400, 500}},
        {{-3, 0, 5, 0}, {0, 0, 200, 0}},  // a negative count is repaired to 0
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) setKey(kCountKeys[i], c.counts[i]);
        ASSERT_NO_FATAL_FAILURE(startGameScene());
        for (int i = 0; i < 4; ++i) {
            eng::Node* icon = layer()->getChildByTag(kIconTags[i]);
            EXPECT_EQ(icon != nullptr, c.x[i] != 0) << c.counts[i] << " icon " << i;
            if (icon) {
                EXPECT_EQ(icon->getPosition(), eng::Vec2(c.x[i], 580.f));
            }
            EXPECT_GE(key(kCountKeys[i]), 0);
        }
        endScene();
    }
}

TEST_F(TitleScreen, TouchingIconsArmsAndTheRocketShoesExcludeEachOther) {
    setKey(KEY_ITEM_ROCKET1, 1);
    setKey(KEY_ITEM_ROCKET2, 1);
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    GameLayer* game = layer();
    EXPECT_FALSE(markShown(game, TAG_ROCKET2_ICON));
    tapNode(game->rocket2Icon);
    EXPECT_TRUE(game->rocket2On);
    EXPECT_TRUE(info()->rocket2Selected);
    EXPECT_TRUE(markShown(game, TAG_ROCKET2_ICON));
    EXPECT_EQ(key(KEY_USE_ROCKET2), 1);

    tapNode(game->rocket1Icon);
    EXPECT_TRUE(game->rocket1On);
    EXPECT_FALSE(game->rocket2On);
    EXPECT_FALSE(info()->rocket2Selected);
    EXPECT_FALSE(markShown(game, TAG_ROCKET2_ICON));
    EXPECT_EQ(key(KEY_USE_ROCKET1), 1);
    EXPECT_EQ(key(KEY_USE_ROCKET2), 0);

    tapNode(game->rocket1Icon);
    EXPECT_FALSE(game->rocket1On);
    EXPECT_EQ(key(KEY_USE_ROCKET1), 0);

    // A selected item is armed again by the next title screen.
    tapNode(game->rocket2Icon);
    endScene();
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    EXPECT_TRUE(layer()->rocket2On);
    EXPECT_FALSE(layer()->rocket1On);
}

TEST_F(TitleScreen, TheSettingsTabSlidesTheBarOutAndBack) {
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    GameLayer* game = layer();
    const eng::Vec2 tab = game->box1Sprite->getPosition(), bar = game->box2Sprite->getPosition();
    EXPECT_EQ(tab, eng::Vec2(60.f, 52.f));
    EXPECT_EQ(bar, eng::Vec2(-200.f, 50.f));
    tapNode(game->box1Sprite);
    frames(15);
    EXPECT_TRUE(game->box2Open);
    EXPECT_EQ(game->box1Sprite->getPosition(), tab + eng::Vec2(330.f, 0.f));
    EXPECT_EQ(game->box2Sprite->getPosition(), bar + eng::Vec2(330.f, 0.f));
    tapNode(game->box1Sprite);
    frames(15);
    EXPECT_FALSE(game->box2Open);
    EXPECT_EQ(game->box1Sprite->getPosition(), tab);
    EXPECT_EQ(game->box2Sprite->getPosition(), bar);
}

TEST_F(TitleScreen, TheSoundButtonSwitchesBothSwitchesAndStoresThem) {
    setKey(KEY_SOUND_OFF, 1);  // music on, sound off: the sound-off button shows
    MusicManager::instance()->reloadSwitches();
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    GameLayer* game = layer();
    EXPECT_TRUE(game->soundOnItem->isVisible());
    EXPECT_FALSE(game->soundOffItem->isVisible());
    game->button_prass(game->soundOnItem);
    EXPECT_FALSE(MusicManager::instance()->musicOn);
    EXPECT_FALSE(MusicManager::instance()->soundOn);
    EXPECT_EQ(key(KEY_MUSIC_OFF), 1);
    EXPECT_EQ(key(KEY_SOUND_OFF), 1);
    EXPECT_EQ(audio().calls().back().op, "stopAllEffects");
    EXPECT_FALSE(game->soundOnItem->isVisible());
    EXPECT_TRUE(game->soundOffItem->isVisible());
    game->button_prass(game->soundOffItem);
    EXPECT_TRUE(MusicManager::instance()->musicOn && MusicManager::instance()->soundOn);
    EXPECT_EQ(key(KEY_MUSIC_OFF), 0);
    EXPECT_EQ(key(KEY_SOUND_OFF), 0);
    EXPECT_EQ(audio().calls().back().op, "playMusic");
}

TEST_F(TitleScreen, OnlyOnePopupIsOpenAndClosingRebuildsTheStartItems) {
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    GameLayer* game = layer();
    game->helpLayer();
    game->aboutLayer();
    EXPECT_EQ(game->getChildByTag(TAG_HELP_LAYER), nullptr);
    EXPECT_NE(game->getChildByTag(TAG_ABOUT_LAYER), nullptr);
    EXPECT_TRUE(game->popupOpen);

    setKey(KEY_ITEM_TIANSHI, 1);  // bought while the popup was open
    tapNode(closeButtonOf(game->getChildByTag(TAG_ABOUT_LAYER)));
    EXPECT_EQ(game->getChildByTag(TAG_ABOUT_LAYER), nullptr);
    EXPECT_FALSE(game->popupOpen);
    EXPECT_NE(game->getChildByTag(TAG_TIANSHI_ICON), nullptr);
    EXPECT_EQ(key(KEY_HELP_SHOWN), 1);

    // closeLayer removes one popup, the first of the closing order.
    for (int tag : {TAG_ABOUT_LAYER, TAG_MISSION_LAYER, TAG_RANK_LAYER})
        game->addChild(eng::Node::create(), 25, tag);
    game->closeLayer();
    EXPECT_EQ(game->getChildByTag(TAG_RANK_LAYER), nullptr);
    EXPECT_NE(game->getChildByTag(TAG_MISSION_LAYER), nullptr);
    game->kickCloesButton();
    EXPECT_EQ(game->getChildByTag(TAG_MISSION_LAYER), nullptr);
    EXPECT_NE(game->getChildByTag(TAG_ABOUT_LAYER), nullptr);
}

TEST_F(TitleScreen, HelpFromTheSettingsBarPausesNothing) {
    setKey(KEY_HELP_SHOWN, 0);
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    GameLayer* game = layer();
    tapNode(game->box1Sprite);
    frames(15);
    eng::Node* helpButton = nullptr;
    for (eng::Node* menu : game->box2Sprite->getChildren())
        for (eng::Node* item : menu->getChildren())
            if (item->getTag() == BUTTON_HELP) helpButton = item;
    tapNode(helpButton);
    eng::Node* help = game->getChildByTag(TAG_HELP_LAYER);
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(eng::Director::instance().isPaused());
    tapNode(closeButtonOf(help));
    EXPECT_EQ(game->getChildByTag(TAG_HELP_LAYER), nullptr);
    EXPECT_EQ(key(KEY_HELP_SHOWN), 0);
    EXPECT_FALSE(game->getisGamePause());
}

TEST_F(TitleScreen, ClosingAfterTheShopSlidesTheTopMenusBack) {
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    GameLayer* game = layer();
    eng::Node* shopMenu = game->getChildByTag(TAG_SHOP_MENU);
    eng::Node* storeMenu = game->getChildByTag(TAG_ITEMSTORE_MENU);
    const eng::Vec2 shopAt = shopMenu->getPosition(), storeAt = storeMenu->getPosition();
    game->shopMenuShown = true;
    game->kickCloesButton();
    frames(10);
    EXPECT_FALSE(game->shopMenuShown);
    EXPECT_EQ(shopMenu->getPosition(), shopAt + eng::Vec2(0.f, 130.f));
    EXPECT_EQ(storeMenu->getPosition(), storeAt + eng::Vec2(0.f, -200.f));
}

TEST_F(TitleScreen, TheGuideArrowsStopAtTheFirstAndLastPage) {
    GalleryLayer* gallery = GalleryLayer::create();
    ASSERT_NE(gallery, nullptr);
    eng::Node* previous = eng::Node::create();
    previous->setTag(100);
    eng::Node* next = eng::Node::create();
    next->setTag(200);
    const struct {
        eng::Node* arrow;
        int times;
        int page;
    } steps[] = {{previous, 1, 1}, {next, 2, 3}, {next, 5, 4}, {previous, 1, 3}};
    for (const auto& step : steps) {
        for (int i = 0; i < step.times; ++i) gallery->moveGuide(step.arrow);
        EXPECT_EQ(gallery->currentPage, step.page);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(gallery->guidePics[p]->isVisible(), p + 1 == step.page);
    }
    gallery->displayGuidePic(9);  // not a page: nothing changes
    EXPECT_TRUE(gallery->guidePics[2]->isVisible());
}

}  // namespace
