// The statistics and mission popups.
#include <cstdio>

#include "Actor/ActorManager.h"
#include "Animation/AnimationStore.h"
#include "Frame/DigitSprites.h"
#include "Frame/GameLayer.h"
#include "Frame/PopupHost.h"
#include "Frame/Popups.h"
#include "Frame/ScreenParts.h"
#include "Frame/TextColors.h"
#include "Progress/GameMission.h"
#include "Progress/GameSave.h"
#include "Progress/RoleData.h"
#include "Resource/ResourceManager.h"
#include "Shop/CostumeCatalog.h"
#include "Shop/EconomyHelpers.h"
#include "eng/Label.h"
#include "eng/Language.h"
#include "eng/Log.h"
#include "eng/Sprite.h"

using namespace economy;

namespace {
constexpr eng::Vec2 kBackdropCentre{480, 320};
constexpr int kTopLevel = 25;

eng::Node* openBackdrop(GameLayer* layer, const char* picture, int tag) {
    eng::Node* backdrop =
        screen::addBackground(layer, picture, kBackdropCentre.x, kBackdropCentre.y, 25, tag);
    screen::addPopupCloseButton(layer, backdrop);
    return backdrop;
}

void addPicture(eng::Node* parent, const char* file, eng::Vec2 offset, int z = 0) {
    if (eng::Sprite* sprite = eng::Sprite::create(file)) {
        sprite->setPosition(parent->getPosition() + offset);
        parent->addChild(sprite, z);
    }
}

void addLevelPictures(eng::Node* backdrop, int level, eng::Vec2 number, eng::Vec2 name) {
    char file[48];
    std::snprintf(file, sizeof file, "ui_rank/level_%02d.png", level);
    addPicture(backdrop, file, number);
    std::snprintf(file, sizeof file, "ui_rank/levelChar_%02d.png", level);
    addPicture(backdrop, file, name);
}

// A sprite from a frame, playing an animation sequence for ever; null when the frame is unknown.
eng::Sprite* addRunner(eng::Node* backdrop, const char* frame, int z) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(backdrop->getPosition() + eng::Vec2(-270, 20));
    backdrop->addChild(sprite, z);
    return sprite;
}

// One line of the statistics: its name left-aligned in a 300-wide box at `offset`, and its
// value in a column `valueColumn` from the box's left edge, so that the values of a column
// line up whatever the names' widths.
void addFigure(eng::Node* backdrop, const std::string& name, const std::string& value,
               eng::Vec2 offset, float valueColumn) {
    constexpr float kBoxWidth = 300.f;
    const eng::Color3B ink{125, 75, 75};
    const eng::Vec2 at = backdrop->getPosition() + offset;
    eng::Label* label =
        eng::Label::create(name, "Impack", 22, eng::Size(kBoxWidth, 50), eng::TextHAlignment::Left);
    label->setColor(ink);
    label->setPosition(at);
    backdrop->addChild(label);
    eng::Label* figure = eng::Label::create(
        value, "Impack", 22, eng::Size(kBoxWidth - valueColumn, 50), eng::TextHAlignment::Left);
    figure->setColor(ink);
    figure->setPosition(at + eng::Vec2(valueColumn / 2.f, 0.f));
    backdrop->addChild(figure);
}
}  // namespace

void MissionsPopup::open() {
    layer_.popups().beginOpen();
    eng::Node* backdrop = openBackdrop(&layer_, "ui_mission/ui_mission_bg.png", TAG_MISSION_LAYER);
    GameMission* missions = GameMission::instance();
    missions->selectThreeMission();

    // Each text stands level with its medal, in the middle of its row.
    static constexpr eng::Vec2 kTexts[3] = {{-200, 13}, {-200, -72}, {-200, -162}};
    static constexpr eng::Vec2 kMedals[3] = {{-374, 13}, {-374, -72}, {-374, -162}};
    for (int slot = 0; slot < 3; ++slot) {
        const tinyxml2::XMLElement* element = missions->slotElement[slot];
        const char* description = element ? missions->getMissionDescription(element) : nullptr;
        if (!element) eng::log("mission slot %d has no mission element", slot + 1);
        // As wide as the row right of the medal: the longest texts keep to one line rather
        // than leave their last glyph on a second.
        eng::Label* label = eng::Label::create(eng::tr(description ? description : ""), "Thonburi",
                                               19, eng::Size(280, 100));
        label->setColor(kPanelInk);
        label->setPosition(backdrop->getPosition() + kTexts[slot]);
        backdrop->addChild(label, 1);
        char medal[48];
        // A mission missing from the file shows the grade-1 medal, as on the other screens.
        std::snprintf(medal, sizeof medal, "ui_shop/mission%d.png",
                      missions->getMissionGrade(element));
        addPicture(backdrop, medal, kMedals[slot]);
    }

    int level = save::get(KEY_PLAYER_LEVEL);
    if (level == 0) level = 1;
    addLevelPictures(backdrop, level, {196, 30}, {192, -83});
}

