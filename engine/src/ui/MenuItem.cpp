#include "eng/MenuItem.h"

namespace eng {

void MenuItem::setCallback(Ref* target, SEL_MenuHandler selector) {
    target_ = target;
    selector_ = selector;
    plainSelector_ = nullptr;
}

void MenuItem::setPlainCallback(Ref* target, SEL_CallFunc selector) {
    target_ = target;
    selector_ = nullptr;
    plainSelector_ = selector;
}

void MenuItem::activate() {
    if (!enabled_ || !target_) return;
    // The callback may remove this item, its menu or the target's whole popup; keep both
    // alive until it returns.
    RefPtr<MenuItem> self(this);
    RefPtr<Ref> target(target_);
    if (selector_) {
        (target.get()->*selector_)(this);
    } else if (plainSelector_) {
        (target.get()->*plainSelector_)();
    }
}

}  // namespace eng
