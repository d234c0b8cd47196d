// GameInfo::reset() against every field: the per-run state goes back to its start value, the
// handles, flags and purchase counters that outlive a run are kept.
#include <gtest/gtest.h>

#include <iterator>

#include "Frame/GameInfo.h"
#include "Model/RunCounters.h"

namespace {

// Fills the shared GameInfo instance and the run counters with recognisable values, calls reset()
// and checks which of them survive. Tables of member pointers, each with a flag for the expected
// outcome, drive both the filling and the checking, so the two passes must walk them in the same
// order. Because the instance outlives a test, the fixture restores its start values before and
// after each one.
template <typename T>
struct Field {
    const char* name;
    T GameInfo::*member;
    bool cleared;  // by reset(), to its start value (0, 0.0, false)
};

const Field<int> kInts[] = {
    {"sceneId", &GameInfo::sceneId, false},
    {"restartTime", &GameInfo::restartTime, false},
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
    // The numbers run on across the tables: the ints get 11 and 12, the floats 13.5 to 16.5. A
    // field that received another one's value would therefore show up.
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

    // Replays the same numbers. The counter also moves on for cleared fields, or the later
    // expectations would slip by one.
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
    // The handles point at a local of this test, so they are removed before it goes out of scope
    // and TearDown runs.
    info->gameLayer = nullptr;
    info->mapUILayer = nullptr;
    info->role = nullptr;
}

TEST_F(GameInfoReset, ClearsTheRunCountersButThePurchasesNotYetBanked) {
    // Purchases are banked at the next result screen, whichever run that ends.
    struct Kept {
        Counter counter;
        bool kept;
    };
    const Kept kKept[] = {
        {Counter::Coin, false},
        {Counter::MagnetCoin, false},
        {Counter::ItemsBought, true},
        {Counter::UpgradesBought, true},
        {Counter::MissileDodge, false},
        {Counter::EnemySpawn, false},
        {Counter::Stomp, false},
        {Counter::Ticket, false},
        {Counter::MissileHit, false},
        {Counter::Run, false},
        {Counter::Revive, false},
        {Counter::Fall, false},
        {Counter::Ghost, false},
        {Counter::SpikeSpawn, false},
        {Counter::WheelSpin, false},
        {Counter::Jump, false},
        {Counter::Magnet, false},
        {Counter::IronShoes, false},
        {Counter::Cape, false},
        {Counter::LowRocketShoes, false},
        {Counter::HighRocketShoes, false},
    };
    int next = 11;
    // The 21 counters get 11 to 31 in table order; the two that are kept must still read 13 and 14
    // after reset().
    for (const Kept& k : kKept) runCounters()[k.counter] = next++;

    info->reset();

    next = 11;
    for (const Kept& k : kKept) {
        EXPECT_EQ(runCounters()[k.counter], k.kept ? next : 0) << counterInfo(k.counter).name;
        ++next;
    }
    // Unlike reset(), this clears the two purchase counters as well.
    info->restoreStartValues();
    for (const Kept& k : kKept)
        EXPECT_EQ(runCounters()[k.counter], 0) << counterInfo(k.counter).name;
}

}  // namespace
