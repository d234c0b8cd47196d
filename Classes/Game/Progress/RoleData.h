#pragma once

#include <cstddef>
#include <string>

#include "eng/Node.h"

// Save keys 0 to 69; values are integers stored as decimal text.
enum Key : int {
    KEY_COIN = 0,
    KEY_TOTAL_METER = 1,
    KEY_TOTAL_STOMP = 2,
    KEY_TOTAL_TICKET = 3,
    KEY_TOTAL_TIME = 4,
    KEY_BEST_COIN = 5,
    KEY_BEST_METER = 6,
    KEY_BEST_STOMP = 7,
    KEY_AVATAR = 8,
    KEY_LEVEL_MAGNET = 9,
    KEY_LEVEL_CAPSULE = 10,
    KEY_LEVEL_CAPE = 11,
    KEY_LEVEL_IRON_SHOES = 12,
    KEY_LEVEL_GHOST = 13,
    KEY_PLAYER_LEVEL = 14,
    KEY_PLAYER_EXP = 15,
    KEY_MISSION_1 = 16,
    KEY_MISSION_2 = 17,
    KEY_MISSION_3 = 18,
    KEY_NEXT_MISSION = 19,
    KEY_STAT_COIN = 20,
    KEY_STAT_MAGNET_COIN = 21,
    KEY_STAT_RESERVED_22 = 22,
    KEY_STAT_ITEMS_BOUGHT = 23,
    KEY_STAT_UPGRADES_BOUGHT = 24,
    KEY_STAT_MISSILE_DODGE = 25,
    KEY_STAT_ENEMY_SPAWN = 26,
    KEY_STAT_STOMP = 27,
    KEY_STAT_TICKET = 28,
    KEY_STAT_MISSILE_HIT = 29,
    KEY_STAT_METER = 30,
    KEY_STAT_RUN = 31,
    KEY_STAT_RESERVED_32 = 32,
    KEY_STAT_REVIVE = 33,
    KEY_STAT_FALL = 34,
    KEY_STAT_RESERVED_35 = 35,
    KEY_STAT_GHOST = 36,
    KEY_STAT_SPIKE_SPAWN = 37,
    KEY_STAT_RESERVED_38 = 38,
    KEY_STAT_WHEEL_SPIN = 39,
    KEY_ITEM_BIGSTAR = 40,
    KEY_ITEM_TIANSHI = 41,
    KEY_ITEM_ROCKET1 = 42,
    KEY_ITEM_ROCKET2 = 43,
    KEY_MUSIC_OFF = 44,
    KEY_SOUND_OFF = 45,
    KEY_RESERVED_46 = 46,
    KEY_AVATAR_BOUGHT_0 = 47,
    KEY_AVATAR_BOUGHT_1 = 48,
    KEY_AVATAR_BOUGHT_2 = 49,
    KEY_AVATAR_BOUGHT_3 = 50,
    KEY_AVATAR_BOUGHT_4 = 51,
    KEY_AVATAR_BOUGHT_5 = 52,
    KEY_AVATAR_BOUGHT_6 = 53,
    KEY_AVATAR_BOUGHT_7 = 54,
    KEY_HELP_SHOWN = 55,
    KEY_USE_BIGSTAR = 56,
    KEY_USE_TIANSHI = 57,
    KEY_USE_ROCKET1 = 58,
    KEY_USE_ROCKET2 = 59,
    KEY_RESERVED_60 = 60,
    KEY_RESERVED_61 = 61,
    KEY_RESERVED_62 = 62,
    KEY_RESERVED_63 = 63,
    KEY_RESERVED_64 = 64,
    KEY_RESERVED_65 = 65,
    KEY_RESERVED_66 = 66,
    KEY_RESERVED_67 = 67,
    KEY_RESERVED_68 = 68,
    KEY_RESERVED_69 = 69,
};

inline constexpr int kSaveKeyCount = 70;

// The save store: every key lives in the engine's key-value store as entry "Kavo<n>" holding
// the Base64 of the value's decimal text; each save is flushed to disk at once.
class RoleData : public eng::Node {
public:
    static RoleData* create();
    bool init() override;

    bool isHaveSaveFile();
    void saveDataByKeyValue(int key, std::string value);
    int loadDataByKey(int key);
    std::string loadStringDataByKey(int key);

    static std::string kavoSaveData(const unsigned char* bytes, std::size_t length);
    static std::string kavoParseData(const std::string& text);
    // The `atoi` rule, clamped to the int range (a longer number would be undefined behaviour).
    static int atoiClamped(const std::string& text);
    static std::string entryName(int key);  // "Kavo" + key

protected:
    RoleData() = default;
};
