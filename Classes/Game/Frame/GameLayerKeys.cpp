// What the keyboard's and gamepad's keys do on the game layer beyond touches: which of the
// layer's own pictures keyboard focus may land on, and the cancel, confirm and pause keys.
#include "Actor/Player.h"
#include "Frame/GameLayer.h"
#include "Frame/PauseScreen.h"
#include "Frame/TitleScreen.h"
#include "Frame/WheelScreen.h"
#include "Progress/StartItems.h"

namespace {

bool isPausePart(const PauseScreen& pause, const eng::Node* target) {
    for (PauseScreen::Part part :
         {PauseScreen::Quit, PauseScreen::Restart, PauseScreen::Back, PauseScreen::SoundOn,
          PauseScreen::SoundOff, PauseScreen::MusicOn, PauseScreen::MusicOff})
        if (pause.part(part) == target) return true;
    return false;
}

}  // namespace

// The same choice onTouchBegan makes: a picture is live while the screen it belongs to takes
// the touches and a touch on it would do something.
bool GameLayer::acceptsFocusOn(const eng::Node* target) const {
    if (player && player->reviving) return false;
    switch (topScreen()) {
        case Screen::Title:
            if (target == title_->playButton() || target == getChildByTag(TAG_BOX1)) return true;
            for (const StartItem& item : startItems::all())
                if (target == getChildByTag(item.iconTag)) return startItems::count(item) > 0;
            return false;
        case Screen::Run:
            return target == title_->pauseButton();
        case Screen::Pause:
            return isPausePart(*pause_, target);
        case Screen::Wheel:
            return !wheel_->isSpinning() && target == wheel_->disc();
        default:
            return false;
    }
}

// Steps back from what is on top: a popup closes as by its close button, the pause screen
// resumes the run, the wheel leaves for the result screen, a run pauses; on the title screen
// it is the back key.
void GameLayer::keyCancelClicked() {
    switch (topScreen()) {
        case Screen::Popup:
            kickCloesButton();
            break;
        case Screen::Pause:
            pause_->close();
            break;
        case Screen::Wheel:
            round_end();
            break;
        case Screen::Run:
            if (!(player && player->reviving)) pauseLayer();
            break;
        default:
            keyBackClicked();
            break;
    }
}

// Enter with no button in focus: the title screen's play.
void GameLayer::keyConfirmClicked() {
    if (topScreen() == Screen::Title) game_start();
}

// A gamepad's start: pauses a run, resumes a paused one.
void GameLayer::keyPauseClicked() {
    if (topScreen() == Screen::Run && !(player && player->reviving))
        pauseLayer();
    else if (topScreen() == Screen::Pause)
        pause_->close();
}
