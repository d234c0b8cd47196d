#pragma once

#include "Progress/SaveKey.h"
#include "Progress/StartItems.h"

// The item shop's rows as data: the four start items and the five prop upgrades.

struct StartItemRow {
    int row;
    int price;
    StartItemId item;
    const char* icon;
    const char* description;
    float priceX0;  // where the fixed price starts on the buy button
    float priceStep;
};

struct PropRow {
    int row;
    Key levelKey;
    int boxTagBase;
    int costumeIndex;  // the costume that the fifth level needs (avatarBought index)
    const char* name;
    const char* icon;
    const char* descriptionFormat;  // takes the duration in seconds
    const char* notice;             // shown when the costume is missing
    int prices[5];                  // reaching levels 1 to 5
};

inline constexpr int kStartItemRowCount = 4;
inline constexpr int kPropRowCount = 5;
inline constexpr int kButtonTagBase = 500;

const StartItemRow* startItemForRow(int row);  // rows 1..4, else null
const PropRow* propForRow(int row);            // rows 6..10, else null
const PropRow* propForKey(int levelKey);       // keys 9..13, else null

// Price of reaching `level` of the prop with `levelKey`; 0 for any other level or key.
int propLevelPrice(int levelKey, int level);
// Price of the level after `currentLevel` (any stored value, however corrupt).
int nextLevelPrice(int levelKey, int currentLevel);
// The level stored under `levelKey`; one outside 0 to 5 (a damaged save) is level 0, as the
// prop's duration takes it, so that the bar, the price and the upgrade agree with it.
int storedPropLevel(Key levelKey);
