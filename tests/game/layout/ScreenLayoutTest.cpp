#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Frame/PauseScreen.h"
#include "GameTestFixture.h"
#include "LayoutCheck.h"
#include "Shop/TableViewMenuLayer.h"
#include "eng/Label.h"
#include "eng/Language.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/Scene.h"
#include "eng/ScrollView.h"
#ifdef RABBITRUN_LAYOUT_FONTS
#include "InkCheck.h"
#include "Model/RunCounters.h"
#include "eng/sdl/SdlRenderer.h"
#endif

namespace {

using Pictures = std::vector<std::pair<const eng::Node*, const char*>>;

// Every screen opened the way a player opens it, from a fresh save that owns one of each
// start item (so that all four icons show) and has seen the first-run help.
class ScreenLayout : public GameTestFixture {
public:
    void title() {
        ASSERT_NO_FATAL_FAILURE(titleScreen());
        ASSERT_NO_FATAL_FAILURE(tapCentre(game()->box1Sprite()));
        frames(20);  // the bar has slid out
        ASSERT_TRUE(game()->box2Open());
    }
    void help() { ASSERT_NO_FATAL_FAILURE(settingsButton(BUTTON_HELP, TAG_HELP_LAYER)); }
    void about() { ASSERT_NO_FATAL_FAILURE(settingsButton(BUTTON_ABOUT, TAG_ABOUT_LAYER)); }
    void statistics() { ASSERT_NO_FATAL_FAILURE(settingsButton(BUTTON_RANK, TAG_RANK_LAYER)); }
    void missions() { ASSERT_NO_FATAL_FAILURE(settingsButton(BUTTON_MISSION, TAG_MISSION_LAYER)); }
    // The longest texts the missions popup shows.
    void longestMissions() {
        setKey(KEY_MISSION_1, 17);
        setKey(KEY_MISSION_2, 25);
        setKey(KEY_MISSION_3, 71);
        ASSERT_NO_FATAL_FAILURE(missions());
    }
    void shop() {
        ASSERT_NO_FATAL_FAILURE(titleScreen());
        ASSERT_NO_FATAL_FAILURE(tapCentre(firstItemOf(game()->getChildByTag(TAG_ITEMSTORE_MENU))));
        frames(20);  // the shop and costume buttons slide down, then the shop opens
        ASSERT_TRUE(game()->shopMenuShown());
        ASSERT_NE(game()->getChildByTag(TAG_SHOP_LAYER), nullptr);
    }
    void costumes() {
        ASSERT_NO_FATAL_FAILURE(shop());
        eng::Node* menu = game()->getChildByTag(TAG_SHOP_MENU);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->getChildrenCount(), 2u);
        ASSERT_NO_FATAL_FAILURE(tapCentre(menu->getChildren()[1]));  // the costume button
        frames(1);
        ASSERT_NE(game()->getChildByTag(TAG_AVATAR_LAYER), nullptr);
        ASSERT_EQ(game()->getChildByTag(TAG_SHOP_LAYER), nullptr);
    }
    void run() {
        ASSERT_NO_FATAL_FAILURE(titleScreen());
        ASSERT_NO_FATAL_FAILURE(tapCentre(game()->playSprite()));
        ASSERT_TRUE(info()->getIsGameStart());
        frames(30);  // the title screen has slid away
    }
    void pause() {
        ASSERT_NO_FATAL_FAILURE(run());
        ASSERT_NO_FATAL_FAILURE(tapCentre(game()->pauseButton()));
        ASSERT_NE(game()->getChildByTag(TAG_PAUSE_LAYER), nullptr);
    }
    void wheel() {
        ASSERT_NO_FATAL_FAILURE(run());
        runCounters()[Counter::Ticket] = 1;
        game()->setState(GameLayer::LAYER_DEAD);
        game()->playerDead();
        frames(1);
        ASSERT_TRUE(game()->wheelOpen());
    }
    // The wheel's prize notice after a spin, on a fixed draw.
    void wheelPrize() {
        ASSERT_NO_FATAL_FAILURE(wheel());
        srand48(7);
        ASSERT_NO_FATAL_FAILURE(tapCentre(game()->wheelDisc()));
        frames(160);  // the disc has stopped and the prize shows
        ASSERT_NE(game()->getChildByTag(TAG_WHEEL_PRIZE), nullptr);
    }
    // The shop list with the row `row` at the top of its window, the costume strip with the cell
    // `row` at its left: the rows and pages beyond the first.
    void shopFromRow(int row) {
        ASSERT_NO_FATAL_FAILURE(shop());
        ASSERT_NO_FATAL_FAILURE(scrollFirstList(108.f * static_cast<float>(row)));
    }
    void shopItems() { shopFromRow(3); }
    void shopUpgrades() { shopFromRow(6); }
    void shopLastUpgrades() { shopFromRow(9); }
    void shopMissions() { shopFromRow(12); }
    // The notice that a prop's fifth level waits for its costume, over the upgrade rows.
    void shopFifthLevelNotice() {
        ASSERT_NO_FATAL_FAILURE(shopUpgrades());
        auto* list = firstOfType<TableViewMenuLayer>(screenLayer());
        ASSERT_NE(list, nullptr);
        list->tellCannotUpdateProp(KEY_LEVEL_CAPSULE);  // the longest notice
        frames(1);
    }
    void costumesLastPage() {
        ASSERT_NO_FATAL_FAILURE(costumes());
        ASSERT_NO_FATAL_FAILURE(scrollFirstList(10000.f));
    }
    void result() {
        ASSERT_NO_FATAL_FAILURE(run());
        // The largest numbers a player reaches, and the longest mission texts with their
        // longest progress: "(99999/1900-2000)" after mission 56.
        setKey(KEY_MISSION_1, 73);
        setKey(KEY_MISSION_2, 56);
        setKey(KEY_MISSION_3, 39);
        setKey(KEY_BEST_METER, 0);  // a record: the stamp shows
        info()->meter = 99999.5f;
        runCounters()[Counter::Coin] = 99999;
        game()->setState(GameLayer::LAYER_DEAD);
        game()->playerDead();
        frames(20);  // the record stamp has landed
        ASSERT_EQ(dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene()), nullptr);
    }

    // The screen's layer: the running scene's only child.
    eng::Node* screenLayer() {
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }

    // The pictures the touch dispatcher hit-tests in the state the screen is in.
    Pictures hitTested() {
        GameLayer* g = dynamic_cast<GameLayer*>(screenLayer());
        if (!g) return {};
        if (g->wheelOpen()) return {{g->wheelDisc(), "wheel disc"}};
        if (g->getisGamePause())
            return {{g->pause().part(PauseScreen::Quit), "home"},
                    {g->pause().part(PauseScreen::Restart), "restart"},
                    {g->pause().part(PauseScreen::Back), "resume"},
                    {g->pause().part(PauseScreen::SoundOn), "sound on"},
                    {g->pause().part(PauseScreen::SoundOff), "sound off"},
                    {g->pause().part(PauseScreen::MusicOn), "music on"},
                    {g->pause().part(PauseScreen::MusicOff), "music off"}};
        if (info()->getIsGameStart()) return {{g->pauseButton(), "pause button"}};
        if (g->popupOpen()) return {};
        return {{g->playSprite(), "play"},
                {g->box1Sprite(), "settings tab"},
                {g->getChildByTag(TAG_BIGSTAR_ICON), "big star"},
                {g->getChildByTag(TAG_TIANSHI_ICON), "angel"},
                {g->getChildByTag(TAG_ROCKET1_ICON), "low rocket"},
                {g->getChildByTag(TAG_ROCKET2_ICON), "high rocket"}};
    }

    // The title screen's top menu 10018 waits above the screen until the item store brings
    // it down, the item store's own menu then leaves upwards, disabled, until the popup
    // closes, and the settings bar waits mostly off the left edge until its tab slides it.
    bool exempt(const eng::Node* node) {
        GameLayer* g = dynamic_cast<GameLayer*>(screenLayer());
        if (!g || node->getParent() != g) return false;
        switch (node->getTag()) {
            case TAG_SHOP_MENU:
                return !g->shopMenuShown();
            case TAG_ITEMSTORE_MENU: {
                auto* menu = dynamic_cast<const eng::Menu*>(node);
                return g->shopMenuShown() && menu && !menu->isEnabled();
            }
            case TAG_BOX2:
                return !g->box2Open();
            default:
                return false;
        }
    }

protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameTestFixture::SetUp());
        ASSERT_TRUE(eng::FileUtils::instance().isFileExist("ui_main/ui_main_play.png"))
            << "these tests need the built asset pack";
        setKey(KEY_HELP_SHOWN, 1);
        for (int k = KEY_ITEM_BIGSTAR; k <= KEY_ITEM_ROCKET2; ++k) setKey(k, 1);
        setKey(KEY_COIN, 999999);  // the widest coin numbers the headers draw
    }

    GameLayer* game() { return layer(); }

    void titleScreen() {
        ASSERT_NO_FATAL_FAILURE(startGameScene());
        ASSERT_NE(game()->getChildByTag(TAG_ROCKET2_ICON), nullptr);
    }
    void settingsButton(int button, int popup) {
        ASSERT_NO_FATAL_FAILURE(title());
        eng::Node* menu = nullptr;
        for (eng::Node* child : game()->box2Sprite()->getChildren())
            if (dynamic_cast<eng::Menu*>(child)) menu = child;
        ASSERT_NE(menu, nullptr);
        ASSERT_NO_FATAL_FAILURE(tapCentre(menu->getChildByTag(button)));
        frames(1);
        ASSERT_NE(game()->getChildByTag(popup), nullptr);
    }
    // Moves the first scrolling list of the screen `by` pixels on from its start (within its
    // bounds), as a drag would.
    void scrollFirstList(float by) {
        eng::ScrollView* view = firstScrollView(screenLayer());
        ASSERT_NE(view, nullptr);
        const eng::Vec2 lo = view->minContainerOffset(), hi = view->maxContainerOffset();
        eng::Vec2 offset = view->getContentOffset();
        if (view->getDirection() == eng::ScrollDirection::Vertical)
            offset.y = std::min(lo.y + by, hi.y);  // the list starts at its top
        else
            offset.x = std::max(hi.x - by, lo.x);
        view->setContentOffset(offset);
        frames(1);
    }
    template <typename T>
    static T* firstOfType(eng::Node* node) {
        if (!node) return nullptr;
        if (auto* found = dynamic_cast<T*>(node)) return found;
        for (eng::Node* child : node->getChildren())
            if (T* found = firstOfType<T>(child)) return found;
        return nullptr;
    }
    static eng::ScrollView* firstScrollView(eng::Node* node) {
        return firstOfType<eng::ScrollView>(node);
    }
    void tapCentre(const eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Rect box = LayoutCheck::worldBox(node);
        tap(box.getMidX(), box.getMidY());
    }
    static eng::Node* firstItemOf(const eng::Node* menu) {
        return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
    }
};

