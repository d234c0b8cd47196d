/*
 * Actions that change a node over time, and actions that combine others. The simple ones capture
 * the target's state in startWithTarget() and compute each value from that start and the progress
 * t, so rounding errors do not add up over the frames. Sequence, Spawn and RepeatForever drive
 * their children through the same start, update or step, and stop calls. A child may run code that
 * ends or restarts its parent, so these three save runs_ and ask stillRunning() before they go on
 * with a run.
 */
#include "eng/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "eng/Animation.h"
#include "eng/Log.h"
#include "eng/Node.h"
#include "eng/Sprite.h"

namespace eng {

// ---- MoveTo / MoveBy ---------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->initWithDuration(duration);
    a->end_ = position;
    a->autorelease();
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    // The end is set as given, because start plus difference can miss it by a rounding error.
    target_->setPosition(t >= 1.f ? end_ : start_ + (end_ - start_) * t);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    a->autorelease();
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Based on the start, not on the current position, so moves made by others in between are
    // overwritten. From x 10 with a delta of 20, t 0.5 gives 20.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

// ---- RotateBy ----------------------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* a = new RotateBy();
    a->initWithDuration(duration);
    a->delta_ = deltaAngle;
    a->autorelease();
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not wrapped here: a start of 350 with a delta of 20 ends by setting 370.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// ---- ScaleTo / ScaleBy -------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->initWithDuration(duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    a->autorelease();
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t >= 1.f) {
        target_->setScaleX(endX_);
        target_->setScaleY(endY_);
        return;
    }
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    auto* a = new ScaleBy();
    a->initWithDuration(duration);
    a->factor_ = factor;
    a->autorelease();
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (!target_) return;
    // The multiplier runs linearly from 1 to factor_: factor 3 at t 0.5 gives 2, so a start of 0.5
    // by 1 becomes 1 by 2 and keeps its proportions.
    const float f = 1.f + (factor_ - 1.f) * t;
    target_->setScaleX(startX_ * f);
    target_->setScaleY(startY_ * f);
}

// ---- Blink -------------------------------------------------------------------------------

Blink* Blink::create(float duration, unsigned times) {
    auto* a = new Blink();
    a->initWithDuration(duration);
    // update() divides by times_, so it must not be 0.
    if (times == 0) {
        log("Blink: 0 blinks treated as 1");
        times = 1;
    }
    a->times_ = times;
    a->autorelease();
    return a;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Kept so that both the end of the blink and an early stop() can put the node back as it was.
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1.f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each of the `times` cycles is half hidden, half shown.
    const float slice = 1.f / static_cast<float>(times_);
    // With 2 blinks a slice is 0.5: t 0.6 leaves about 0.1, below half a slice, so the node is
    // hidden; t 0.8 leaves 0.3 and it is shown.
    const float m = std::fmod(t, slice);
    target_->setVisible(m >= slice * 0.5f);
}

void Blink::stop() {
    // The restore needs target_, so it comes before the base class's stop.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

// ---- DelayTime ---------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    // Carries only a duration; in a Sequence that is enough to push back the start of the next
    // child.
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    a->autorelease();
    return a;
}

// ---- Animate -----------------------------------------------------------------------------

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate: no animation");
        return nullptr;
    }
    auto* a = new Animate();
    a->initWithDuration(animation->getDuration());
    a->animation_ = animation;
    a->autorelease();
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update of every run sets its frame, even if the last run
    // ended on the same one.
    lastFrame_ = -1;
    // Only logged: the action still takes its time, and update() leaves such a target alone.
    if (!dynamic_cast<Sprite*>(target)) log("Animate: the target is not a sprite");
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    const int count = static_cast<int>(frames.size());
    // With 4 frames, t 0.6 gives 2.4 and so frame 2; t 1 gives 4, which is brought back to 3, the
    // last index.
    const int frame = std::min(count - 1, static_cast<int>(t * static_cast<float>(count)));
    if (frame == lastFrame_) return;
    lastFrame_ = frame;
    sprite->setDisplayFrame(frames[static_cast<std::size_t>(frame)].get());
}

// ---- Sequence ----------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    float total = 0.f;
    for (FiniteTimeAction* a : actions) {
        // Null entries are left out of both lists, so actions_ and ends_ share their indices.
        if (!a) continue;
        s->actions_.emplace_back(a);
        total += a->getDuration();
        // The running total is the time at which this child ends: durations 1, 0 and 2 give ends
        // 1, 1 and 3.
        s->ends_.push_back(total);
    }
    s->initWithDuration(total);
    s->autorelease();
    return s;
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = -1;  // the first child starts on the first update
}

