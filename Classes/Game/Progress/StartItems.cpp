#include "Progress/StartItems.h"

#include "Frame/GameLayerTags.h"
#include "Progress/GameSave.h"

namespace {

constexpr StartItem kItems[kStartItemCount] = {
    {StartItemId::BigStar, KEY_ITEM_BIGSTAR, KEY_USE_BIGSTAR, TAG_BIGSTAR_ICON,
     "ui_main/ui_prop_bigstar.png"},
    {StartItemId::Angel, KEY_ITEM_TIANSHI, KEY_USE_TIANSHI, TAG_TIANSHI_ICON,
     "ui_main/ui_prop_tianshi.png"},
    {StartItemId::LowRocket, KEY_ITEM_ROCKET1, KEY_USE_ROCKET1, TAG_ROCKET1_ICON,
     "ui_main/ui_prop_rocket1.png"},
    {StartItemId::HighRocket, KEY_ITEM_ROCKET2, KEY_USE_ROCKET2, TAG_ROCKET2_ICON,
     "ui_main/ui_prop_rocket2.png"},
};

const StartItem* otherRocket(const StartItem& item) {
    switch (item.id) {
        case StartItemId::LowRocket:
            return &startItems::of(StartItemId::HighRocket);
        case StartItemId::HighRocket:
            return &startItems::of(StartItemId::LowRocket);
        default:
            return nullptr;
    }
}

}  // namespace

namespace startItems {

const StartItem (&all())[kStartItemCount] {
    return kItems;
}

const StartItem& of(StartItemId id) {
    return kItems[static_cast<int>(id)];
}

const StartItem* byIconTag(int tag) {
    for (const StartItem& item : kItems)
        if (item.iconTag == tag) return &item;
    return nullptr;
}

int count(const StartItem& item) {
    return save::get(item.countKey);
}

bool isArmed(const StartItem& item) {
    return save::get(item.armedKey) == 1 && count(item) > 0;
}

const StartItem* arm(const StartItem& item) {
    save::set(item.armedKey, 1);
    // The other shoe's switch goes off even when none of it is owned: bought again later, it
    // would otherwise come back armed beside this one.
    const StartItem* other = otherRocket(item);
    if (!other || save::get(other->armedKey) != 1) return nullptr;
    disarm(*other);
    return other;
}

void keepOneRocketArmed() {
    const StartItem& low = of(StartItemId::LowRocket);
    const StartItem& high = of(StartItemId::HighRocket);
    if (save::get(low.armedKey) != 1 || save::get(high.armedKey) != 1) return;
    // The low shoes fly first when both are worn; they stay armed if any are owned.
    disarm(count(low) > 0 ? high : low);
}

void disarm(const StartItem& item) {
    save::set(item.armedKey, 0);
}

}  // namespace startItems
