#pragma once

#include <initializer_list>

#include "eng/Layer.h"

namespace eng {

class MenuItem;

// Holds menu items and hit-tests them: registered at kMenuTouchPriority, swallowing the
// touches it takes. A touch is taken when it begins on an enabled, visible item (the menu and
// every ancestor visible, the point inside every ancestor's clipping rectangle); the item is
// selected while the touch stays on it and fires when the touch is released on it.
// The menu's position defaults to (0, 0).
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);  // null items are skipped
    bool init() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    bool wouldTakeTouchAt(const Vec2& location) const override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;
    // The topmost enabled, visible item under a world point, or null.
    MenuItem* itemAt(const Vec2& location) const;

protected:
    Menu() = default;
    MenuItem* itemForTouch(const Touch* touch) const;

private:
    bool enabled_ = true;
    MenuItem* selectedItem_ = nullptr;
};

}  // namespace eng
