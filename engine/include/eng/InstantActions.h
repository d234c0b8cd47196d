/*
 * Shows, hides or flips the target, or calls back into game code, with the work done in update().
 * A null from a callback action's create() can go straight into a Sequence, which skips null
 * entries.
 */
#pragma once

#include "eng/Action.h"
#include "eng/Callbacks.h"

namespace eng {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

// The target must be a Sprite.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flip);
    void update(float t) override;

private:
    bool flip_ = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flip);
    void update(float t) override;

private:
    bool flip_ = false;
};

// Calls a callback; create() returns null without one.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(ActionCallback callback);
    template <class T>
    static CallFunc* create(T* target, void (T::*m)()) {
        // slot() captures the raw pointer and retains it only during the call, so the target must
        // still be alive when the action runs. A null target turns into an empty callback, and so
        // into a null action.
        return target ? create(slot(target, m)) : create(ActionCallback());
    }
    void update(float t) override;

private:
    ActionCallback callback_;
};

// Calls a callback with the node running the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(NodeCallback callback);
    template <class T>
    static CallFuncN* create(T* target, void (T::*m)(Node*)) {
        return target ? create(slot(target, m)) : create(NodeCallback());
    }
    void update(float t) override;

private:
    NodeCallback callback_;
};

}  // namespace eng
