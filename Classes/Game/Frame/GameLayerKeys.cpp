// What the keyboard's and gamepad's keys do on the game layer beyond touches: which of the
// layer's own pictures keyboard focus may land on, and the cancel, confirm and pause keys.
#include "Actor/Player.h"
#include "Frame/GameLayer.h"
#include "Frame/PauseScreen.h"
#include "Frame/SettingsBar.h"
#include "Frame/TextColors.h"
#include "Frame/TitleScreen.h"
#include "Frame/WheelScreen.h"
#include "Progress/StartItems.h"
#include "eng/Director.h"
#include "eng/FocusNavigator.h"
#include "eng/InstantActions.h"
#include "eng/IntervalActions.h"
#include "eng/Label.h"
#include "eng/Language.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"

namespace {

bool isPausePart(const PauseScreen& pause, const eng::Node* target) {
    for (PauseScreen::Part part :
         {PauseScreen::Quit, PauseScreen::Restart, PauseScreen::Back, PauseScreen::SoundOn,
          PauseScreen::SoundOff, PauseScreen::MusicOn, PauseScreen::MusicOff})
        if (pause.part(part) == target) return true;
    return false;
}

// How long the title's leave prompt waits for the key again.
constexpr float kLeavePromptSeconds = 3.f;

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
// resumes the run, the wheel leaves for the result screen, a run pauses; on the title screen the
// settings bar closes, and on the bare title screen leaving is asked once. The key never ends
// the game by surprise (a phone's back key, keyBackClicked, still does).
void GameLayer::keyCancelClicked() {
    if (topScreen() != Screen::Title) closeLeavePrompt();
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
        case Screen::Title:
            if (leavePromptShown())
                leaveGame();
            else if (settings_->isOpen())
                settings_->slide();
            else
                askToLeave();
            break;
        default:
            break;
    }
}

// Enter with no button in focus: leaving when the title asks it, else the title screen's play.
void GameLayer::keyConfirmClicked() {
    if (topScreen() != Screen::Title) return;
    if (leavePromptShown())
        leaveGame();
    else
        game_start();
}

bool GameLayer::leavePromptShown() const {
    return getChildByTag(TAG_LEAVE_PROMPT) != nullptr;
}

// A notice in the middle of the title screen, itself a button that leaves, with the focus on it
// so that Enter and A press it; it goes by itself after a few seconds.
void GameLayer::askToLeave() {
    if (leavePromptShown()) return;
    auto* notice = eng::MenuItemImage::create("ui_round/ui_round_result_des.png",
                                              "ui_round/ui_round_result_des.png", this,
                                              &GameLayer::leavePromptPressed);
    eng::Menu* menu = notice ? eng::Menu::create({notice}) : nullptr;
    if (!menu) {
        leaveGame();  // nothing to ask with: the key means leave
        return;
    }
    const eng::Size win = eng::Director::instance().getWinSize();
    menu->setPosition(0.f, 0.f);
    notice->setPosition(win.width / 2, win.height / 2);
    const eng::Size size = notice->getContentSize();
    eng::Label* text =
        eng::Label::create(eng::tr("要离开游戏吗？\n再按 Esc/B 或 Enter/A 离开"), "Thonburi",
                           24, eng::Size(size.width - 40, size.height - 20));
    text->setColor(kPanelInk);
    text->setPosition(size.width / 2, size.height / 2);
    notice->addChild(text, 1);
    addChild(menu, 200, TAG_LEAVE_PROMPT);
    menu->runAction(
        eng::Sequence::create({eng::DelayTime::create(kLeavePromptSeconds),
                               eng::CallFunc::create(this, &GameLayer::closeLeavePrompt)}));
    eng::Director::instance().getFocusNavigator().focus(notice);
}

void GameLayer::closeLeavePrompt() {
    removeChildByTag(TAG_LEAVE_PROMPT);
}

// A tap on the notice, or Enter or A with the focus on it; not once something covers the title.
void GameLayer::leavePromptPressed() {
    if (topScreen() == Screen::Title)
        leaveGame();
    else
        closeLeavePrompt();
}

void GameLayer::leaveGame() {
    eng::Director::instance().end();
}

// A gamepad's start: pauses a run, resumes a paused one.
void GameLayer::keyPauseClicked() {
    if (topScreen() == Screen::Run && !(player && player->reviving))
        pauseLayer();
    else if (topScreen() == Screen::Pause)
        pause_->close();
}
