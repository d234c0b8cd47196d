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

// Calls a member callback `void T::m()` on a target.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    template <class T>
    static CallFunc* create(T* target, void (T::*m)()) {
        return create(static_cast<Ref*>(target), toCallFuncSelector(m));
    }
    void update(float t) override;

private:
    Ref* callTarget_ = nullptr;
    SEL_CallFunc selector_ = nullptr;
};

// Calls `void T::m(Node* actionTarget)`.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    template <class T>
    static CallFuncN* create(T* target, void (T::*m)(Node*)) {
        return create(static_cast<Ref*>(target), toCallFuncNSelector(m));
    }
    void update(float t) override;

private:
    Ref* callTarget_ = nullptr;
    SEL_CallFuncN selector_ = nullptr;
};

}  // namespace eng
