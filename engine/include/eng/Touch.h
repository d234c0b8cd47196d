#pragma once

#include "eng/Geometry.h"

namespace eng {

class Node;

// One finger (or the mouse). Locations are in design pixels, origin bottom-left.
class Touch {
public:
    Touch(int id, const Vec2& location)
        : id_(id), start_(location), previous_(location), location_(location) {}

    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

// Receiver of targeted touches. onTouchBegan returns whether the receiver takes the touch;
// moved, ended and cancelled reach only receivers that took it.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool onTouchBegan(Touch* touch) = 0;
    // Whether a touch beginning at `location` would be taken, asked without touching anything
    // (keyboard focus asks it of every receiver in front of a button). A receiver that cannot
    // tell says yes: it is then assumed to cover the whole screen.
    virtual bool wouldTakeTouchAt(const Vec2& /*location*/) const { return true; }
    // Whether pressing `target`, a focus target this receiver hit-tests itself, would do
    // something now (a receiver that takes every touch may ignore some while a popup is open).
    // Keyboard focus skips the targets refused.
    virtual bool acceptsFocusOn(const Node* /*target*/) const { return true; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

}  // namespace eng
