/*
 * Holds the shop's prices, texts and pictures in two constant tables and looks them up by list row
 * or by save key. The lookups turn a row or key into an array position by subtraction, so the
 * order of the tables is part of the logic. Anything out of range gives a null row or a price of
 * 0, and callers must check for that.
 */
#include "Shop/ShopCatalog.h"

#include "Progress/GameSave.h"
#include "Progress/RoleData.h"
#include "eng/Log.h"

namespace {
// Entry n must describe row n + 1, because startItemForRow never compares the row field.
const StartItemRow kStartItems[kStartItemRowCount] = {
    {1, 200, StartItemId::BigStar, "ui_shop/bigstar.png", "下局游戏获得双倍金币", 65, 16},
    {2, 1000, StartItemId::Angel, "ui_shop/tianshi.png", "下局游戏获得一次重生效果", 62, 15},
    {3, 500, StartItemId::LowRocket, "ui_shop/rocket1.png", "下局游戏开始时获得初级冲刺效果", 65,
     16},
    {4, 800, StartItemId::HighRocket, "ui_shop/rocket2.png", "下局游戏开始时获得高级冲刺效果", 62,
     15},
};

// The order must follow both the rows 6 to 10 and the consecutive level keys, since propForRow and
// propForKey index this one table.
const PropRow kProps[kPropRowCount] = {
    {6,
     KEY_LEVEL_MAGNET,
     900,
     3,
     "磁铁",
     "ui_shop/citie.png",
     "获得吸取金币的能力，持续%d秒",
     "购买忍者服装以后可以升级5级磁铁",
     {1000, 2500, 5000, 10000, 20000}},
    {7,
     KEY_LEVEL_CAPSULE,
     920,
     2,
     "减速胶囊",
     "ui_shop/jiaonang.png",
     "使游戏速度变慢，持续%d秒",
     "购买阿拉丁服装以后可以升级5级减速胶囊",
     {500, 1250, 2500, 5000, 12000}},
    {8,
     KEY_LEVEL_CAPE,
     930,
     7,
     "披风",
     "ui_shop/pifeng.png",
     "免疫敌人攻击，持续%d秒",
     "购买rimbo服装以后可以升级5级披风",
     {1200, 4000, 8000, 15000, 25000}},
    {9,
     KEY_LEVEL_IRON_SHOES,
     940,
     5,
     "铁鞋",
     "ui_shop/tiexie.png",
     "免疫地刺伤害，持续%d秒",
     "购买南瓜服装以后可以升级5级铁鞋",
     {1200, 4000, 8000, 15000, 25000}},
    {10,
     KEY_LEVEL_GHOST,
     950,
     6,
     "变身",
     "ui_shop/bianshen.png",
     "变身成鬼魂飞行，持续%d秒",
     "购买超人服装以后可以升级5级变身",
     {2000, 5000, 9000, 17500, 30000}},
};
}  // namespace

const StartItemRow* startItemForRow(int row) {
    if (row < 1 || row > kStartItemRowCount) return nullptr;
    return &kStartItems[row - 1];
}

const PropRow* propForRow(int row) {
    if (row < 6 || row >= 6 + kPropRowCount) return nullptr;
    return &kProps[row - 6];
}

const PropRow* propForKey(int levelKey) {
    if (levelKey < KEY_LEVEL_MAGNET || levelKey > KEY_LEVEL_GHOST) return nullptr;
    return &kProps[levelKey - KEY_LEVEL_MAGNET];
}

int propLevelPrice(int levelKey, int level) {
    const PropRow* prop = propForKey(levelKey);
    if (!prop || level < 1 || level > 5) return 0;
    return prop->prices[level - 1];
}

// The range is checked before 1 is added, so a huge stored level cannot overflow. Magnet at level
// 2 asks for level 3, which is prices[2], 5000; at level 5 nothing is left to buy and the result
// is 0.
int nextLevelPrice(int levelKey, int currentLevel) {
    if (currentLevel < 0 || currentLevel >= 5) return 0;
    return propLevelPrice(levelKey, currentLevel + 1);
}

int storedPropLevel(Key levelKey) {
    const int level = save::get(levelKey);
    if (level >= 0 && level <= 5) return level;
    eng::log("prop level %d of key %d counts as 0", level, static_cast<int>(levelKey));
    return 0;
}
