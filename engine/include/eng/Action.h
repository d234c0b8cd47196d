#pragma once

#include "eng/Ref.h"

namespace eng {

class Node;

// Timing rule for every action: an action run during frame N takes its first step in the
// action manager's update of frame N + 1, which adds that frame's dt. After k steps of dt an
// interval action of duration d has progress min(1, k·dt / d) (accumulated in double
// precision); the step that reaches or passes d calls update(1) exactly, so the last step
// always lands on the end value, and the action is then done. A zero-duration action
// completes on its first step.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    // t is the progress in [0, 1].
    virtual void update(float t) = 0;
    virtual bool isDone() const;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    // True while the run that began as `run` is still going: a child's callback may stop
    // or restart its parent action in the middle of the parent's step.
    bool stillRunning(unsigned run) const { return target_ && runs_ == run; }
    Node* target_ = nullptr;
    unsigned runs_ = 0;  // startWithTarget() calls so far

private:
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0.f;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    bool initWithDuration(float d);
    double elapsed_ = 0.0;
    bool done_ = false;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

}  // namespace eng
