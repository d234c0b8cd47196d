/*
 * Drives a run from its start to its end and routes touches to whichever screen is on top. Each
 * frame, update() counts the played time, slows the step if the capsule is active, and advances
 * the world only while state is LAYER_PLAYING. GameInfo carries the state that outlives a layer,
 * so a scene change must leave its layer handle and run flag matching the new scene. A run begins
 * in game_start() and ends through playerDead(), leaveToHome() or leaveToRestart().
 */
#include "Frame/GameLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Actor/ActorManager.h"
#include "Actor/Player.h"
#include "Frame/CameraManager.h"
#include "Frame/DigitSprites.h"
#include "Frame/GameInfo.h"
#include "Frame/GameScene.h"
#include "Frame/PauseScreen.h"
#include "Frame/PopupHost.h"
#include "Frame/ScreenParts.h"
#include "Frame/SettingsBar.h"
#include "Frame/TitleScreen.h"
#include "Frame/WheelScreen.h"
#include "Map/Map.h"
#include "Model/RunCounters.h"
#include "Model/RunRules.h"
#include "Progress/GameSave.h"
#include "Progress/ResultLayer.h"
#include "Progress/RoleData.h"
#include "Progress/StartItems.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/InstantActions.h"
#include "eng/IntervalActions.h"
#include "eng/Log.h"
#include "eng/Saturate.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "eng/Touch.h"
#include "eng/TouchDispatcher.h"

namespace {

constexpr const char* kDigitPicture = "ui_main/ui_common_num_%d.png";
constexpr int kFirstCostumeId = 18;
constexpr int kLastCostumeId = 25;

}  // namespace

// The screens receive a layer that is still being built, and they are made in the order the header
// declares them, so a screen's constructor must not use one that comes after it.
GameLayer::GameLayer()
    : title_(std::make_unique<TitleScreen>(*this)),
      settings_(std::make_unique<SettingsBar>(*this)),
      popups_(std::make_unique<PopupHost>(*this)),
      pause_(std::make_unique<PauseScreen>(*this)),
      wheel_(std::make_unique<WheelScreen>(*this)) {}

