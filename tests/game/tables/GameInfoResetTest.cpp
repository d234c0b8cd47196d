// GameInfo::reset() against every field: the per-run state goes back to its start value, the
// handles, flags and purchase counters that outlive a run are kept.
#include <gtest/gtest.h>

#include <iterator>

#include "Frame/GameInfo.h"

namespace {

template <typename T>
struct Field {
    const char* name;
    T GameInfo::*member;
    bool cleared;  // by reset(), to its start value (0, 0.0, false)
};

const Field<int> kInts[] = {
    {"sceneId", &GameInfo::sceneId, false},
    {"restartTime", &GameInfo::restartTime, false},
    {"coinCount", &GameInfo::coinCount, true},
    {"ticketCount", &GameInfo::ticketCount, true},
    {"jumpCount", &GameInfo::jumpCount, true},
    {"stompCount", &GameInfo::stompCount, true},
    {"magnetCount", &GameInfo::magnetCount, true},
    {"ironShoesCount", &GameInfo::ironShoesCount, true},
    {"capeCount", &GameInfo::capeCount, true},
    {"magnetCoinCount", &GameInfo::magnetCoinCount, true},
    {"ghostCount", &GameInfo::ghostCount, true},
    {"missileDodgeCount", &GameInfo::missileDodgeCount, true},
    {"itemsBoughtCount", &GameInfo::itemsBoughtCount, false},
    {"upgradesBoughtCount", &GameInfo::upgradesBoughtCount, false},
    {"enemySpawnCount", &GameInfo::enemySpawnCount, true},
    {"missileHitCount", &GameInfo::missileHitCount, true},
    {"runCount", &GameInfo::runCount, true},
    {"reviveCount", &GameInfo::reviveCount, true},
    {"fallCount", &GameInfo::fallCount, true},
    {"spikeSpawnCount", &GameInfo::spikeSpawnCount, true},
    {"wheelSpinCount", &GameInfo::wheelSpinCount, true},
};
const Field<float> kFloats[] = {
    {"meter", &GameInfo::meter, true},
    {"timeElapsed", &GameInfo::timeElapsed, true},
    {"secondsPlayed", &GameInfo::secondsPlayed, true},
    {"protectEndTime", &GameInfo::protectEndTime, true},
};
const Field<bool> kBools[] = {
    {"isGameStart", &GameInfo::isGameStart, false},
    {"isRestart", &GameInfo::isRestart, false},
    {"usedLowRocketShoes", &GameInfo::usedLowRocketShoes, true},
    {"usedHighRocketShoes", &GameInfo::usedHighRocketShoes, true},
};

class GameInfoReset : public ::testing::Test {
protected:
    void SetUp() override { info->restoreStartValues(); }
    void TearDown() override { info->restoreStartValues(); }
    GameInfo* info = GameInfo::instance();
};

TEST_F(GameInfoReset, ClearsThePerRunStateAndKeepsWhatOutlivesARun) {
    // Every field holds a value of its own that is not its start value.
    int next = 11;
    for (const auto& f : kInts) info->*f.member = next++;
    for (const auto& f : kFloats) info->*f.member = 0.5f + static_cast<float>(next++);
    for (const auto& f : kBools) info->*f.member = true;
    info->currentProp = PROP_GHOST;
    for (bool& owned : info->avatarBought) owned = true;
    auto* layer = reinterpret_cast<GameLayer*>(&next);
    auto* overlay = reinterpret_cast<MapUI*>(&next);
    auto* role = reinterpret_cast<RoleData*>(&next);
    info->gameLayer = layer;
    info->mapUILayer = overlay;
    info->role = role;

    info->reset();

    next = 11;
    for (const auto& f : kInts) {
        EXPECT_EQ(info->*f.member, f.cleared ? 0 : next) << f.name;
        ++next;
    }
    for (const auto& f : kFloats) {
        EXPECT_EQ(info->*f.member, f.cleared ? 0.f : 0.5f + static_cast<float>(next)) << f.name;
        ++next;
    }
    for (const auto& f : kBools) EXPECT_EQ(info->*f.member, !f.cleared) << f.name;
    EXPECT_EQ(info->currentProp, PROP_NONE);
    for (bool owned : info->avatarBought) EXPECT_TRUE(owned);
    EXPECT_EQ(info->gameLayer, layer);
    EXPECT_EQ(info->mapUILayer, overlay);
    EXPECT_EQ(info->role, role);
    info->gameLayer = nullptr;
    info->mapUILayer = nullptr;
    info->role = nullptr;
}

}  // namespace
