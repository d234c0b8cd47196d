#include <cstdio>

#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/PauseScreen.h"
#include "Frame/ScreenParts.h"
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

}  // namespace

eng::Node* GameLayer::addPopupBackground(const char* picture, float x, float y, int z, int tag) {
    return screen::addBackground(this, picture, x, y, z, tag);
}

void GameLayer::addCloseButton(eng::Node* background, const eng::Vec2& position,
                               void (GameLayer::*handler)()) {
    screen::addCloseButton(background, position, this, handler);
}

void GameLayer::pauseLayer() {
    pause_->open();
}

void GameLayer::closePauseLayer() {
    pause_->close();
}

void GameLayer::pauseResume() {
    closePauseLayer();
}

void GameLayer::pauseSoundToggle() {
    pause_->toggleSound();
}

void GameLayer::pauseMusicToggle() {
    pause_->toggleMusic();
}

eng::Node* GameLayer::pauseQuit() const {
    return pause_->part(PauseScreen::Quit);
}

eng::Node* GameLayer::pauseRestart() const {
    return pause_->part(PauseScreen::Restart);
}

eng::Node* GameLayer::pauseBack() const {
    return pause_->part(PauseScreen::Back);
}

eng::Node* GameLayer::pauseSoundOn() const {
    return pause_->part(PauseScreen::SoundOn);
}

eng::Node* GameLayer::pauseSoundOff() const {
    return pause_->part(PauseScreen::SoundOff);
}

eng::Node* GameLayer::pauseMusicOn() const {
    return pause_->part(PauseScreen::MusicOn);
}

eng::Node* GameLayer::pauseMusicOff() const {
    return pause_->part(PauseScreen::MusicOff);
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
