#include "Progress/ResultLayer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "Frame/DigitSprites.h"
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/GameScene.h"
#include "Frame/TextColors.h"
#include "Model/RunCounters.h"
#include "Progress/GameMission.h"
#include "Progress/GameSave.h"
#include "Progress/RoleData.h"
#include "Resource/MusicManager.h"
#include "Shop/EconomyHelpers.h"
#include "eng/Director.h"
#include "eng/EaseActions.h"
#include "eng/IntervalActions.h"
#include "eng/Label.h"
#include "eng/Language.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/Saturate.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"

namespace {

const eng::Vec2 kPanel(480.f, 320.f);  // P, the window centre

int clampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Sums of save values and run counters stop at the int range (corrupt saves hold any number).
void store(Key key, long long value) {
    save::set(key, clampToInt(value));
}

// A picture added to `parent` at `position`; null (and nothing added) when it cannot be loaded.
eng::Sprite* addPicture(eng::Node* parent, const char* file, eng::Vec2 position, int z = 0) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

// Where the first distance digit sits, by the number of digits.
eng::Vec2 distanceStart(int digits) {
    switch (digits) {
        case 1:
            return {130.f, 85.f};
        case 2:
            return {100.f, 85.f};
        case 3:
            return {70.f, 78.f};
        default:
            return {35.f, 70.f};
    }
}

int digitCount(int value) {
    char text[16];
    return std::snprintf(text, sizeof text, "%d", value < 0 ? 0 : value);
}

// The run's big digits ("ui_result/%d.png", 40 wide) stand 45 apart and climb 8 each, the
// first at `first` (from P). While the number ends left of `right` (the outer edge of its last
// digit) it keeps that place; a longer one shrinks step, size and climb alike so that it ends
// at `right` and starts no further left than `left`.
void addRunNumber(eng::Node* panel, int value, eng::Vec2 first, float left, float right) {
    constexpr float kStep = 45.f, kClimb = 8.f, kDigitWidth = 40.f;
    const float span = kStep * static_cast<float>(digitCount(value) - 1) + kDigitWidth;
    float scale = 1.f;
    if (first.x - kDigitWidth / 2.f + span > right) {
        scale = std::min(1.f, (right - left) / span);
        first.x = right - scale * (span - kDigitWidth / 2.f);
    }
    addDigitSprites(panel, "ui_result/%d.png", value, kPanel + first, kStep * scale, scale, 0,
                    eng::Node::kInvalidTag, kClimb * scale);
}

}  // namespace

eng::Scene* ResultLayer::scene() {
    ResultLayer* layer = create();
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    if (!scene) return nullptr;
    scene->addChild(layer);
    return scene;
}

