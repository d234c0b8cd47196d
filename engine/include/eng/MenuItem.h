#pragma once

#include "eng/Callbacks.h"
#include "eng/Node.h"

namespace eng {

// A button inside a Menu. activate() calls the callback with the item as sender.
class MenuItem : public Node {
public:
    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    template <class T>
    void setCallback(T* target, void (T::*m)(Ref*)) {
        setCallback(slot(target, m));
    }
    template <class T>
    void setCallback(T* target, void (T::*m)()) {
        auto call = slot(target, m);
        setCallback([call](Ref*) { call(); });
    }

    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item's area in its parent's (the menu's) space.
    Rect rect() const { return boundingBox(); }

protected:
    MenuItem() = default;

private:
    MenuCallback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace eng
