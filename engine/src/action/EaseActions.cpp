/*
 * Bends the progress of an inner interval action: each update maps the linear t through a curve
 * and passes the result on, while the inner action does the visible work. Start and stop are
 * forwarded to it, and the wrapper takes over its duration. The create functions return null when
 * there is no inner action.
 */
#include "eng/EaseActions.h"

#include <cmath>
#include <numbers>

#include "eng/Log.h"

namespace eng {
namespace {

float checkedRate(float rate, const char* name) {
    // Zero, negative and NaN rates all fail this test and become 1, which is linear.
    if (rate > 0.f) return rate;
    log("%s: rate %g treated as 1", name, rate);
    return 1.f;
}

}  // namespace

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) {
        log("Ease: no action to ease");
        return false;
    }
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    auto* a = new EaseIn();
    if (!a->initWithAction(inner)) {
        delete a;
        return nullptr;
    }
    a->rate_ = checkedRate(rate, "EaseIn");
    a->autorelease();
    return a;
}

void EaseIn::update(float t) {
    // Rate 2 turns t 0.5 into 0.25, a slow start.
    inner_->update(t >= 1.f ? 1.f : std::pow(t, rate_));
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    auto* a = new EaseOut();
    if (!a->initWithAction(inner)) {
        delete a;
        return nullptr;
    }
    a->rate_ = checkedRate(rate, "EaseOut");
    a->autorelease();
    return a;
}

void EaseOut::update(float t) {
    // The inverse power gives a fast start: rate 2 turns t 0.25 into 0.5.
    inner_->update(t >= 1.f ? 1.f : std::pow(t, 1.f / rate_));
}

EaseSineOut* EaseSineOut::create(ActionInterval* inner) {
    auto* a = new EaseSineOut();
    if (!a->initWithAction(inner)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

void EaseSineOut::update(float t) {
    inner_->update(t >= 1.f ? 1.f : std::sin(t * std::numbers::pi_v<float> * 0.5f));
}

}  // namespace eng
