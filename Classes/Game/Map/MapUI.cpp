#include "Map/MapUI.h"

#include <algorithm>
#include <cstdio>

#include "Frame/DigitSprites.h"
#include "Frame/PropPictures.h"
#include "Model/RunRules.h"
#include "eng/Director.h"
#include "eng/EaseActions.h"
#include "eng/FileUtils.h"
#include "eng/InstantActions.h"
#include "eng/IntervalActions.h"
#include "eng/Saturate.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"

namespace {

constexpr int kPropPictureTag = 100;
constexpr int kCountdownTag = 1024;
constexpr float kPanelSlide = 80.f;

eng::Sprite* hiddenPicture(eng::Node* parent, const char* file, float x, float y) {
    eng::Sprite* picture = eng::Sprite::create(file);
    if (!picture) return nullptr;
    picture->setPosition(x, y);
    picture->setVisible(false);
    parent->addChild(picture);
    return picture;
}

}  // namespace

// Placed by showSeconds, which knows the panel's size.
const DigitRow::Layout MapUI::kCountdownDigits{
    "ui_main/ui_common_timer_%d.png", {}, 15.f, 1.f, 10, kCountdownTag};

MapUI* MapUI::create() {
    auto* ui = new MapUI();
    if (!ui->init()) {
        ui->release();
        return nullptr;
    }
    ui->autorelease();
    return ui;
}

void MapUI::createMapUI() {
    const eng::Size screen = eng::Director::instance().getWinSize();
    const float cx = screen.width / 2.f;
    const float cy = screen.height / 2.f;
    propPanel = hiddenPicture(this, "ui_main/ui_common_td.png", cx - 510.f, cy + 150.f);
    coinIcon = hiddenPicture(this, "ui_main/ui_common_coin.png", cx + 265.f, cy + 270.f);
    meterIcon = hiddenPicture(this, "ui_main/ui_common_meter.png", cx + 50.f, cy + 270.f);
    timesSign = hiddenPicture(this, "ui_main/ui_common_num_x.png", cx + 80.f, cy + 262.f);
    preloadCountdownDigits();
    // Made with the scene and run again: coins are taken all through a run.
    coinPulse_ =
        eng::Sequence::create({eng::EaseIn::create(eng::ScaleTo::create(0.05f, 1.8f), 3.f),
                               eng::EaseOut::create(eng::ScaleTo::create(0.05f, 1.0f), 3.f)});
}

// The countdown's pictures are read now, with the scene, rather than during the run.
void MapUI::preloadCountdownDigits() {
    for (int digit = 0; digit <= 9; ++digit) {
        char name[64];
        std::snprintf(name, sizeof name, kCountdownDigits.pattern, digit);
        if (eng::FileUtils::instance().isFileExist(name))
            eng::TextureCache::instance().addImage(name);
    }
}

// The prop panel shows only while a prop is in force: at rest its right end (the unit "s"
// without a number) would stand at the left edge all run long.
void MapUI::dispplayUI() {
    runShown_ = true;
    for (eng::Sprite* picture : {coinIcon, meterIcon, timesSign}) {
        if (picture) picture->setVisible(true);
    }
}

void MapUI::hidePanelAtRest() {
    if (propPanel && !panelShown) propPanel->setVisible(false);
}

void MapUI::showTd() {
    if (!propPanel || !runShown_) return;
    GameInfo* info = GameInfo::instance();
    propStart = eng::saturatingCast<int>(info->timeElapsed);
    propPanel->removeChildByTag(kPropPictureTag);
    schedule(&MapUI::showPropTime);

    const char* file = propPictureFile(info->currentProp);
    if (!file) return;
    if (eng::Sprite* picture = eng::Sprite::create(file)) {
        const eng::Size& panel = propPanel->getContentSize();
        picture->setPosition(panel.width / 2.f - 10.f, panel.height / 2.f);
        propPanel->addChild(picture, 1, kPropPictureTag);
    }
    if (!panelShown) {
        propPanel->setVisible(true);
        propPanel->runAction(eng::MoveBy::create(0.1f, eng::Vec2(kPanelSlide, 0.f)));
        panelShown = true;
    }
}

void MapUI::hideTd() {
    // Only a panel that slid in slides out; otherwise it would creep off the screen.
    if (!propPanel || !runShown_ || !panelShown) return;
    propPanel->runAction(
        eng::Sequence::create({eng::MoveBy::create(0.1f, eng::Vec2(-kPanelSlide, 0.f)),
                               eng::CallFunc::create(this, &MapUI::hidePanelAtRest)}));
    panelShown = false;
}

void MapUI::showPropTime(float) {
    GameInfo* info = GameInfo::instance();
    if (durationProp_ != info->currentProp) {
        // The save store is read once per prop, not every frame.
        durationProp_ = info->currentProp;
        durationSeconds_ = info->valueOfPropLevel(durationProp_);
    }
    const double elapsed = static_cast<double>(info->timeElapsed) - propStart;
    const double left = info->currentProp == PROP_CAPSULE
                            ? durationSeconds_ - elapsed / runrules::kSlowMotion + 1.0
                            : durationSeconds_ - elapsed + 1.0;
    const int seconds = eng::saturatingCast<int>(left);
    if (seconds < 1) {
        if (propPanel) propPanel->removeChildByTag(kPropPictureTag);
        countdown_.clear();
        info->currentProp = PROP_NONE;
        hideTd();
        unschedule(&MapUI::showPropTime);
        return;
    }
    showSeconds(seconds);
}

void MapUI::showSeconds(int seconds) {
    if (!propPanel) return;
    const eng::Size& panel = propPanel->getContentSize();
    const float y = panel.height / 2.f - 20.f;
    const eng::Vec2 first = seconds < 10 ? eng::Vec2(panel.width / 2.f + 38.f, y)
                                         : eng::Vec2(panel.width / 2.f + 30.f, y);
    countdown_.show(propPanel, seconds, first);
}

void MapUI::coinBoost() {
    if (!coinIcon) return;
    coinIcon->stopAllActions();
    coinIcon->runAction(coinPulse_.get());
}

void MapUI::showMissileWarning(float y) {
    // Earlier warnings have blinked out and stay hidden: drop them instead of piling them up.
    auto finished = [](eng::Sprite* warning) {
        if (warning->numberOfRunningActions() > 0) return false;
        warning->removeFromParentAndCleanup(true);
        return true;
    };
    warnings_.erase(std::remove_if(warnings_.begin(), warnings_.end(), finished), warnings_.end());

    const float x = eng::Director::instance().getWinSize().width - 80.f;
    eng::Sprite* warning = hiddenPicture(this, "ui_main/ui_game_warning.png", x, y);
    if (!warning) return;
    warning->runAction(eng::Sequence::create({eng::Blink::create(2.0f, 5), eng::Hide::create()}));
    warnings_.push_back(warning);
}
