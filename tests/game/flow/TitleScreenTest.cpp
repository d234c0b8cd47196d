/*
 * Checks the title screen: the layout of its elements, the arming of start items, the sliding
 * settings bar, the sound button and the popups with their contents. Tests write stored keys
 * before startGameScene where the screen must be built from them, then tap nodes or call the layer
 * and compare nodes, keys and audio calls. The about texts are read from a TestPack, which
 * replaces the asset root while it lives. The language tests at the end have their own fixture,
 * because the selected language outlives a scene and must be put back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowHelpers.h"
#include "Frame/GalleryLayer.h"
#include "Frame/LanguageButton.h"
#include "TestPack.h"
#include "eng/FileUtils.h"
#include "eng/Label.h"
#include "eng/Language.h"
#include "eng/MenuItem.h"
#include "eng/MenuItemImage.h"

namespace {

using TitleScreen = FlowTest;

// The two arrays run in parallel: index i means the same item in both. The order is also that of
// the slots, from left to right.
const int kIconTags[4] = {TAG_BIGSTAR_ICON, TAG_TIANSHI_ICON, TAG_ROCKET1_ICON, TAG_ROCKET2_ICON};
const int kCountKeys[4] = {KEY_ITEM_BIGSTAR, KEY_ITEM_TIANSHI, KEY_ITEM_ROCKET1, KEY_ITEM_ROCKET2};

// Asks the item's live state. The stored KEY_USE_ values are checked separately, since both have
// to agree after a tap.
bool armed(StartItemId id) {
    return startItems::isArmed(startItems::of(id));
}

// False means either a hidden mark or no icon at all, so a test that expects false should know
// that the icon exists. An icon must carry a TAG_ITEM_MARK child, which is used without a check.
bool markShown(GameLayer* layer, int tag) {
    eng::Node* icon = layer->getChildByTag(tag);
    return icon && icon->getChildByTag(TAG_ITEM_MARK)->isVisible();
}

TEST_F(TitleScreen, StartItemIconsFillTheSlotsOfOwnedItems) {
    struct Case {
        int counts[4];
        float x[4];  // 0: no icon
    };
    // Slots start at x 200 and are 100 apart, and items that are not owned leave no gap. With
    // counts 0, 2, 0, 1 the second item stands at 200 and the fourth at 300.
    const Case cases[] = {
        {{0, 2, 0, 1}, {0, 200, 0, 300}},
        {{1, 1, 1, 1}, {200, 300, 400, 500}},
        {{-3, 0, 5, 0}, {0, 0, 200, 0}},  // a negative count is repaired to 0
    };
    for (const Case& c : cases) {
        // The counts must be stored before the scene starts, because the icons are made while the
        // title screen is built.
        for (int i = 0; i < 4; ++i) setKey(kCountKeys[i], c.counts[i]);
        ASSERT_NO_FATAL_FAILURE(startGameScene());
        for (int i = 0; i < 4; ++i) {
            eng::Node* icon = layer()->getChildByTag(kIconTags[i]);
            EXPECT_EQ(icon != nullptr, c.x[i] != 0) << c.counts[i] << " icon " << i;
            if (icon) {
                EXPECT_EQ(icon->getPosition(), eng::Vec2(c.x[i], 580.f));
            }
            // The repair has to reach the stored value too: the −3 of the last case may not still
            // be there once the screen is up.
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
    // The first tap on an owned item arms it. Live state, mark and stored key must change
    // together, so all three are checked.
    tapNode(game->getChildByTag(TAG_ROCKET2_ICON));
    EXPECT_TRUE(armed(StartItemId::HighRocket));
    EXPECT_TRUE(markShown(game, TAG_ROCKET2_ICON));
    EXPECT_EQ(key(KEY_USE_ROCKET2), 1);

    // Arming one rocket must disarm the other in the same tap, including its mark and its stored
    // key. Otherwise the next title screen would bring back both.
    tapNode(game->getChildByTag(TAG_ROCKET1_ICON));
    EXPECT_TRUE(armed(StartItemId::LowRocket));
    EXPECT_FALSE(armed(StartItemId::HighRocket));
    EXPECT_FALSE(markShown(game, TAG_ROCKET2_ICON));
    EXPECT_EQ(key(KEY_USE_ROCKET1), 1);
    EXPECT_EQ(key(KEY_USE_ROCKET2), 0);

    // A tap on an item that is already armed takes the selection back.
    tapNode(game->getChildByTag(TAG_ROCKET1_ICON));
    EXPECT_FALSE(armed(StartItemId::LowRocket));
    EXPECT_EQ(key(KEY_USE_ROCKET1), 0);

    // A selected item is armed again by the next title screen.
    tapNode(game->getChildByTag(TAG_ROCKET2_ICON));
    // The layer goes away with its scene, so whatever the new title screen shows as selected was
    // kept outside it.
    endScene();
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    EXPECT_TRUE(markShown(layer(), TAG_ROCKET2_ICON));
    EXPECT_FALSE(markShown(layer(), TAG_ROCKET1_ICON));
    EXPECT_TRUE(armed(StartItemId::HighRocket));
    EXPECT_FALSE(armed(StartItemId::LowRocket));
}

TEST_F(TitleScreen, TheSettingsTabSlidesTheBarOutAndBack) {
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    GameLayer* game = layer();
    // Both positions are copied before the first tap. They serve as the start for the offsets and
    // as the place to which the bar must return.
    const eng::Vec2 tab = game->box1Sprite()->getPosition(),
                    bar = game->box2Sprite()->getPosition();
    EXPECT_EQ(tab, eng::Vec2(60.f, 52.f));
    EXPECT_EQ(bar, eng::Vec2(-200.f, 50.f));
    tapNode(game->box1Sprite());
    // 15 frames are a quarter of a second, by which time the slide has ended. Looking earlier
    // would catch the nodes on their way.
    frames(15);
    EXPECT_TRUE(game->box2Open());
    // Tab and bar travel the same 330 and so stay together: the tab goes from 60 to 390, the bar
    // from −200 to 130.
    EXPECT_EQ(game->box1Sprite()->getPosition(), tab + eng::Vec2(330.f, 0.f));
    EXPECT_EQ(game->box2Sprite()->getPosition(), bar + eng::Vec2(330.f, 0.f));
    tapNode(game->box1Sprite());
    frames(15);
    EXPECT_FALSE(game->box2Open());
    EXPECT_EQ(game->box1Sprite()->getPosition(), tab);
    EXPECT_EQ(game->box2Sprite()->getPosition(), bar);
}

TEST_F(TitleScreen, TheSoundButtonSwitchesBothSwitchesAndStoresThem) {
    setKey(KEY_SOUND_OFF, 1);  // music on, sound off: the sound-off button shows
    // The key was written past the music manager, whose own switches would otherwise still hold
    // the earlier value.
    MusicManager::instance()->reloadSwitches();
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    GameLayer* game = layer();
    EXPECT_TRUE(game->soundOnItem()->isVisible());
    EXPECT_FALSE(game->soundOffItem()->isVisible());
    // Pressing soundOnItem switches off, and soundOffItem switches on. Here only the music was
    // still on, yet both switches end up off, so one press brings two differing switches to the
    // same state.
    game->button_prass(game->soundOnItem());
    EXPECT_FALSE(MusicManager::instance()->musicOn);
    EXPECT_FALSE(MusicManager::instance()->soundOn);
    EXPECT_EQ(key(KEY_MUSIC_OFF), 1);
    EXPECT_EQ(key(KEY_SOUND_OFF), 1);
    EXPECT_EQ(audio().calls().back().op, "stopAllEffects");
    EXPECT_FALSE(game->soundOnItem()->isVisible());
    EXPECT_TRUE(game->soundOffItem()->isVisible());
    game->button_prass(game->soundOffItem());
    EXPECT_TRUE(MusicManager::instance()->musicOn && MusicManager::instance()->soundOn);
    EXPECT_EQ(key(KEY_MUSIC_OFF), 0);
    EXPECT_EQ(key(KEY_SOUND_OFF), 0);
    // Switching on also starts the music again. Setting the flags alone would leave the title
    // screen silent.
    EXPECT_EQ(audio().calls().back().op, "playMusic");
}

TEST_F(TitleScreen, OnlyOnePopupIsOpenAndClosingRebuildsTheStartItems) {
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    GameLayer* game = layer();
    game->helpLayer();
    // Opening a second popup removes the first, so the about screen must now stand alone.
    game->aboutLayer();
    EXPECT_EQ(game->getChildByTag(TAG_HELP_LAYER), nullptr);
    EXPECT_NE(game->getChildByTag(TAG_ABOUT_LAYER), nullptr);
    EXPECT_TRUE(game->popupOpen());

    setKey(KEY_ITEM_TIANSHI, 1);  // bought while the popup was open
    // The new icon can only come from the closing: the count was 0 icons' worth when the screen
    // was built, and nothing else rebuilds them in this test.
    tapNode(closeButtonOf(game->getChildByTag(TAG_ABOUT_LAYER)));
    EXPECT_EQ(game->getChildByTag(TAG_ABOUT_LAYER), nullptr);
    EXPECT_FALSE(game->popupOpen());
    EXPECT_NE(game->getChildByTag(TAG_TIANSHI_ICON), nullptr);
    EXPECT_EQ(key(KEY_HELP_SHOWN), 1);

    // closeLayer removes one popup, the first of the closing order.
    for (int tag : {TAG_ABOUT_LAYER, TAG_MISSION_LAYER, TAG_RANK_LAYER})
        game->addChild(eng::Node::create(), 25, tag);
    // Of the three, the rank popup goes first, then the mission popup, and the about popup is
    // left. Plain nodes are enough here, since popups are found by their tags.
    game->closeLayer();
    EXPECT_EQ(game->getChildByTag(TAG_RANK_LAYER), nullptr);
    EXPECT_NE(game->getChildByTag(TAG_MISSION_LAYER), nullptr);
    // The close button's handler also takes away just one popup and follows the same order.
    game->kickCloesButton();
    EXPECT_EQ(game->getChildByTag(TAG_MISSION_LAYER), nullptr);
    EXPECT_NE(game->getChildByTag(TAG_ABOUT_LAYER), nullptr);
}

TEST_F(TitleScreen, HelpFromTheSettingsBarPausesNothing) {
    // Stored as not yet shown, so the test can tell whether help opened by hand changes the key.
    setKey(KEY_HELP_SHOWN, 0);
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    GameLayer* game = layer();
    tapNode(game->box1Sprite());
    // The bar rests at x −200, so it has to slide out before its button can be tapped.
    frames(15);
    // The button lies two levels down, in a menu inside the bar, so both levels are searched for
    // its tag.
    eng::Node* helpButton = nullptr;
    for (eng::Node* menu : game->box2Sprite()->getChildren())
        for (eng::Node* item : menu->getChildren())
            if (item->getTag() == BUTTON_HELP) helpButton = item;
    tapNode(helpButton);
    eng::Node* help = game->getChildByTag(TAG_HELP_LAYER);
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(eng::Director::instance().isPaused());
    tapNode(closeButtonOf(help));
    EXPECT_EQ(game->getChildByTag(TAG_HELP_LAYER), nullptr);
    // Only the help that opens by itself during a run stores that it was seen. After this visit
    // the key is still 0, and the first run will show the help once more.
    EXPECT_EQ(key(KEY_HELP_SHOWN), 0);
    EXPECT_FALSE(game->getisGamePause());
}

TEST_F(TitleScreen, ClosingAfterTheShopSlidesTheTopMenusBack) {
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    GameLayer* game = layer();
    eng::Node* shopMenu = game->getChildByTag(TAG_SHOP_MENU);
    eng::Node* storeMenu = game->getChildByTag(TAG_ITEMSTORE_MENU);
    // Read before either call and with no frame stepped between the two, so 130 up and 200 down
    // are the whole movement caused by the closing.
    const eng::Vec2 shopAt = shopMenu->getPosition(), storeAt = storeMenu->getPosition();
    game->shopButtonRun();  // the shop and costume buttons have slid in
    game->kickCloesButton();
    frames(10);
    EXPECT_FALSE(game->shopMenuShown());
    EXPECT_EQ(shopMenu->getPosition(), shopAt + eng::Vec2(0.f, 130.f));
    EXPECT_EQ(storeMenu->getPosition(), storeAt + eng::Vec2(0.f, -200.f));
}

// Every element of the title screen: its picture, place, z-order and tag, and where it hangs.
TEST_F(TitleScreen, ElementsStandWhereTheLayoutPutsThem) {
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    GameLayer* game = layer();
    eng::Node* itemStore = game->getChildByTag(TAG_ITEMSTORE_MENU);
    eng::Node* shopMenu = game->getChildByTag(TAG_SHOP_MENU);
    ASSERT_NE(itemStore, nullptr);
    ASSERT_NE(shopMenu, nullptr);
    ASSERT_NE(game->box2Sprite(), nullptr);
    eng::Node* settings = nullptr;
    for (eng::Node* child : game->box2Sprite()->getChildren())
        if (dynamic_cast<eng::Menu*>(child)) settings = child;
    ASSERT_NE(settings, nullptr);
    // Gives null for an index the menu does not have, so the table can still be built and the loop
    // names the missing picture.
    auto item = [](const eng::Node* menu, std::size_t i) -> const eng::Node* {
        return i < menu->getChildrenCount() ? menu->getChildren()[i] : nullptr;
    };

    struct Element {
        const char* picture;
        const eng::Node* node;
        const eng::Node* parent;
        eng::Vec2 at;
        int z;  // checked for children of the layer; menu items keep their menu's order
        int tag;
    };
    // Positions are relative to the parent given in the same row. The settings buttons therefore
    // move with the bar, while their numbers here stay the same.
    const Element elements[] = {
        {"ui_main/ui_main_title.png", game->titleSprite(), game, {480, 400}, 20, TAG_TITLE},
        {"ui_main/ui_main_play.png", game->playSprite(), game, {480, 200}, 20, TAG_PLAY},
        {"ui_pause/ui_pause_button.png",
         game->pauseButton(),
         game,
         {80, 590},
         20,
         eng::Node::kInvalidTag},
        {"ui_main/ui_main_box1.png", game->box1Sprite(), game, {60, 52}, 21, TAG_BOX1},
        {"ui_main/ui_main_box2.png", game->box2Sprite(), game, {-200, 50}, 20, TAG_BOX2},
        {"ui_main/ui_main_itemstore.png",
         item(itemStore, 0),
         itemStore,
         {890, 580},
         0,
         eng::Node::kInvalidTag},
        {"ui_main/ui_main_shop.png",
         item(shopMenu, 0),
         shopMenu,
         {890, 720},
         0,
         eng::Node::kInvalidTag},
        {"ui_main/ui_main_avatar.png",
         item(shopMenu, 1),
         shopMenu,
         {690, 720},
         0,
         eng::Node::kInvalidTag},
        {"ui_main/ui_main_item1.png",
         settings->getChildByTag(BUTTON_SOUND_OFF),
         settings,
         {240, 50},
         0,
         BUTTON_SOUND_OFF},
        {"ui_main/ui_main_item1_1.png",
         settings->getChildByTag(BUTTON_SOUND_ON),
         settings,
         {240, 50},
         0,
         BUTTON_SOUND_ON},
        {"ui_main/ui_main_item2.png",
         settings->getChildByTag(BUTTON_ABOUT),
         settings,
         {120, 50},
         0,
         BUTTON_ABOUT},
        {"ui_main/ui_main_item3.png",
         settings->getChildByTag(BUTTON_HELP),
         settings,
         {180, 50},
         0,
         BUTTON_HELP},
        {"ui_main/ui_main_item5.png",
         settings->getChildByTag(BUTTON_RANK),
         settings,
         {300, 50},
         0,
         BUTTON_RANK},
        {"ui_main/ui_main_item6.png",
         settings->getChildByTag(BUTTON_MISSION),
         settings,
         {375, 50},  // level with its neighbours
         0,
         BUTTON_MISSION},
    };
    for (const Element& e : elements) {
        ASSERT_NE(e.node, nullptr) << e.picture;
        // A menu button is no sprite itself, so its picture is looked for in its normal image. The
        // other elements are sprites and are tested directly.
        const auto* button = dynamic_cast<const eng::MenuItemImage*>(e.node);
        EXPECT_TRUE(showsPicture(button ? button->getNormalImage() : e.node, e.picture))
            << e.picture;
        EXPECT_EQ(e.node->getParent(), e.parent) << e.picture;
        EXPECT_EQ(e.node->getPosition(), e.at) << e.picture;
        EXPECT_EQ(e.node->getTag(), e.tag) << e.picture;
        if (e.parent == game) {
            EXPECT_EQ(e.node->getZOrder(), e.z) << e.picture;
        }
    }
    // An item's place is counted from its menu. A menu moved away from (0, 0) would shift its
    // buttons on screen although every row of the table still matched.
    for (const eng::Node* menu : {itemStore, shopMenu, settings})
        EXPECT_EQ(menu->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(itemStore->getZOrder(), 1);
    EXPECT_EQ(shopMenu->getZOrder(), 1);
    EXPECT_EQ(settings->getZOrder(), 1);
    EXPECT_FALSE(game->pauseButton()->isVisible());
}

// The about screen's three texts come from the maker's file, one block per empty-line
// break, always in the same three boxes.
TEST_F(TitleScreen, AboutShowsTheMakersThreeTextsInTheirBoxes) {
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    // Windows line ends count as plain ones, and the line end closing the file is not part of the
    // third text. Further empty-line breaks stay inside that text, and blocks that are missing
    // become empty strings.
    const struct {
        const char* file;  // null: no file
        const char* texts[3];
    } cases[] = {
        {"We make games.\n\nWrite to\nus@example.org\n\nVisit\nexample.org\n",
         {"We make games.", "Write to\nus@example.org", "Visit\nexample.org"}},
        {"A\r\n\r\nB\r\n\r\nC\r\n\r\nD", {"A", "B", "C\n\nD"}},  // the rest stays in 3
        {"Only one", {"Only one", "", ""}},
        {nullptr, {"", "", ""}},
    };
    // Index i belongs to the i-th text. A short or empty text must not move the boxes after it.
    const struct {
        eng::Size box;
        eng::Vec2 at;
    } boxes[3] = {{{700, 100}, {450, 350}}, {{700, 200}, {450, 250}}, {{700, 200}, {450, 140}}};
    for (const auto& c : cases) {
        // Made anew in each pass, so no text file is left over from the case before. It is also
        // needed when there is no file: the empty root keeps the game's own text from being found.
        TestPack pack;
        if (c.file) pack.write("Data/about.txt", c.file);
        // Opened only after the file is written, because the texts are those of the asset root at
        // this moment.
        layer()->aboutLayer();
        const eng::Node* about = layer()->getChildByTag(TAG_ABOUT_LAYER);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->getPosition(), eng::Vec2(480, 320));
        EXPECT_EQ(about->getZOrder(), 25);
        std::vector<const eng::Label*> labels;
        for (const eng::Node* child : about->getChildren())
            if (auto* label = dynamic_cast<const eng::Label*>(child)) labels.push_back(label);
        // The labels are matched to the texts by the order of the children, so their number has to
        // be right before they are indexed.
        ASSERT_EQ(labels.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(labels[i]->getString(), c.texts[i]) << i;
            EXPECT_EQ(labels[i]->getDimensions(), boxes[i].box) << i;
            EXPECT_EQ(labels[i]->getPosition(), boxes[i].at) << i;
            EXPECT_EQ(labels[i]->getFontName(), "Impack");
            EXPECT_EQ(labels[i]->getFontSize(), 24.f);
            EXPECT_EQ(labels[i]->getHorizontalAlignment(), eng::TextHAlignment::Left);
            EXPECT_EQ(labels[i]->getColor(), eng::Color3B(125, 75, 75));
        }
        // Closes the popup, so that the next pass gets an about screen built from its own file.
        layer()->kickCloesButton();
    }
}

TEST_F(TitleScreen, HelpHoldsTheGuideAtItsPlaceInTheBackground) {
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    layer()->helpLayer();
    const eng::Node* help = layer()->getChildByTag(TAG_HELP_LAYER);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(showsPicture(help, "ui_help/ui_help_bg.png"));
    EXPECT_EQ(help->getPosition(), eng::Vec2(480, 320));
    EXPECT_EQ(help->getZOrder(), 25);
    ASSERT_NE(closeButtonOf(help), nullptr);
    EXPECT_EQ(closeButtonOf(help)->getPosition(), eng::Vec2(850, 460));
    // The gallery is recognised by its type among the children of the background.
    const GalleryLayer* gallery = nullptr;
    for (const eng::Node* child : help->getChildren())
        if (auto* g = dynamic_cast<const GalleryLayer*>(child)) gallery = g;
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->getPosition(), eng::Vec2(-40, -50));
    EXPECT_EQ(gallery->getZOrder(), 1);
    const eng::Node* arrows = nullptr;  // the gallery's menu
    for (const eng::Node* child : gallery->getChildren())
        if (dynamic_cast<const eng::Menu*>(child)) arrows = child;
    ASSERT_NE(arrows, nullptr);
    // The tags matter beyond finding the buttons: moveGuide goes back for 100 and forward for 200.
    const struct {
        int tag;
        const char* picture;
        eng::Vec2 at;
    } buttons[] = {{100, "ui_help/-.png", {180, 290}}, {200, "ui_help/+.png", {780, 290}}};
    for (const auto& b : buttons) {
        auto* arrow = dynamic_cast<const eng::MenuItemImage*>(arrows->getChildByTag(b.tag));
        ASSERT_NE(arrow, nullptr) << b.picture;
        EXPECT_TRUE(showsPicture(arrow->getNormalImage(), b.picture)) << b.picture;
        EXPECT_EQ(arrow->getPosition(), b.at) << b.picture;
    }
    // Pages count from 1 in tags and file names but from 0 in guidePics. All four lie on the same
    // spot, so exactly one may be visible, at first page 1.
    for (int page = 1; page <= 4; ++page) {
        const eng::Node* picture = gallery->guidePics[page - 1];
        ASSERT_NE(picture, nullptr) << page;
        EXPECT_TRUE(showsPicture(picture, "ui_help/ui_guide" + std::to_string(page) + ".png"));
        EXPECT_EQ(picture->getTag(), page);
        EXPECT_EQ(picture->getZOrder(), 1);
        EXPECT_EQ(picture->getPosition(), eng::Vec2(480, 300));
        EXPECT_EQ(picture->isVisible(), page == 1);
    }
}

TEST_F(TitleScreen, TheGuideArrowsStopAtTheFirstAndLastPage) {
    // The gallery works without a scene. moveGuide is called directly, and plain nodes can play
    // the arrows because the tag tells it the direction.
    GalleryLayer* gallery = GalleryLayer::create();
    ASSERT_NE(gallery, nullptr);
    eng::Node* previous = eng::Node::create();
    previous->setTag(100);
    eng::Node* next = eng::Node::create();
    next->setTag(200);
    // Each step goes on from the page the last one reached: 1 stays 1, two forward give 3, five
    // more stop at 4, one back gives 3. That last step shows that presses beyond the end are not
    // saved up.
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
    // Page 3 from the last step, which has index 2.
    EXPECT_TRUE(gallery->guidePics[2]->isVisible());
}

}  // namespace

// The language button of the about screen: it names the other language in that language, and a
// press rebuilds the title screen in it at once, with the about screen open again.
class LanguageSwitch : public FlowTest {
protected:
    // The language belongs to a singleton and would carry over into later tests. Restoring it here
    // also covers a test that stops at a failed assertion.
    void TearDown() override {
        eng::Language::instance().select(eng::Language::kSource);
        FlowTest::TearDown();
    }
    // Searches in two stages. Until a LanguageButton is met, it calls itself for each child;
    // inside the button, an explicit stack is walked until a label turns up. Labels elsewhere on
    // the about screen are thus never mistaken for the button's name. The result is null if there
    // is no button or it has no label.
    static const eng::Label* buttonLabel(const eng::Node* node) {
        if (dynamic_cast<const LanguageButton*>(node)) {
            std::vector<const eng::Node*> open{node};
            while (!open.empty()) {
                const eng::Node* n = open.back();
                open.pop_back();
                if (auto* label = dynamic_cast<const eng::Label*>(n)) return label;
                for (const eng::Node* child : n->getChildren()) open.push_back(child);
            }
            return nullptr;
        }
        for (const eng::Node* child : node->getChildren())
            if (const eng::Label* label = buttonLabel(child)) return label;
        return nullptr;
    }
};

TEST_F(LanguageSwitch, ThePressSwitchesAtOnceBothWaysAndReopensTheAboutScreen) {
    ASSERT_TRUE(eng::Language::instance().select(eng::Language::kSource));
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    // The rows depend on their order, as the second press starts in the language the first one
    // left. The button reading "English" switches to "en" and afterwards offers the way back,
    // "中文".
    const struct {
        const char* before;  // the name on the button before the press
        const char* after;   // the language then
        const char* named;   // the name on the button after it
        bool englishPictures;
    } presses[] = {
        {"English", "en", "中文", true},
        {"中文", "zh", "English", false},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.after);
        // Needed in both passes, because each one closes the about screen at its end.
        layer()->aboutLayer();
        // After the press this pointer is only compared, never followed, since the old layer may
        // be gone by then. The about node is fetched again from the new layer for the same reason.
        const GameLayer* before = layer();
        const int world = info()->sceneId;
        const eng::Node* about = before->getChildByTag(TAG_ABOUT_LAYER);
        ASSERT_NE(about, nullptr);
        const eng::Label* name = buttonLabel(about);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), press.before);
        // The button's centre: below the three texts of the background at (480, 320).
        tap(480, 132);
        // One frame lets the rebuilt scene take over. Everything below reads the new screen.
        frames(1);
        EXPECT_EQ(eng::Language::instance().code(), press.after);
        ASSERT_NE(layer(), nullptr);
        EXPECT_NE(layer(), before) << "the screen was not built again";
        EXPECT_EQ(info()->sceneId, world) << "the world behind the title screen changed";
        about = layer()->getChildByTag(TAG_ABOUT_LAYER);
        ASSERT_NE(about, nullptr) << "the about screen did not open again";
        ASSERT_NE(buttonLabel(about), nullptr);
        EXPECT_EQ(buttonLabel(about)->getString(), press.named);
        // The pictures now come from the new language's twins.
        const std::string title =
            eng::FileUtils::instance().fullPathForFilename("ui_main/ui_main_title.png");
        // Compared as two truth values, so the check works both ways: the path must lie under
        // lang/en/ after the first press and must not after the second.
        EXPECT_EQ(title.find("lang/en/") != std::string::npos, press.englishPictures) << title;
        layer()->kickCloesButton();
    }
}
