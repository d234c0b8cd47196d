// The result screen's banking table (which run value each armed lifetime counter receives),
// the values it stores after judging the missions, its buttons, the back key and its music.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Frame/GameLayer.h"
#include "Frame/GameScene.h"
#include "Model/RunCounters.h"
#include "Resource/MusicManager.h"
#include "ResultFixture.h"
#include "eng/KeypadDispatcher.h"
#include "eng/Scene.h"

namespace {

struct BankRow {
    int key;
    Counter value;  // Counter::Distance: the whole metres of `meter`
    int mission;    // the mission on this counter with the highest target: arms it
    int runValue;   // below what is left of that target
};

const BankRow kBanking[] = {
    {KEY_STAT_COIN, Counter::Coin, 42, 7},
    {KEY_STAT_MAGNET_COIN, Counter::MagnetCoin, 43, 11},
    {KEY_STAT_ITEMS_BOUGHT, Counter::ItemsBought, 45, 4},
    {KEY_STAT_MISSILE_DODGE, Counter::MissileDodge, 46, 13},
    {KEY_STAT_ENEMY_SPAWN, Counter::EnemySpawn, 9, 17},
    {KEY_STAT_STOMP, Counter::Stomp, 51, 19},
    {KEY_STAT_TICKET, Counter::Ticket, 49, 6},
    {KEY_STAT_MISSILE_HIT, Counter::MissileHit, 32, 1},
    {KEY_STAT_METER, Counter::Distance, 41, 23},
    {KEY_STAT_RUN, Counter::Run, 44, 9},  // 8 before the screen counts this run
    {KEY_STAT_REVIVE, Counter::Revive, 55, 2},
    {KEY_STAT_FALL, Counter::Fall, 53, 3},
    {KEY_STAT_GHOST, Counter::Ghost, 21, 4},
    {KEY_STAT_SPIKE_SPAWN, Counter::SpikeSpawn, 47, 29},
    {KEY_STAT_WHEEL_SPIN, Counter::WheelSpin, 50, 5},
};
// Key 24's only mission asks for one upgrade, so banking it completes the mission at once.
constexpr int kUpgradesMission = 7;

class ResultScreen : public ResultFixture {
protected:
    // The run's values: the armed rows' own, and on every other counter a decoy no armed row
    // may receive.
    void setRun(const std::vector<const BankRow*>& armed) {
        info()->reset();
        int decoy = 100;
        for (const BankRow& row : kBanking) {
            bool isArmed = false;
            for (const BankRow* a : armed) isArmed = isArmed || a == &row;
            const int v = isArmed ? row.runValue : decoy++;
            if (row.value != Counter::Distance)
                runCounters()[row.value] = v - (row.key == KEY_STAT_RUN ? 1 : 0);
            else
                info()->meter = static_cast<float>(v) + 0.7f;
        }
        runCounters()[Counter::UpgradesBought] = decoy++;
    }
};

TEST_F(ResultScreen, BanksEachArmedCounterWithItsOwnRunValueAndNoOther) {
    // Three counters armed per run, through the missions in the three slots.
    for (std::size_t first = 0; first < std::size(kBanking); first += 3) {
        std::vector<const BankRow*> armed;
        for (std::size_t i = first; i < std::min(first + 3, std::size(kBanking)); ++i)
            armed.push_back(&kBanking[i]);
        for (int k = KEY_STAT_COIN; k <= KEY_STAT_WHEEL_SPIN; ++k) setKey(k, 0);
        slots(armed[0]->mission, armed.size() > 1 ? armed[1]->mission : 48,
              armed.size() > 2 ? armed[2]->mission : 54);
        setRun(armed);
        ASSERT_NE(finishRun(), nullptr);
        for (int k = KEY_STAT_COIN; k <= KEY_STAT_WHEEL_SPIN; ++k) {
            int expected = 0;
            for (const BankRow* row : armed)
                if (row->key == k) expected = row->runValue;
            EXPECT_EQ(key(k), expected) << "key " << k << " after arming key " << armed[0]->key;
        }
    }

    // Key 24 receives the upgrades bought: its mission completes (and resets it).
    for (int upgrades : {0, 1}) {
        for (int k = KEY_STAT_COIN; k <= KEY_STAT_WHEEL_SPIN; ++k) setKey(k, 0);
        slots(kUpgradesMission, 48, 54);
        setRun({});
        runCounters()[Counter::UpgradesBought] = upgrades;
        runCounters()[Counter::ItemsBought] =
            1 - upgrades;  // a wrong row would complete it the other way
        ASSERT_NE(finishRun(), nullptr);
        EXPECT_EQ(key(KEY_MISSION_1) != kUpgradesMission, upgrades == 1) << upgrades;
    }
}

TEST_F(ResultScreen, StoresTotalsAndRecordsAfterTheMissionsPaidTheirRewards) {
    // Mission 1 completes and lifts the player from level 1 to 2 (300 experience, 1000 coins).
    slots(1, 48, 54);
    setKey(KEY_STAT_COIN, 99);
    setKey(KEY_PLAYER_EXP, 299);
    setKey(KEY_PLAYER_LEVEL, 1);
    setKey(KEY_COIN, 40);
    setKey(KEY_TOTAL_METER, 1000);
    setKey(KEY_TOTAL_TICKET, 3);
    setKey(KEY_TOTAL_STOMP, 5);
    setKey(KEY_TOTAL_TIME, 60);
    setKey(KEY_BEST_METER, 70);
    setKey(KEY_BEST_COIN, 9);
    setKey(KEY_BEST_STOMP, 2);
    info()->reset();
    runCounters()[Counter::Coin] = 12;
    info()->meter = 71.9f;
    runCounters()[Counter::Ticket] = 2;
    runCounters()[Counter::Stomp] = 2;
    info()->secondsPlayed = 10.8f;
    ASSERT_NE(finishRun(), nullptr);

    EXPECT_EQ(key(KEY_PLAYER_LEVEL), 2);
    EXPECT_EQ(key(KEY_COIN), 40 + 1000 + 12);  // the level reward is not lost to the bank
    EXPECT_EQ(key(KEY_TOTAL_METER), 1071);
    EXPECT_EQ(key(KEY_TOTAL_TICKET), 5);
    EXPECT_EQ(key(KEY_TOTAL_STOMP), 7);
    EXPECT_EQ(key(KEY_TOTAL_TIME), 70);  // 70.8 s, the fraction dropped
    EXPECT_EQ(key(KEY_BEST_METER), 71);
    EXPECT_EQ(key(KEY_BEST_COIN), 12);
    EXPECT_EQ(key(KEY_BEST_STOMP), 2);  // equalled, not beaten
}

TEST_F(ResultScreen, PlaysTheVictoryMusicOnlyWithMusicOn) {
    const std::string victory = "music/music_victory.mp3";
    for (bool musicOn : {true, false}) {
        setKey(KEY_MUSIC_OFF, musicOn ? 0 : 1);
        MusicManager::instance()->reloadSwitches();
        audio().clearCalls();
        ASSERT_NE(finishRun(), nullptr);
        bool played = false;
        for (const eng::NullAudio::Call& call : audio().calls())
            if (call.op == "playMusic" && call.flag && call.path.size() >= victory.size() &&
                call.path.compare(call.path.size() - victory.size(), victory.size(), victory) == 0)
                played = true;
        EXPECT_EQ(played, musicOn);
    }
}

class ResultButtons : public ResultFixture {
protected:
    // The result scene running in the director, as after a run.
    ResultLayer* showResult() {
        eng::Scene* scene = ResultLayer::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        eng::Director::instance().runWithScene(scene);
        frames(1);
        return dynamic_cast<ResultLayer*>(scene->getChildren().front());
    }
    eng::Scene* running() { return eng::Director::instance().getRunningScene(); }
};

TEST_F(ResultButtons, HomeResetsTheRunAndOpensTheTitleScreenOnce) {
    ResultLayer* screen = showResult();
    ASSERT_NE(screen, nullptr);
    screen->retain();
    runCounters()[Counter::Coin] = 77;
    info()->meter = 5.f;
    screen->button_home();
    frames(1);
    ASSERT_NE(dynamic_cast<GameScene*>(running()), nullptr);
    GameLayer* title = layer();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(info()->getIsGameStart());
    EXPECT_EQ(runCounters()[Counter::Coin], 0);
    EXPECT_EQ(info()->meter, 0.f);
    EXPECT_FALSE(screen->buttonsArmed);

    runCounters()[Counter::Coin] = 5;
    screen->button_home();  // a second press does nothing
    frames(1);
    EXPECT_EQ(layer(), title);
    EXPECT_EQ(runCounters()[Counter::Coin], 5);
    screen->release();
}

TEST_F(ResultButtons, ShopOpensTheItemShopOverTheTitleScreen) {
    ResultLayer* screen = showResult();
    ASSERT_NE(screen, nullptr);
    screen->button_shop();
    frames(20);
    ASSERT_NE(dynamic_cast<GameScene*>(running()), nullptr);
    ASSERT_NE(layer(), nullptr);
    EXPECT_NE(layer()->getChildByTag(TAG_SHOP_LAYER), nullptr);
    EXPECT_FALSE(info()->getIsGameStart());
}

TEST_F(ResultButtons, TheBackKeyEndsTheGame) {
    ASSERT_NE(showResult(), nullptr);
    EXPECT_FALSE(eng::Director::instance().hasEnded());
    eng::Director::instance().getKeypadDispatcher().dispatchBack();
    EXPECT_TRUE(eng::Director::instance().hasEnded());
}

}  // namespace
