// The game layer's pause operations, forwarded to its pause screen, and the run's music.
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/PauseScreen.h"
#include "Frame/PopupHost.h"
#include "Frame/ScreenParts.h"
#include "Resource/MusicManager.h"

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
    popups_->close();
}

bool GameLayer::popupOpen() const {
    return popups_->isOpen();
}