GameLayer* GameLayer::create() {
    auto* layer = new GameLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// The next scene's layer may register itself before this one is destroyed; the comparison keeps
// that newer handle from being wiped.
GameLayer::~GameLayer() {
    // Never leave the shared state naming a layer that is gone.
    if (GameInfo::instance()->getGameLayer() == this) GameInfo::instance()->setGameLayer(nullptr);
}

bool GameLayer::init() {
    if (!ModuleLayer::init()) return false;
    buildTitleScreen();
    return true;
}

void GameLayer::initSceneData() {
    GameInfo::instance()->setGameLayer(this);
    GameInfo::instance()->loadout = {};  // a new scene has started no run yet
}

void GameLayer::initMap() {
    GameInfo* info = GameInfo::instance();
    const int forced = info->forcedSceneId;
    // The remainder is 0 to 3, so adding 1 gives a theme from 1 to 4. A forced value outside that
    // range, such as 7, is treated like 0 and a theme is drawn.
    info->sceneId = (forced >= 1 && forced <= 4) ? forced : static_cast<int>(lrand48() % 4) + 1;
    Map* world = Map::create();
    if (!world) {
        eng::log("the map of scene %d could not be built", info->sceneId);
        return;
    }
    map = world;
    addChild(world, 0);
}

void GameLayer::initPlayer() {
    player = static_cast<Player*>(ActorManager::instance()->addActorToLayer(ACTOR_PLAYER));
    if (!player) {
        eng::log("the rabbit could not be built");
        return;
    }
    const int costume = save::get(KEY_AVATAR);
    // Only ids 18 to 25 are worn. Zero means no costume and passes silently, while any other
    // number is logged and the rabbit runs without one.
    if (costume >= kFirstCostumeId && costume <= kLastCostumeId) {
        player->costumeId = costume;
        player->initAvatar(costume);
        player->wearsCostume = true;
    } else if (costume != 0) {
        eng::log("unknown costume %d in the save; wearing none", costume);
    }
    player->setPosition(200.f, 500.f);
    player->setState(STATE_RUN, true);
    if (auto* world = static_cast<Map*>(map)) world->addMapChild(player, 40);
    CameraManager::instance()->setSpeedX(eng::saturatingCast<int>(player->getSpeed(SPEED_BASE_X)));
}

void GameLayer::update(float dt) {
    GameInfo* info = GameInfo::instance();
    // The played time is added before dt is scaled, so the slow capsule slows the world but not
    // the time counted for the player.
    if (state == LAYER_PLAYING && info->getIsGameStart()) info->secondsPlayed += dt;
    if (info->currentProp == PROP_CAPSULE) dt *= static_cast<float>(runrules::kSlowMotion);
    if (state == LAYER_PLAYING) runFrameworkStep(dt);
    if (showMeter) show_meter();
}

void GameLayer::updateCamera(float dt) {
    if (!player) return;
    CameraManager* camera = CameraManager::instance();
    const float x = player->getPositionX();
    camera->setSpeedX(eng::saturatingCast<int>(player->getSpeed(SPEED_X)));
    camera->update(dt);
    // Once the rabbit is 200 or more ahead of the camera, it takes the camera's speed and the
    // camera is given x - 200 as its target. With the rabbit at 650 and the camera at 430, the gap
    // is 220 and the target is 450. With a smaller gap the rabbit keeps its own speed, which lets
    // it regain lost ground.
    if (x - camera->getPosition().x >= 200.f) {
        player->setSpeed(SPEED_X, static_cast<float>(camera->getSpeedX()));
        camera->update(dt, eng::saturatingCast<int>(x - 200.f),
                       eng::saturatingCast<int>(camera->getPosition().y));
    }
}

void GameLayer::updateMap(float dt) {
    if (map) map->update(dt);
}

void GameLayer::updateUI(float) {}

// The value 305 puts its digits at x = 591, 613 and 635: the row grows to the right from a fixed
// first digit.
const DigitRow::Layout GameLayer::kMeterDigits{kDigitPicture,  {591.f, 588.f}, 22.f, 1.2f, 10,
                                               TAG_METER_DIGIT};
const DigitRow::Layout GameLayer::kCoinDigits{kDigitPicture, {790.f, 588.f}, 22.f, 1.2f, 10,
                                              TAG_COIN_DIGIT};

void GameLayer::show_meter() {
    meterDigits_.show(this, GameInfo::instance()->wholeMetres());
}

void GameLayer::show_coin() {
    coinDigits_.show(this, runCounters()[Counter::Coin]);
}

// Puts all ten digit pictures in the texture cache ahead of use, so that a digit appearing for the
// first time need not load its file during a run.
void GameLayer::addNumpngIntoGame() {
    for (int digit = 0; digit <= 9; ++digit) {
        char name[64];
        std::snprintf(name, sizeof name, kDigitPicture, digit);
        eng::TextureCache::instance().addImage(name);
    }
}

void GameLayer::game_start() {
    GameInfo* info = GameInfo::instance();
    // The reset has to come first: it empties the loadout that takeLoadout() fills below, and
    // starts the run's counters before show_coin() reads them.
    info->reset();
    info->setIsGameStart(true);
    if (eng::Node* button = title_->pauseButton()) button->setVisible(true);
    moveSpritesWhenGameStart();

    takeLoadout();

    showMeter = true;
    show_coin();
    playRunMusic();
    // Until the save records that the help was shown, each run start schedules it 1.5 seconds in.
    if (save::get(KEY_HELP_SHOWN) == 0)
        runAction(
            eng::Sequence::create({eng::DelayTime::create(1.5f),
                                   eng::CallFunc::create(this, &GameLayer::firstStartThisGame)}));
}

void GameLayer::takeLoadout() {
    Loadout& run = GameInfo::instance()->loadout;
    // These pointers are paired with startItems::all() by index, so both lists must keep the same
    // order.
    bool* loadout[kStartItemCount] = {&run.bigStar, &run.tianshi, &run.rocket1, &run.rocket2};
    for (int i = 0; i < kStartItemCount; ++i) {
        const StartItem& item = startItems::all()[i];
        *loadout[i] = startItems::isArmed(item) && getChildByTag(item.iconTag);
        if (*loadout[i]) save::set(item.countKey, startItems::count(item) - 1);
    }
}

void GameLayer::touchBegan() {
    if (player) player->jumpUp();
    runCounters()[Counter::Jump] += 1;
}

void GameLayer::touchEnded() {
    if (player) player->jumpDown();
}

GameLayer::Screen GameLayer::topScreen() const {
    // The order of these tests is the priority between screens. A spinning wheel counts even if it
    // does not report itself open, and a popup is tested before the run flag because it can lie
    // over the title as well as over a run.
    if (wheel_->isSpinning() || wheel_->isOpen()) return Screen::Wheel;
    if (popups_->isOpen()) return Screen::Popup;
    if (!GameInfo::instance()->getIsGameStart())
        return getChildByTag(TAG_PLAY) ? Screen::Title : Screen::None;
    return isGamePause ? Screen::Pause : Screen::Run;
}

bool GameLayer::onTouchBegan(eng::Touch* touch) {
    const Screen top = topScreen();
    // The wheel is served before the reviving check, so a revive in progress cannot block it;
    // every other screen gets no touches until the revive is over.
    if (top == Screen::Wheel) return wheel_->touch(touch);
    if (player && player->reviving) return false;
    switch (top) {
        case Screen::Title:
            title_->touch(touch);
            break;
        case Screen::Pause:
            pause_->touch(touch);
            break;
        case Screen::Run:
            if (screen::contains(title_->pauseButton(), touch))
                pauseLayer();
            else
                touchBegan();
            break;
        default:
            break;  // a popup's own menu handles its buttons
    }
    return true;
}

// A press on the title or on the pause button is claimed too, so its release also ends up here:
// jumpDown() can arrive without a jumpUp() before it.
void GameLayer::onTouchEnded(eng::Touch*) {
    touchEnded();
}

void GameLayer::onTouchCancelled(eng::Touch*) {
    touchEnded();
}

void GameLayer::registerWithTouchDispatcher() {
    eng::Director::instance().getTouchDispatcher().addTargetedDelegate(
        this, eng::kLayerTouchPriority, true);
}

void GameLayer::playerDead() {
    GameInfo* info = GameInfo::instance();
    // With a ticket in hand, the run goes to the lucky wheel on this same layer instead of
    // straight to the result scene. In both cases the run flag is cleared last, so the wheel or
    // the result scene is built while the run still counts as started.
    if (runCounters()[Counter::Ticket] != 0) {
        roundLayer();
        info->setIsGameStart(false);
        return;
    }
    eng::Director::instance().resume();
    if (eng::Scene* result = ResultLayer::scene())
        eng::Director::instance().replaceScene(result);
    else
        eng::log("the result screen could not be built");
    info->setIsGameStart(false);
}

void GameLayer::leaveToHome() {
    setTouchEnabled(false);
    // Lets only the first request through, so a second tap cannot build and swap in another scene.
    if (!canLeave) return;
    canLeave = false;
    state = LAYER_EXIT;
    eng::Director::instance().resume();
    GameInfo* info = GameInfo::instance();
    info->setIsGameStart(false);
    GameScene* next = GameScene::scene();
    if (!next) return;
    // reset() leaves gameLayer and sceneId alone, so whatever building the new scene stored in
    // them survives.
    info->reset();
    eng::Director::instance().replaceScene(next);
}

void GameLayer::leaveToRestart() {
    if (!canLeave) return;
    GameInfo* info = GameInfo::instance();
    info->isRestart = true;
    info->restartTime = secondNow();
    state = LAYER_EXIT;
    eng::Director::instance().resume();
    info->setIsGameStart(false);
    GameScene* next = GameScene::scene();
    if (!next) return;
    // Cleared only once the new scene exists, so a failed build does not use up the one chance to
    // leave.
    canLeave = false;
    eng::Director::instance().replaceScene(next);
    // The handle is read after the build because initSceneData() points it at the new layer. The
    // next run then starts there at once, without waiting for the play button.
    if (GameLayer* layer = info->getGameLayer()) layer->game_start();
}

int GameLayer::secondNow() {
    const double now = std::floor(eng::Clock::instance().now());
    // Clamping comes before the cast because converting a double outside the int range is
    // undefined. A reading of 12.9 gives 12, and a negative one gives 0.
    return static_cast<int>(std::clamp(now, 0.0, static_cast<double>(INT_MAX)));
}

void GameLayer::keyBackClicked() {
    eng::Director::instance().end();
}

void GameLayer::keyMenuClicked() {}
