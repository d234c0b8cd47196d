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

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    if (!target || !selector) {
        log("CallFunc: no target or callback");
        return nullptr;
    }
    auto* a = new CallFunc();
    a->callTarget_ = target;
    a->selector_ = selector;
    a->autorelease();
    return a;
}

void CallFunc::update(float) {
    (callTarget_->*selector_)();
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    if (!target || !selector) {
        log("CallFuncN: no target or callback");
        return nullptr;
    }
    auto* a = new CallFuncN();
    a->callTarget_ = target;
    a->selector_ = selector;
    a->autorelease();
    return a;
}

void CallFuncN::update(float) {
    (callTarget_->*selector_)(target_);
}

}  // namespace eng
