#pragma once

#include <memory>

#include "Frame/DigitSprites.h"
#include "Frame/GameLayerTags.h"
#include "Frame/ModuleLayer.h"

class PauseScreen;
class Player;
class PopupHost;
class SettingsBar;
class TitleScreen;
class WheelScreen;

namespace eng {
class Node;
class Touch;
}  // namespace eng

// The single layer of the game scene: it runs the run (GameLayer.cpp) and hosts the screens,
// each a class of its own that owns its nodes and its state: TitleScreen, SettingsBar,
// PauseScreen, WheelScreen, PopupHost and the popups (Popups.h). topScreen() says which of them
// takes the touches. The operations the game's design names on the layer stay here as
// one-line forwarders to their screen (GameLayerTitle.cpp, GameLayerPause.cpp,
// GameLayerWheel.cpp, GameLayerPopups.cpp); each screen binds its own buttons and actions.
class GameLayer : public ModuleLayer {
public:
    enum State : int { LAYER_PLAYING = 0, LAYER_DEAD = 1, LAYER_EXIT = 2 };

    // The screen that takes the touches: the wheel over a popup over the pause screen over
    // the run; the title screen before a run (None once its play button has gone).
    enum class Screen : int { None, Title, Run, Pause, Popup, Wheel };

    static GameLayer* create();
    ~GameLayer() override;

    // --- the run (GameLayer.cpp) ---
    bool init() override;
    void update(float dt) override;
    Screen topScreen() const;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    void registerWithTouchDispatcher() override;
    void initMap() override;
    void initPlayer() override;
    void initSceneData() override;
    void updateCamera(float dt) override;
    void updateMap(float dt) override;
    void updateUI(float dt) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // --- keyboard and gamepad (GameLayerKeys.cpp) ---
    bool acceptsFocusOn(const eng::Node* target) const override;
    void keyCancelClicked() override;
    void keyConfirmClicked() override;
    void keyPauseClicked() override;

    virtual const bool& getisGamePause() { return isGamePause; }
    virtual void setisGamePause(const bool& p) { isGamePause = p; }
    virtual Player* getPlayer() { return player; }
    virtual void setPlayer(Player* p) { player = p; }
    virtual State getState() { return state; }
    virtual void setState(State s) { state = s; }

    void show_meter();
    void show_coin();
    void addNumpngIntoGame();
    void game_start();
    void touchBegan();
    void touchEnded();
    void playerDead();
    void leaveToHome();      // the pause screen's home
    void leaveToRestart();   // the pause screen's restart
    static int secondNow();  // wall-clock seconds

    // --- title screen (TitleScreen) and its settings bar (SettingsBar) ---
    TitleScreen& title() { return *title_; }
    SettingsBar& settings() { return *settings_; }
    eng::Node* titleSprite() const;
    eng::Node* playSprite() const;
    eng::Node* pauseButton() const;
    eng::Node* box1Sprite() const;
    eng::Node* box2Sprite() const;
    eng::Node* soundOnItem() const;
    eng::Node* soundOffItem() const;
    bool box2Open() const;
    bool shopMenuShown() const;
    void createPropBox();
    void deletePropBox();
    void box_runaction();
    void button_prass(eng::Ref* sender);
    void kickCloesButton();
    void firstStartThisGame();
    void moveSpritesWhenGameStart();
    void removeBigStar();
    void removeTianshi();
    void removeRocket1();
    void removeRocket2();
    void removeShopMenu();
    void removePlayBox();
    void removeTitle();
    void removeBox1();
    void removeBox2();

    // --- pause screen (PauseScreen) ---
    PauseScreen& pause() { return *pause_; }
    void pauseLayer();
    void closePauseLayer();
    void playRunMusic();  // beginner or expert by theme, when music is on (resuming a run)

    // --- popups (Popups.h) ---
    void helpLayer();
    void aboutLayer();

    // --- lucky wheel (WheelScreen) ---
    WheelScreen& wheel() { return *wheel_; }
    bool wheelOpen() const;
    bool wheelSpinning() const;
    eng::Node* wheelDisc() const;
    bool resultPending() const;
    void roundLayer();
    void show_ticket();
    void buyticket(eng::Ref* sender);
    void round_begin();
    void createPrice();
    void renewRound();
    void setfree();
    void round_end();

    void missionLayer();
    void rankLayer();
    static void formatTime(char* buffer, int seconds);

    void shopLayer();
    void showThreeShopLayer();
    void shopButtonRun();
    void setShopMenuEnable();

    void avatarLayer();
    void judgeAvatarIsBuyed();
    void buyAvatarLogic();
    void unequipAvatar();
    void updateCionNumInAvatarLayer();

    // The run's state.
    bool showMeter = false;
    bool canLeave = true;
    bool isGamePause = false;
    Player* player = nullptr;
    State state = LAYER_PLAYING;

    // --- what every popup shares (PopupHost, ScreenParts) ---
    PopupHost& popups() { return *popups_; }
    bool popupOpen() const;
    void closeLayer();

protected:
    GameLayer();

private:
    void buildTitleScreen();
    // Fixes the run's loadout from what the title screen shows armed and uses up one piece of each.
    void takeLoadout();

    std::unique_ptr<TitleScreen> title_;
    std::unique_ptr<SettingsBar> settings_;
    std::unique_ptr<PopupHost> popups_;
    std::unique_ptr<PauseScreen> pause_;
    std::unique_ptr<WheelScreen> wheel_;
    static const DigitRow::Layout kMeterDigits, kCoinDigits;
    DigitRow meterDigits_{kMeterDigits};  // the distance, redrawn every frame
    DigitRow coinDigits_{kCoinDigits};
};
