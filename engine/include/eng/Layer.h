#pragma once

#include "eng/KeypadDispatcher.h"
#include "eng/Node.h"
#include "eng/Touch.h"

namespace eng {

// A full-screen node that can receive touches and the hardware keys. Registration happens
// while the layer is running (onEnter / onExit) and the flags are enabled.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Default registration: targeted, priority 0, swallowing.
    virtual void registerWithTouchDispatcher();

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    bool onTouchBegan(Touch*) override { return false; }

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool touchRegistered_ = false;
    bool keypadRegistered_ = false;
};

}  // namespace eng