void Sequence::update(float t) {
    if (!target_ || actions_.empty()) return;
    const unsigned run = runs_;
    // A t above 1 counts as the full duration, so time does not run past it.
    const double time =
        t >= 1.f ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
    if (current_ < 0) {
        // Set before the child starts, so that a stop() made during that start also reaches the
        // child.
        current_ = 0;
        actions_[0]->startWithTarget(target_);
        if (!stillRunning(run)) return;
    }
    // Finish every child whose end has been reached, starting the next one, so that the time
    // left over by one child flows into the next within the same step.
    while (current_ < static_cast<int>(actions_.size())) {
        const auto i = static_cast<std::size_t>(current_);
        FiniteTimeAction* child = actions_[i].get();
        const double start = i == 0 ? 0.0 : ends_[i - 1];
        const double end = ends_[i];
        // With ends 1 and 3, time 2 gives the second child (2 - 1) / (3 - 1) = 0.5. While time
        // moves forward, a zero-length child does not get in here, so the divisor stays above
        // zero.
        if (time < end) {
            child->update(static_cast<float>((time - start) / (end - start)));
            return;
        }
        // Even a child whose whole span falls within one step is started, updated at 1 and
        // stopped, so its end value or instant effect is not lost.
        child->update(1.f);
        if (!stillRunning(run)) return;
        child->stop();
        // After the last child this equals the size, so further updates do nothing and stop()
        // finds no child to stop.
        ++current_;
        if (current_ < static_cast<int>(actions_.size())) {
            actions_[static_cast<std::size_t>(current_)]->startWithTarget(target_);
            if (!stillRunning(run)) return;
        }
    }
}

void Sequence::stop() {
    // Only the child in progress needs stopping: update() has stopped the earlier ones, and the
    // later ones have not started.
    if (current_ >= 0 && current_ < static_cast<int>(actions_.size()))
        actions_[static_cast<std::size_t>(current_)]->stop();
    current_ = -1;
    ActionInterval::stop();
}

// ---- Spawn -------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    float longest = 0.f;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->actions_.emplace_back(a);
        // The children run side by side, so the longest sets the length: 1, 3 and 2 give 3.
        longest = std::max(longest, a->getDuration());
    }
    // Sized after null entries are dropped, so that each flag has the index of its child.
    s->finished_.assign(s->actions_.size(), false);
    s->initWithDuration(longest);
    s->autorelease();
    return s;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = runs_;
    // Flags left from an earlier run would make update() skip the children.
    std::fill(finished_.begin(), finished_.end(), false);
    for (auto& a : actions_) {
        a->startWithTarget(target);
        if (!stillRunning(run)) return;
    }
}

void Spawn::update(float t) {
    if (!target_) return;
    const unsigned run = runs_;
    const double time =
        t >= 1.f ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* child = actions_[i].get();
        const double d = child->getDuration();
        // A zero-length child finishes on its first update, which also keeps time / d from
        // dividing by zero.
        const bool last = d <= 0.0 || time >= d;
        child->update(last ? 1.f : static_cast<float>(time / d));
        if (!stillRunning(run)) return;
        if (last) {
            // Marked before the child's stop(), so that a stop of the whole spawn from inside it
            // does not stop the child twice.
            finished_[i] = true;
            child->stop();
        }
    }
}

void Spawn::stop() {
    // Finished children were already stopped by update().
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

// ---- RepeatForever -----------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* inner) {
    if (!inner) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    auto* r = new RepeatForever();
    r->inner_ = inner;
    r->autorelease();
    return r;
}

void RepeatForever::startWithTarget(Node* target) {
    // The base is Action, not ActionInterval: there is no overall progress, and step() hands dt
    // straight to the inner action.
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    const unsigned run = runs_;
    inner_->step(dt);
    // Restart with the time the inner action ran past its end. A zero-length inner action
    // restarts once per frame.
    while (stillRunning(run) && inner_->isDone()) {
        // Carrying the excess over keeps the rounds from drifting. With a duration of 1 and 2.5
        // elapsed, 1.5 goes into the next round, which ends too and passes on 0.5.
        const double over = inner_->getElapsed() - static_cast<double>(inner_->getDuration());
        inner_->stop();
        inner_->startWithTarget(target_);
        // Without the duration test, a zero-length action with time left over would loop forever.
        // The negated comparisons also leave the loop on NaN.
        if (!(over > 0.0) || !(inner_->getDuration() > 0.f)) break;
        inner_->step(static_cast<float>(over));
    }
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

}  // namespace eng
