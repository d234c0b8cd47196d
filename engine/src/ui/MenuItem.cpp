#include "eng/MenuItem.h"

namespace eng {

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item, its menu or its whole popup, or set another
    // callback; the item and the running callback stay alive until it returns.
    RefPtr<MenuItem> self(this);
    const MenuCallback callback = callback_;
    callback(this);
}

}  // namespace eng
