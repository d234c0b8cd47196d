/*
 * Runs an action from start to end: startWithTarget() rewinds it, step() hands update() a progress
 * that ends at 1, and isDone() then turns true.
 */
#include "eng/Action.h"

#include "eng/Log.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    ++runs_;
}

void Action::stop() {
    target_ = nullptr;
}

bool Action::isDone() const {
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    const double d = duration_;
    // The step that reaches the duration lands exactly on 1.
    const bool last = d <= 0.0 || elapsed_ >= d;
    // A zero duration goes to 1 without dividing; 0.5 elapsed of 2 gives 0.25.
    update(last ? 1.f : static_cast<float>(elapsed_ / d));
    if (last) done_ = true;
}

bool ActionInterval::isDone() const {
    return done_;
}

bool ActionInterval::initWithDuration(float d) {
    // Negated so that NaN, which fails the comparison, becomes 0 like a negative value.
    if (!(d >= 0.f)) {
        log("Action: duration %g treated as 0", d);
        d = 0.f;
    }
    duration_ = d;
    return true;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before update(), so a restart from inside it leaves done_ false.
    done_ = true;
    update(1.f);
}

}  // namespace eng
