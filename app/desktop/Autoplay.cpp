#include "Autoplay.h"

#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/PauseScreen.h"
#include "Frame/WheelScreen.h"
#include "Progress/ResultLayer.h"
#include "eng/Director.h"
#include "eng/MenuItem.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"

namespace {

constexpr long kMenuTapInterval = 30;  // frames between taps on buttons, so screens can settle
constexpr float kJumpX = 480.f, kJumpY = 330.f;  // clear of the pause button
// A missile is launched this many frames after the frame in which its warning is first seen
// (the 2-second timer counts from the frame after the one that set it).
constexpr long kMissileLaunchFrames = 119;
// Runs are played to this distance, past the point where every kind of enemy has turned up
// (fast walkers from 300 m, missiles from 500 m, still walkers from 1000 m).
constexpr float kRunGoalMetres = 1500.f;

template <class T>
T* childOfType(eng::Node* parent) {
    if (!parent) return nullptr;
    for (eng::Node* child : parent->getChildren())
        if (auto* typed = dynamic_cast<T*>(child)) return typed;
    return nullptr;
}

// The screen position of the first enabled, visible menu item under `node`.
bool firstButton(eng::Node* node, eng::Vec2& at) {
    if (!node || !node->isVisible()) return false;
    if (auto* item = dynamic_cast<eng::MenuItem*>(node); item && item->isEnabled()) {
        const eng::Size size = item->getContentSize();
        at = item->convertToWorldSpace({size.width / 2, size.height / 2});
        return true;
    }
    for (eng::Node* child : node->getChildren())
        if (firstButton(child, at)) return true;
    return false;
}

eng::Vec2 centreOf(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace

Autoplay::Autoplay()
    : run_(std::make_unique<runquery::Run>()), forecast_(std::make_unique<RunForecast>()) {}

void Autoplay::beforeFrame(DesignInput& input) {
    ++frame_;
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene || eng::Director::instance().hasPendingScene()) return;

    auto* layer = childOfType<GameLayer>(scene);
    if (!layer || !GameInfo::instance()->getIsGameStart() || layer->wheelOpen() ||
        layer->popupOpen() || layer->getisGamePause())
        letGo(input);  // a jump touch must not stay down across screens and menus
    if (childOfType<ResultLayer>(scene)) {
        if (frame_ >= nextMenuTap_) {
            input.tap(815, 195);  // restart
            nextMenuTap_ = frame_ + kMenuTapInterval;
        }
        return;
    }
    if (!layer) return;
    GameInfo* info = GameInfo::instance();

    auto tapSlowly = [&](eng::Vec2 at) {
        if (frame_ < nextMenuTap_) return;
        input.tap(at.x, at.y);
        nextMenuTap_ = frame_ + kMenuTapInterval;
    };

    if (layer->wheelOpen()) {
        if (layer->wheelSpinning()) return;
        if (layer->wheel().ticketsAvailable() > 0 && layer->wheelDisc())
            tapSlowly(centreOf(layer->wheelDisc()));
        else
            tapSlowly({660, 140});  // end button
        return;
    }
    if (layer->popupOpen()) {
        eng::Vec2 close;
        for (int tag : {TAG_HELP_LAYER, TAG_ABOUT_LAYER, TAG_SHOP_LAYER, TAG_RANK_LAYER,
                        TAG_MISSION_LAYER, TAG_AVATAR_LAYER}) {
            if (firstButton(layer->getChildByTag(tag), close)) {
                tapSlowly(close);
                return;
            }
        }
        return;
    }
    if (layer->getisGamePause()) {
        if (layer->pause().part(PauseScreen::Back))
            tapSlowly(centreOf(layer->pause().part(PauseScreen::Back)));
        return;
    }
    if (!info->getIsGameStart()) {
        if (layer->playSprite() && layer->getChildByTag(TAG_PLAY))
            tapSlowly(centreOf(layer->playSprite()));
        return;
    }

    play(input);
}

void Autoplay::letGo(DesignInput& input) {
    if (!holding_) return;
    input.touchUp(kJumpX, kJumpY);
    holding_ = false;
}

void Autoplay::watchMissiles(const runquery::Run& run) {
    if (!run.missilePending) {
        warnedAt_ = -1;
    } else if (warnedAt_ < 0) {
        warnedAt_ = frame_;
        warnedY_ = run.missileY;
    }
}

void Autoplay::play(DesignInput& input) {
    runquery::read(*run_, RunForecast::kFrameSeconds);
    watchMissiles(*run_);
    MissileWarning missile;
    if (warnedAt_ >= 0) {
        missile.launchFrame = static_cast<int>(kMissileLaunchFrames - (frame_ - warnedAt_));
        missile.y = warnedY_;
    }
    // Past the goal the rabbit runs on unsteered, so that a long session goes through many runs.
    if (run_->metres >= kRunGoalMetres || !forecast_->capture(*run_, missile)) {
        letGo(input);
        planning_ = false;
        return;
    }
    if (!planning_) planner_.reset();
    planning_ = true;
    // A touch still down after landing does nothing; let it go so the next press counts.
    if (forecast_->rabbitState() == STATE_RUN) letGo(input);

    // The same order as the forecast plays them.
    const JumpPlan plan = planner_.choose(*forecast_, holding_);
    if (plan.press == 0) {
        letGo(input);
        input.touchDown(kJumpX, kJumpY);
        holding_ = true;
    }
    if (plan.release == 0) letGo(input);
    if (plan.second == 0) {
        letGo(input);
        input.tap(kJumpX, kJumpY);
    }
}
