#pragma once

#include "Progress/SaveKey.h"

// The four start items: bought in the shop, armed on the title screen for the next run. The
// save is the one record of what is armed: a start item is armed while its switch key holds 1
// and at least one piece is owned.
enum class StartItemId : int { BigStar, Angel, LowRocket, HighRocket };

struct StartItem {
    StartItemId id;
    Key countKey;         // pieces owned
    Key armedKey;         // 1 while armed
    int iconTag;          // the title screen's icon
    const char* picture;  // the title screen's icon picture
};

inline constexpr int kStartItemCount = 4;

namespace startItems {

// In the order big star, angel, low and high rocket shoes (the title screen's slot order).
const StartItem (&all())[kStartItemCount];
const StartItem& of(StartItemId id);
const StartItem* byIconTag(int tag);  // null for any other tag

int count(const StartItem& item);
bool isArmed(const StartItem& item);
// Arms `item`; the two rocket shoes are never armed together, so arming one disarms the other,
// whatever its count. Returns the item disarmed that way, or null.
const StartItem* arm(const StartItem& item);
// A save that has both rocket shoes switched on (written before they excluded each other)
// keeps one: the low shoes when any are owned, else the high ones.
void keepOneRocketArmed();
void disarm(const StartItem& item);

}  // namespace startItems
