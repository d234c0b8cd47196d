/*
 * Reshapes the timing of a wrapped interval action: the subclasses differ only in the curve their
 * update() applies, while the base holds the inner action and handles start and stop.
 */
#pragma once

#include "eng/Action.h"

namespace eng {

// Wraps an interval action and reshapes its progress curve.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    bool initWithAction(ActionInterval* inner);
    RefPtr<ActionInterval> inner_;
};

// progress t^rate
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* inner, float rate);
    void update(float t) override;

private:
    // With rate 2, t = 0.5 becomes 0.25: a slow start.
    float rate_ = 1.f;
};

// progress t^(1/rate)
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    void update(float t) override;

private:
    // With rate 2, t = 0.5 becomes about 0.71: a fast start.
    float rate_ = 1.f;
};

// progress sin(t·π/2)
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* inner);
    void update(float t) override;
};

}  // namespace eng