struct Screen {
    const char* name;
    void (ScreenLayout::*open)();
    const char* panel;  // the panel that holds the screen's buttons, or null
    int onPanel;        // buttons and hit-tested pictures that must be found on it
};

const Screen kScreens[] = {
    {"title", &ScreenLayout::title, "ui_main/ui_main_box2.png", 5},
    {"run", &ScreenLayout::run, nullptr, 0},
    {"pause", &ScreenLayout::pause, "ui_pause/ui_pause_bg.png", 8},
    {"help", &ScreenLayout::help, "ui_help/ui_help_bg.png", 3},
    {"about", &ScreenLayout::about, "ui_about/ui_about_bg.png", 2},
    {"statistics", &ScreenLayout::statistics, "ui_rank/ui_rank_bg.png", 1},
    {"missions", &ScreenLayout::missions, "ui_mission/ui_mission_bg.png", 1},
    {"missions_longest", &ScreenLayout::longestMissions, "ui_mission/ui_mission_bg.png", 1},
    {"shop", &ScreenLayout::shop, "ui_shop/ui_shop_bg.png", 4},
    {"costumes", &ScreenLayout::costumes, "ui_avatar/ui_avatar_bg.png", 2},
    {"shop_items", &ScreenLayout::shopItems, "ui_shop/ui_shop_bg.png", 4},
    {"shop_upgrades", &ScreenLayout::shopUpgrades, "ui_shop/ui_shop_bg.png", 4},
    {"shop_last_upgrades", &ScreenLayout::shopLastUpgrades, "ui_shop/ui_shop_bg.png", 4},
    {"shop_missions", &ScreenLayout::shopMissions, "ui_shop/ui_shop_bg.png", 4},
    {"shop_fifth_level_notice", &ScreenLayout::shopFifthLevelNotice, "ui_shop/ui_shop_bg.png", 4},
    {"costumes_last_page", &ScreenLayout::costumesLastPage, "ui_avatar/ui_avatar_bg.png", 2},
    {"wheel", &ScreenLayout::wheel, "ui_round/ui_round_bg.png", 2},
    {"wheel_prize", &ScreenLayout::wheelPrize, "ui_round/ui_round_bg.png", 2},
    {"result", &ScreenLayout::result, nullptr, 0},
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

// Labels shown under a node, visible or not.
void collectLabels(const eng::Node* node, std::vector<const eng::Label*>& labels) {
    if (auto* label = dynamic_cast<const eng::Label*>(node)) labels.push_back(label);
    for (const eng::Node* child : node->getChildren()) collectLabels(child, labels);
}

// Every screen in each language: the English pictures keep the sizes the layout is built on.
class ScreenLayoutTable : public ScreenLayout,
                          public ::testing::WithParamInterface<std::tuple<Screen, const char*>> {
protected:
    void TearDown() override {
        eng::setLogSink(nullptr);
        eng::Language::instance().select(eng::Language::kSource);
        ScreenLayout::TearDown();
    }
};

TEST_P(ScreenLayoutTable, ButtonsAndTouchAreasLieOnTheScreenAndOnTheirPanel) {
    const auto& [screen, language] = GetParam();
    ASSERT_TRUE(eng::Language::instance().select(language));
    std::vector<std::string> untranslated;
    eng::setLogSink([&](const std::string& line) {
        if (line.rfind("Language: no ", 0) == 0) untranslated.push_back(line);
    });
    ASSERT_NO_FATAL_FAILURE((this->*screen.open)());
    eng::Node* root = screenLayer();
    ASSERT_NE(root, nullptr);

    LayoutCheck check(root, [this](const eng::Node* node) { return exempt(node); });
    check.checkMenus();
    for (const auto& [node, what] : hitTested()) check.checkHitTested(node, what);

    for (const std::string& problem : check.problems())
        ADD_FAILURE() << screen.name << ": " << problem;
    EXPECT_GE(check.checked(), 1) << screen.name;
    if (screen.panel) {
        const eng::Node* panel = nullptr;
        for (const eng::Node* child : root->getChildren())
            if (LayoutCheck::pictureOf(child) == screen.panel) panel = child;
        ASSERT_NE(panel, nullptr) << screen.name << " shows no " << screen.panel;
        EXPECT_GE(check.checkedOn(panel), screen.onPanel) << screen.name;
    }

    // Each text the screen shows is in the chosen language: none lacks its translation, and no
    // label shows a text that the catalog translates (one that skipped the catalog).
    for (const std::string& line : untranslated) ADD_FAILURE() << screen.name << ": " << line;
    std::vector<const eng::Label*> labels;
    collectLabels(root, labels);
    for (const eng::Label* label : labels)
        EXPECT_EQ(eng::Language::instance().catalog().find(label->getString()), nullptr)
            << screen.name << " shows \"" << label->getString() << "\" untranslated";
}

#ifdef RABBITRUN_LAYOUT_FONTS
// Texts measured with the game's fonts and digits at the largest values the screens show.
// RABBITRUN_LAYOUT_SHOTS=DIR also writes each screen as DIR/<name>.png to look at.
class ScreenInkTable : public ScreenLayoutTable {
protected:
    static const eng::Node* findPicture(const eng::Node* node, const std::string& name) {
        if (LayoutCheck::pictureOf(node) == name) return node;
        for (const eng::Node* child : node->getChildren())
            if (const eng::Node* found = findPicture(child, name)) return found;
        return nullptr;
    }
};

TEST_P(ScreenInkTable, TextsAndDigitsStayInsideTheirFieldsAndClearOfOtherPictures) {
    const auto& [screen, language] = GetParam();
    ASSERT_TRUE(eng::Language::instance().select(language));
    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::createOffscreen(960, 640);
    if (!renderer) GTEST_SKIP() << "no SDL renderer";
    eng::Director::instance().setRenderer(renderer.get());
    ASSERT_NO_FATAL_FAILURE((this->*screen.open)());
    frames(1);
    eng::Node* root = screenLayer();
    ASSERT_NE(root, nullptr);

    InkCheck check(root, *renderer, [this](const eng::Node* node) { return exempt(node); });
    check.check();
    const eng::Sprite* panel = nullptr;
    for (const eng::Node* child : root->getChildren())
        if (screen.panel && LayoutCheck::pictureOf(child) == screen.panel)
            panel = dynamic_cast<const eng::Sprite*>(child);
    for (const auto& [node, what] : hitTested())
        if (node && node->isVisible() && node->getParent() == panel)
            check.checkStandsOn(node, panel, what);
    for (const char* button : {"ui_result/ui_result_home.png", "ui_result/ui_result_shop.png",
                               "ui_result/ui_result_restart.png"})
        if (const eng::Node* found = findPicture(root, button)) check.checkOnPaper(found, button);
    for (const std::string& problem : check.problems())
        ADD_FAILURE() << screen.name << ": " << problem;
    if (const char* dir = std::getenv("RABBITRUN_LAYOUT_SHOTS"))
        renderer->saveScreenshot(std::string(dir) + "/" + screen.name + "_" + language + ".png");
    eng::Director::instance().setRenderer(nullptr);
}
#endif

#ifdef RABBITRUN_LAYOUT_FONTS
// What waits off screen on the title shows none of its paint.
TEST_F(ScreenLayout, TheSettingsBarAtRestLiesWhollyOffTheScreen) {
    ASSERT_NO_FATAL_FAILURE(titleScreen());
    auto* bar = dynamic_cast<const eng::Sprite*>(game()->box2Sprite());
    ASSERT_NE(bar, nullptr);
    EXPECT_LE(InkCheck::inkBox(bar).getMaxX(), 0.f);
}
#endif

std::string screenAndLanguage(
    const ::testing::TestParamInfo<std::tuple<Screen, const char*>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTable,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::Values("zh", "en")),
                         screenAndLanguage);

#ifdef RABBITRUN_LAYOUT_FONTS
INSTANTIATE_TEST_SUITE_P(Screens, ScreenInkTable,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::Values("zh", "en")),
                         screenAndLanguage);
#endif

}  // namespace
