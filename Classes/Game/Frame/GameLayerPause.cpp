// The game layer's pause operations, forwarded to its pause screen, and the run's music.
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/PauseScreen.h"
#include "Frame/PopupHost.h"
#include "Resource/MusicManager.h"

void GameLayer::pauseLayer() {
    pause_->open();
}

void GameLayer::closePauseLayer() {
    pause_->close();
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