void StatsPopup::open() {
    layer_.popups().beginOpen();
    eng::Node* backdrop = openBackdrop(&layer_, "ui_rank/ui_rank_bg.png", TAG_RANK_LAYER);
    addRunners(backdrop);
    addFigures(backdrop);
}

void StatsPopup::addRunners(eng::Node* backdrop) {
    const eng::Vec2 b = backdrop->getPosition();
    AnimationStore* store = Singleton<AnimationStore>::getInstance();
    store->loadAnimations("Animation/pibo_line_animation.xml");
    eng::Sprite* line = addRunner(backdrop, "pibo_run_line_1.png", 2);
    store->loadAnimations("Animation/pibo_animation.xml");
    eng::Sprite* body = addRunner(backdrop, "pibo_run_1.png", 3);

    // The costume's two parts: row c of the animation table and its line row c + 8. A value
    // that is no costume id (a damaged save) shows the plain rabbit.
    const int costume = save::get(KEY_AVATAR);
    const CostumeInfo* worn = costumeById(costume);
    if (costume != 0 && !worn) eng::log("key 8 holds %d, which is no costume", costume);
    eng::Sprite* parts[2] = {nullptr, nullptr};
    const int rows[2] = {costume, costume + 8};
    if (worn) {
        CSVParse* table = ResourceManager::instance()->getCsvData(CSV_ANIMATION);
        const int zs[2] = {4, 1};
        for (int i = 0; i < 2; ++i) {
            const char* frame = table ? table->getData(rows[i], 2) : "";
            parts[i] = eng::Sprite::createWithSpriteFrameName(frame ? frame : "");
            if (parts[i]) backdrop->addChild(parts[i], zs[i]);
        }
    }
    runForever(line, store->getSequence("pibo_line_run"));
    runForever(body, store->getSequence("pibo_run"));
    for (int i = 0; i < 2; ++i) {
        if (!parts[i]) continue;
        const char* name = ActorManager::instance()->getStateKey(rows[i], STATE_RUN);
        runForever(parts[i], store->getSequence(name ? name : ""));
        parts[i]->setPosition(b + worn->statsOffset);
    }
}

void StatsPopup::addFigures(eng::Node* backdrop) {
    const eng::Vec2 b = backdrop->getPosition();
    const int coins = save::get(KEY_COIN);
    eng::log("totalcoin is %d", coins);
    addDigitSprites(backdrop, "ui_main/ui_common_num_%d.png", coins, b + eng::Vec2(198, 79), 18.f,
                    1.f, 1, kBankDigitTag);

    int level = save::get(KEY_PLAYER_LEVEL);
    if (level > kTopLevel || level <= 0) level = 1;
    eng::log("hero level is %d", level);
    addLevelPictures(backdrop, level, {-33, 43}, {-33, -60});

    char time[15];
    formatTime(time, save::get(KEY_TOTAL_TIME));
    // The left column's longest name has ten characters, the right column's six.
    constexpr float kLeftValues = 232.f, kRightValues = 144.f;
    addFigure(backdrop, eng::tr("英雄当前等级"), formatText("%d", level), {-240, -117},
              kLeftValues);
    addFigure(backdrop, eng::tr("累计游戏时间"), time, {70, -117}, kRightValues);
    addFigure(backdrop, eng::tr("单次游戏最长里程"), formatText("%d", save::get(KEY_BEST_METER)),
              {-240, -161}, kLeftValues);
    addFigure(backdrop, eng::tr("单次游戏捡取最多金币"), formatText("%d", save::get(KEY_BEST_COIN)),
              {-240, -206}, kLeftValues);
    addFigure(backdrop, eng::tr("单次游戏最高杀人数量"),
              formatText("%d", save::get(KEY_BEST_STOMP)), {-240, -248}, kLeftValues);
    addFigure(backdrop, eng::tr("累计里程总数"), formatText("%d", save::get(KEY_TOTAL_METER)),
              {70, -161}, kRightValues);
    addFigure(backdrop, eng::tr("累计金币总数"), formatText("%d", save::get(KEY_COIN)), {70, -204},
              kRightValues);
    addFigure(backdrop, eng::tr("累计杀敌总数"), formatText("%d", save::get(KEY_TOTAL_STOMP)),
              {70, -248}, kRightValues);
}

void StatsPopup::formatTime(char* buffer, int seconds) {
    if (!buffer) return;
    if (seconds < 0) {
        eng::log("play time %d read as 0", seconds);
        seconds = 0;
    }
    const int hours = seconds / 3600;
    const int minutes = (seconds % 3600) / 60;
    const int rest = seconds % 60;
    constexpr std::size_t kSize = 15;  // callers hand in at least 15 bytes
    if (hours <= 99)
        std::snprintf(buffer, kSize, "%02d:%02d:%02d", hours, minutes, rest);
    else if (hours <= 999)
        std::snprintf(buffer, kSize, "%03d:%02d:%02d", hours, minutes, rest);
    else
        buffer[0] = '\0';
}
