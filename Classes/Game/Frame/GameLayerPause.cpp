#include <cstdio>

#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/TextColors.h"
#include "Progress/GameMission.h"
#include "Progress/GameSave.h"
#include "Progress/RoleData.h"
#include "Resource/MusicManager.h"
#include "eng/Director.h"
#include "eng/Label.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/Sprite.h"

namespace {

// The pause screen's background sits at the screen centre; its children are placed at that
// centre plus an offset, in the background's own space.
const eng::Vec2 kCentre(480.f, 320.f);

// The popups in the order in which the closing operations look for them; the statistics and
// costume popups run actions of their own that must stop first.
struct PopupEntry {
    int tag;
    bool stopActions;
};
constexpr PopupEntry kPopupOrder[] = {
    {TAG_SHOP_LAYER, false},  {TAG_RANK_LAYER, true},  {TAG_MISSION_LAYER, false},
    {TAG_AVATAR_LAYER, true}, {TAG_HELP_LAYER, false}, {TAG_ABOUT_LAYER, false},
};

eng::Sprite* addPicture(eng::Node* parent, const char* file, const eng::Vec2& offset, int z = 0) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(kCentre + offset);
    parent->addChild(sprite, z);
    return sprite;
}

void swapPictures(eng::Sprite* on, eng::Sprite* off, bool switchedOn) {
    if (on) on->setVisible(switchedOn);
    if (off) off->setVisible(!switchedOn);
}

}  // namespace

eng::Node* GameLayer::addPopupBackground(const char* picture, float x, float y, int z, int tag) {
    eng::Node* background = eng::Sprite::create(picture);
    if (!background) {
        eng::log("popup %d has no background picture %s", tag, picture);
        background = eng::Node::create();
    }
    background->setPosition(x, y);
    addChild(background, z, tag);
    return background;
}

void GameLayer::addCloseButton(eng::Node* background, const eng::Vec2& position,
                               void (GameLayer::*handler)()) {
    auto* close = eng::MenuItemImage::create("ui_shop/ui_common_close.png",
                                             "ui_shop/ui_common_close.png", this, handler);
    if (!close) return;
    close->setPosition(position);
    if (eng::Menu* menu = eng::Menu::create({close})) {
        menu->setPosition(0.f, 0.f);
        background->addChild(menu);
    }
}

void GameLayer::pauseLayer() {
    canLeave = true;
    isGamePause = true;
    eng::Director::instance().pause();

    MusicManager* music = MusicManager::instance();
    eng::Node* background =
        addPopupBackground("ui_pause/ui_pause_bg.png", kCentre.x, kCentre.y, 20, TAG_PAUSE_LAYER);
    pauseQuit = addPicture(background, "ui_pause/ui_pause_quit.png", {-260.f, -300.f}, 1);
    pauseRestart = addPicture(background, "ui_pause/ui_pause_restart.png", {-15.f, -300.f}, 1);
    pauseBack = addPicture(background, "ui_pause/ui_pause_back.png", {215.f, -300.f}, 1);
    pauseSoundOn = addPicture(background, "ui_pause/ui_pause_sound_on.png", {180.f, 90.f});
    pauseSoundOff = addPicture(background, "ui_pause/ui_pause_sound_off.png", {180.f, 90.f});
    pauseMusicOn = addPicture(background, "ui_pause/ui_pause_music_on.png", {270.f, 90.f});
    pauseMusicOff = addPicture(background, "ui_pause/ui_pause_music_off.png", {270.f, 90.f});
    swapPictures(pauseSoundOn, pauseSoundOff, music->soundOn);
    swapPictures(pauseMusicOn, pauseMusicOff, music->musicOn);
    addCloseButton(background, kCentre + eng::Vec2(370.f, 140.f), &GameLayer::closePauseLayer);

    GameMission* mission = GameMission::instance();
    mission->selectThreeMission();
    const eng::Vec2 textAt[3] = {{-55.f, -15.f}, {-55.f, -112.f}, {-55.f, -207.f}};
    const eng::Vec2 medalAt[3] = {{-307.f, 13.f}, {-310.f, -86.f}, {-307.f, -182.f}};
    for (int s = 0; s < 3; ++s) {
        const tinyxml2::XMLElement* element = mission->slotElement[s];
        if (eng::Label* text = eng::Label::create(mission->getMissionDescription(element),
                                                  "Thonburi", 25.f, eng::Size(350.f, 100.f))) {
            text->setColor(kPanelInk);
            text->setPosition(kCentre + textAt[s]);
            background->addChild(text);
        }
        char medal[40];
        std::snprintf(medal, sizeof medal, "ui_shop/mission%d.png",
                      mission->getMissionGrade(element));
        addPicture(background, medal, medalAt[s]);
    }
}

void GameLayer::closePauseLayer() {
    isGamePause = false;
    eng::Director::instance().resume();
    removeChildByTag(TAG_PAUSE_LAYER);
    pauseRestart = pauseBack = pauseQuit = nullptr;
    pauseMusicOn = pauseSoundOn = pauseMusicOff = pauseSoundOff = nullptr;
}

void GameLayer::pauseResume() {
    closePauseLayer();
}

void GameLayer::pauseSoundToggle() {
    MusicManager* music = MusicManager::instance();
    save::set(KEY_SOUND_OFF, music->soundOn ? 1 : 0);
    music->soundOn = !music->soundOn;
    swapPictures(pauseSoundOn, pauseSoundOff, music->soundOn);
}

void GameLayer::pauseMusicToggle() {
    MusicManager* music = MusicManager::instance();
    save::set(KEY_MUSIC_OFF, music->musicOn ? 1 : 0);
    music->musicOn = !music->musicOn;
    swapPictures(pauseMusicOn, pauseMusicOff, music->musicOn);
    if (music->musicOn)
        playRunMusic();
    else
        music->stopMusic();
}

void GameLayer::playRunMusic() {
    MusicManager* music = MusicManager::instance();
    if (!music->musicOn) return;
    const int scene = GameInfo::instance()->sceneId;
    music->playMusic(scene == 1 || scene == 2 ? MUSIC_BEGINNER : MUSIC_EXPERT, true);
}

void GameLayer::closeLayer() {
    popupOpen = false;
    removeFirstPopup();
}

int GameLayer::removeFirstPopup() {
    for (const PopupEntry& entry : kPopupOrder) {
        eng::Node* popup = getChildByTag(entry.tag);
        if (!popup) continue;
        if (entry.stopActions) popup->stopAllActions();
        removeChild(popup, true);
        return entry.tag;
    }
    return 0;
}
