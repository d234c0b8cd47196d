#pragma once

#include "eng/Callbacks.h"
#include "eng/Node.h"

namespace eng {

// A button inside a Menu. activate() calls the callback with the item as sender.
class MenuItem : public Node {
public:
    void setCallback(Ref* target, SEL_MenuHandler selector);
    template <class T>
    void setCallback(T* target, void (T::*m)(Ref*)) {
        setCallback(static_cast<Ref*>(target), toMenuSelector(m));
    }
    template <class T>
    void setCallback(T* target, void (T::*m)()) {
        setPlainCallback(static_cast<Ref*>(target), toCallFuncSelector(m));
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
    void setPlainCallback(Ref* target, SEL_CallFunc selector);

private:
    Ref* target_ = nullptr;
    SEL_MenuHandler selector_ = nullptr;
    SEL_CallFunc plainSelector_ = nullptr;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace eng
