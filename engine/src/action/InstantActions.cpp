/*
 * Actions that do their whole work in one update and ignore the progress value: they set
 * visibility, mirror a sprite or run a callback. The settings are fixed when the action is
 * created, and the node acted on is target_ at the time of the update.
 */
#include "eng/InstantActions.h"

#include "eng/Log.h"
#include "eng/Node.h"
#include "eng/Sprite.h"

namespace eng {

Show* Show::create() {
    auto* a = new Show();
    a->autorelease();
    return a;
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    auto* a = new Hide();
    a->autorelease();
    return a;
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

FlipX* FlipX::create(bool flip) {
    auto* a = new FlipX();
    a->flip_ = flip;
    a->autorelease();
    return a;
}

void FlipX::update(float) {
    // The flip is set, not toggled, so repeating the action changes nothing. A null target also
    // ends in the log branch, since dynamic_cast gives null for it.
    if (auto* sprite = dynamic_cast<Sprite*>(target_))
        sprite->setFlipX(flip_);
    else
        log("FlipX: the target is not a sprite");
}

FlipY* FlipY::create(bool flip) {
    auto* a = new FlipY();
    a->flip_ = flip;
    a->autorelease();
    return a;
}

void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_))
        sprite->setFlipY(flip_);
    else
        log("FlipY: the target is not a sprite");
}

CallFunc* CallFunc::create(ActionCallback callback) {
    // update() calls callback_ without a check, so an empty one is refused here.
    if (!callback) {
        log("CallFunc: no callback");
        return nullptr;
    }
    auto* a = new CallFunc();
    a->callback_ = std::move(callback);
    a->autorelease();
    return a;
}

void CallFunc::update(float) {
    callback_();
}

CallFuncN* CallFuncN::create(NodeCallback callback) {
    if (!callback) {
        log("CallFuncN: no callback");
        return nullptr;
    }
    auto* a = new CallFuncN();
    a->callback_ = std::move(callback);
    a->autorelease();
    return a;
}

void CallFuncN::update(float) {
    callback_(target_);
}

}  // namespace eng