ResultLayer* ResultLayer::create() {
    auto* layer = new ResultLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ResultLayer::init() {
    if (!eng::Layer::init()) return false;
    setKeypadEnabled(true);
    buttonsArmed = true;
    MusicManager* music = MusicManager::instance();
    if (music->musicOn) music->playMusic(MUSIC_VICTORY, true);

    eng::Node* panel = addPanel();
    addButtons();
    addPanelPictures(panel);

    GameMission* mission = GameMission::instance();
    mission->selectThreeMission();
    runCounters()[Counter::Run] += 1;
    calculateMissionData();
    judgeMissions(panel);
    bankRun(panel);
    mission->clearArming();
    return true;
}

// The panel at P that holds the run's figures; a stand-in node when its picture is missing.
eng::Node* ResultLayer::addPanel() {
    addPicture(this, "ui_result/ui_result_bg.png", kPanel);
    eng::Sprite* panel = eng::Sprite::create("ui_result/result.png");
    eng::Node* panelNode = panel;
    if (!panel) {
        // Without the panel picture the panel's children still need a parent at P.
        panelNode = eng::Node::create();
    }
    panelNode->setPosition(kPanel);
    addChild(panelNode, 0);
    addPicture(panelNode, "ui_result/ui_result_tree.png", kPanel + eng::Vec2(150.f, -100.f));
    addPicture(panelNode, "ui_result/ui_result_chengji.png", kPanel + eng::Vec2(-270.f, 220.f));
    return panelNode;
}

// The three buttons stand in one row on the paper between the score board and the hill.
void ResultLayer::addButtons() {
    auto* home =
        eng::MenuItemImage::create("ui_result/ui_result_home.png", "ui_result/ui_result_home.png",
                                   this, &ResultLayer::button_home);
    if (home) {
        home->setPosition(545.f, 195.f);
        home->setScale(1.2f);
    }
    auto* gamecenter = eng::MenuItemImage::create("ui_result/ui_result_gamecenter.png",
                                                  "ui_result/ui_result_gamecenter.png", this,
                                                  &ResultLayer::button_gamecenter);
    if (gamecenter) {
        gamecenter->setPosition(590.f, 250.f);
        gamecenter->setVisible(false);
    }
    auto* shop =
        eng::MenuItemImage::create("ui_result/ui_result_shop.png", "ui_result/ui_result_shop.png",
                                   this, &ResultLayer::button_shop);
    if (shop) shop->setPosition(667.f, 195.f);
    auto* restart = eng::MenuItemImage::create("ui_result/ui_result_restart.png",
                                               "ui_result/ui_result_restart.png", this,
                                               &ResultLayer::button_restart);
    if (restart) restart->setPosition(815.f, 195.f);
    if (eng::Menu* menu = eng::Menu::create({home, gamecenter, shop, restart})) {
        menu->setPosition(0.f, 0.f);
        addChild(menu, 1);
    }
}

void ResultLayer::addPanelPictures(eng::Node* panelNode) {
    for (int i = 0; i < 3; ++i)
        addPicture(panelNode, "ui_result/ui_result_mission.png",
                   kPanel + eng::Vec2(-200.f, -100.f + 100.f * static_cast<float>(i)));
    addPicture(this, "ui_result/ui_result_thismeter.png", {550.f, 470.f});
    addPicture(this, "ui_result/ui_result_meter.png", {720.f, 440.f});
    addPicture(this, "ui_result/ui_result_tanhao.png", {790.f, 460.f});
    addPicture(this, "ui_result/ui_result_thiscoin.png", {640.f, 320.f});
}

// Judges the three missions; a completed one hands its slot to the next mission number.
void ResultLayer::judgeMissions(eng::Node* panelNode) {
    GameMission* mission = GameMission::instance();
    const Key slotKeys[3] = {KEY_MISSION_1, KEY_MISSION_2, KEY_MISSION_3};
    // Each text fills its frame's slot right of the medal (screen x 230 to 466, 84 high): the
    // slot's middle is 16 right of the frame's, and the lowest frame ends short of the shop
    // button.
    const eng::Vec2 labelAt[3] = {{-132.f, 26.f}, {-132.f, -75.f}, {-132.f, -175.f}};
    const eng::Size labelBox(236.f, 84.f);
    const eng::Vec2 medalAt[3] = {{-340.f, 101.f}, {-340.f, 0.f}, {-340.f, -100.f}};
    for (int s = 0; s < 3; ++s) {
        tinyxml2::XMLElement* element = mission->slotElement[s];
        const int grade = mission->getMissionGrade(element);
        char status[20] = "";
        if (mission->missionIsCompleted(element, status)) {
            const int next = save::get(KEY_NEXT_MISSION);
            save::set(slotKeys[s], GameMission::twoDigitValue(next));
            save::set(KEY_NEXT_MISSION, GameMission::twoDigitValue(clampToInt(next + 1LL)));
            std::snprintf(status, sizeof status, "%s", eng::tr("(完成)").c_str());
        }
        // Chinese runs the progress straight on; other languages may want a space between.
        const std::string text =
            economy::formatText(eng::tr("%s%s").c_str(),
                                eng::tr(mission->getMissionDescription(element)).c_str(), status);
        if (eng::Label* label =
                eng::Label::create(text, "Thonburi", 22.f, labelBox, eng::TextHAlignment::Center)) {
            label->setColor(kPanelInk);
            label->setPosition(kPanel + labelAt[s]);
            addChild(label, 10);
        }
        char medal[40];
        std::snprintf(medal, sizeof medal, "ui_shop/mission%d.png", grade);
        addPicture(panelNode, medal, kPanel + medalAt[s]);
    }
}

// Shows the run's distance and coins and banks the run into the save: records, totals and the
// new coin balance.
void ResultLayer::bankRun(eng::Node* panelNode) {
    GameInfo* info = GameInfo::instance();
    MusicManager* music = MusicManager::instance();
    const int distance = info->wholeMetres();
    // Up to four distance digits and two coin digits stand where they always did; more keep
    // to the score board: the distance ends where four digits end, short of the unit "米", and
    // the coins 15 px inside the board's right edge, right of the run's coin icon.
    addRunNumber(panelNode, distance, distanceStart(digitCount(distance)), 15.f, 190.f);
    addRunNumber(panelNode, runCounters()[Counter::Coin], {260.f, 15.f}, 212.f, 355.f);

    const long long tickets =
        static_cast<long long>(save::get(KEY_TOTAL_TICKET)) + runCounters()[Counter::Ticket];
    const long long coins =
        static_cast<long long>(save::get(KEY_COIN)) + runCounters()[Counter::Coin];
    const long long totalMeter = static_cast<long long>(save::get(KEY_TOTAL_METER)) + distance;
    const int stomps = runCounters()[Counter::Stomp];
    const long long totalStomp = static_cast<long long>(save::get(KEY_TOTAL_STOMP)) + stomps;
    const long long playTime = eng::saturatingCast<long long>(
        info->secondsPlayed + static_cast<float>(save::get(KEY_TOTAL_TIME)));

    if (save::get(KEY_BEST_METER) < distance) {
        store(KEY_BEST_METER, distance);
        if (eng::Sprite* stamp = addPicture(this, "ui_result/new_record.png", {770.f, 410.f}, 50)) {
            stamp->setScale(1.5f);
            if (music->soundOn) music->playSound(SOUND_STAMP);
            stamp->runAction(eng::Sequence::create(
                {eng::DelayTime::create(0.15f),
                 eng::Spawn::create({eng::ScaleBy::create(0.07f, 0.5f),
                                     eng::MoveBy::create(0.07f, eng::Vec2(5.f, 5.f))})}));
        }
    }
    const int runCoins = runCounters()[Counter::Coin];
    if (save::get(KEY_BEST_COIN) < runCoins) store(KEY_BEST_COIN, runCoins);
    if (save::get(KEY_BEST_STOMP) < stomps) store(KEY_BEST_STOMP, stomps);

    store(KEY_TOTAL_METER, totalMeter);
    store(KEY_COIN, coins);
    store(KEY_TOTAL_TICKET, tickets);
    store(KEY_TOTAL_STOMP, totalStomp);
    store(KEY_TOTAL_TIME, playTime);

    addPicture(panelNode, "ui_shop/cn.png", kPanel + eng::Vec2(140.f, 212.f));
    addPicture(panelNode, "ui_shop/X.png", kPanel + eng::Vec2(160.f, 202.f));
    addDigitSprites(panelNode, "ui_main/ui_common_num_%d.png", clampToInt(coins),
                    kPanel + eng::Vec2(190.f, 207.f), 18.f, 1.f, 10, kBankDigitTag);
}

void ResultLayer::calculateMissionData() {
    GameInfo* info = GameInfo::instance();
    GameMission* mission = GameMission::instance();
    RunCounters& counters = runCounters();
    for (const CounterInfo& row : kCounters) {
        if (!row.banked() || !mission->counterArmed[row.saveKey - kFirstStatisticKey]) continue;
        const Key key = static_cast<Key>(row.saveKey);
        const int value =
            row.counter == Counter::Distance ? info->wholeMetres() : counters[row.counter];
        store(key, static_cast<long long>(save::get(key)) + value);
        // Purchases count since the last time they were banked, so that one purchase is
        // added to its statistic once and not again at every later result screen.
        if (row.keptAcrossRuns) counters[row.counter] = 0;
    }
}

GameLayer* ResultLayer::leaveForNewGameScene() {
    if (!buttonsArmed) return nullptr;
    eng::Scene* next = GameScene::scene();
    if (!next) return nullptr;
    buttonsArmed = false;
    eng::Director::instance().resume();
    eng::Director::instance().replaceScene(next);
    // Building the scene made its layer the current one.
    return GameInfo::instance()->getGameLayer();
}

// Only the first button pressed acts: a home after a restart in the same frame would clear the
// start items the new run has just taken.
void ResultLayer::button_home() {
    if (!buttonsArmed) return;
    GameInfo::instance()->reset();
    leaveForNewGameScene();
}

void ResultLayer::button_restart() {
    if (GameLayer* layer = leaveForNewGameScene()) layer->game_start();
}

void ResultLayer::button_shop() {
    if (GameLayer* layer = leaveForNewGameScene()) layer->showThreeShopLayer();
}

void ResultLayer::button_gamecenter() {}

void ResultLayer::keyBackClicked() {
    eng::Director::instance().end();
}

void ResultLayer::keyMenuClicked() {}

void ResultLayer::keyConfirmClicked() {
    button_restart();
}
