/*
 * Checks how missions are chosen for the three slots, judged and paid, and how levels follow
 * experience. Tests that need slots store numbers through slots(), which also runs the selection
 * that fills slotElement and arms counters; the judging tests then call judgeFirst(). Judging is
 * more than a query: a completion stores new experience, can raise the level and pay coins, and
 * can reset a lifetime counter. State passes between calls through the stored keys, the run's info
 * and counters, and the one GameMission instance, so values must be in place before the call that
 * reads them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "GameTestFixture.h"
#include "Model/RunCounters.h"
#include "Progress/GameMission.h"
#include "TestPack.h"
#include "eng/UserDefault.h"

namespace {

class MissionTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        pack = std::make_unique<TestPack>();
        pack->missions();
        // The mission object comes from a static instance(), so armed flags could carry over from
        // one test to the next. They are cleared here and again in TearDown().
        mission()->clearArming();
    }
    void TearDown() override {
        mission()->clearArming();
        // The pack was made after the base set-up, so it is dropped before the base tear-down, in
        // reverse order.
        pack.reset();
        GameTestFixture::TearDown();
    }
    GameMission* mission() { return GameMission::instance(); }
    // Stores the numbers first because the selection reads them from the keys. The selection may
    // write other numbers back, so the keys need not hold a, b and c afterwards.
    void slots(int a, int b, int c) {
        setKey(KEY_MISSION_1, a);
        setKey(KEY_MISSION_2, b);
        setKey(KEY_MISSION_3, c);
        mission()->selectThreeMission();
    }
    // Judges slot 1 and returns its status text.
    bool judgeFirst(std::string& status) {
        // Starts empty so that a judgement that writes no text reads back as "". The longest
        // status expected here, "(1101/1000-1100)", takes 16 characters plus the terminator.
        char buffer[20] = "";
        const bool done = mission()->missionIsCompleted(mission()->slotElement[0], buffer);
        status = buffer;
        return done;
    }
    std::unique_ptr<TestPack> pack;
};

TEST_F(MissionTest, SelectionFillsEmptySlotsAndWritesTheNextNumber) {
    struct Case {
        int in[3];
        int out[3];
        int next;
        int judgedAs[3];  // the mission elements found
    };
    // The next number is one past the highest slot, wherever that slot stands: 7, 12, 9 gives 13.
    // An empty first slot restarts all three, so 5 and 6 give way to 2 and 3. The 80 stays stored
    // as 80 and counts as the highest, giving 81, although the element found for it is mission 1.
    const Case cases[] = {
        {{0, 5, 6}, {1, 2, 3}, 4, {1, 2, 3}},
        {{7, 12, 9}, {7, 12, 9}, 13, {7, 12, 9}},
        {{80, 2, 3}, {80, 2, 3}, 81, {1, 2, 3}},  // from 75 up a slot is mission 1
        {{123, 2, 3}, {1, 2, 3}, 4, {1, 2, 3}},   // no mission number: an empty slot
    };
    for (const Case& c : cases) {
        slots(c.in[0], c.in[1], c.in[2]);
        const int keys[3] = {KEY_MISSION_1, KEY_MISSION_2, KEY_MISSION_3};
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(key(keys[s]), c.out[s]) << c.in[0] << " slot " << s;
            EXPECT_EQ(mission()->getMissionID(mission()->slotElement[s]), c.judgedAs[s]);
        }
        EXPECT_EQ(key(KEY_NEXT_MISSION), c.next) << c.in[0];
    }
    EXPECT_EQ(mission()->getMissionDescription(mission()->slotElement[1]),
              std::string("Mission 2"));
    EXPECT_EQ(mission()->getMissionGrade(mission()->slotElement[1]), 3);
    EXPECT_EQ(mission()->getMissionExp(mission()->slotElement[1]), 20);
}

TEST_F(MissionTest, SelectionArmsOnlyLifetimeCounters) {
    slots(1, 4, 13);  // key 20, a per-run mission, key 30
    // counterArmed is indexed by the stored key minus 20, so key 20 is entry 0 and key 30 is entry
    // 10. Mission 4 is judged from the run alone and arms nothing.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(mission()->counterArmed[i], i == 0 || i == 10) << "key " << 20 + i;
    mission()->clearArming();
    for (bool armed : mission()->counterArmed) EXPECT_FALSE(armed);
}

TEST_F(MissionTest, PerRunMissionsJudgeTheRunsCounters) {
    struct Case {
        int number;
        std::function<void(GameInfo&)> run;
        bool done;
        const char* status;
    };
    // Distances lose their fraction before they are compared: 1100.9 counts as 1100 and is still
    // inside 1000-1100, while 1101 is outside. Mission 62 at 700 m without the shoes fails with an
    // empty status, so an empty text does not by itself mean success.
    const Case cases[] = {
        {39, [](GameInfo& g) { g.meter = 1100.9f; }, true, ""},
        {39, [](GameInfo& g) { g.meter = 1101.f; }, false, "(1101/1000-1100)"},
        {56, [](GameInfo& g) { g.meter = 1899.f; }, false, "(1899/1900-2000)"},
        {62, [](GameInfo& g) { g.meter = 700.f; }, false, ""},  // no low rocket shoes
        {62, [](GameInfo& g) { g.meter = 500.f; }, false, "(500/600)"},
        {62,
         [](GameInfo& g) {
             g.meter = 700.f;
             runCounters()[Counter::LowRocketShoes] = 1;
         },
         true, ""},
        {73,
         [](GameInfo& g) {
             g.meter = 1300.f;
             runCounters()[Counter::LowRocketShoes] = 1;
         },
         false, ""},
        {73,
         [](GameInfo& g) {
             g.meter = 1200.f;
             runCounters()[Counter::HighRocketShoes] = 1;
         },
         true, ""},
        {52, [](GameInfo&) { runCounters()[Counter::Coin] = 299; }, false, "(299/300)"},
        {4, [](GameInfo&) { runCounters()[Counter::Ghost] = 3; }, true, ""},
        {5, [](GameInfo&) { runCounters()[Counter::Ticket] = 2; }, false, "(2/3)"},
        {48, [](GameInfo&) { runCounters()[Counter::Jump] = 120; }, true, ""},
        {11, [](GameInfo&) { runCounters()[Counter::MissileDodge] = 4; }, false, "(4/5)"},
    };
    for (const Case& c : cases) {
        // The reset must come before the row sets its own values, or it would wipe the distance
        // just given.
        info()->reset();
        c.run(*info());
        // 290 is 10 short of level 2, so even the smallest completion in the table, mission 4 with
        // 40 experience, crosses the limit at 330.
        setKey(KEY_PLAYER_EXP, 290);
        setKey(KEY_PLAYER_LEVEL, 1);
        slots(c.number, 2, 3);
        std::string status;
        EXPECT_EQ(judgeFirst(status), c.done) << c.number;
        EXPECT_EQ(status, c.status) << c.number;
        // A per-run completion pays experience, and the level follows it at once.
        const int experience = c.done ? 290 + 10 * c.number : 290;
        EXPECT_EQ(key(KEY_PLAYER_EXP), experience) << c.number;
        EXPECT_EQ(key(KEY_PLAYER_LEVEL), GameMission::levelForExperience(experience)) << c.number;
        // The expected level above comes from levelForExperience() itself. This fixed floor still
        // fails if both sides wrongly stay at level 1.
        EXPECT_GE(key(KEY_PLAYER_LEVEL), c.done ? 2 : 1) << c.number;
    }
}

TEST_F(MissionTest, LifetimeCompletionResetsItsCounterUnlessAnotherSlotSharesIt) {
    struct Case {
        int slots[3];
        int counterKey;
        int value;
        int after;
    };
    // Missions 1 and 14 share the coin counter, so completing 1 leaves 110 in place for 14; beside
    // 4 and 5 it drops to 0. The same holds for the distance counter, which 13 shares with 41 but
    // not with 42.
    const Case cases[] = {
        {{1, 4, 5}, KEY_STAT_COIN, 110, 0},          {{1, 14, 5}, KEY_STAT_COIN, 110, 110},
        {{13, 41, 5}, KEY_STAT_METER, 5000, 5000},   {{13, 42, 5}, KEY_STAT_METER, 5000, 0},
        {{9, 4, 5}, KEY_STAT_ENEMY_SPAWN, 60, 60},  // never reset
        {{7, 4, 5}, KEY_STAT_UPGRADES_BOUGHT, 1, 0}, {{21, 4, 5}, KEY_STAT_GHOST, 5, 0},
    };
    for (const Case& c : cases) {
        setKey(c.counterKey, c.value);
        slots(c.slots[0], c.slots[1], c.slots[2]);
        std::string status;
        EXPECT_TRUE(judgeFirst(status)) << c.slots[0];
        EXPECT_EQ(key(c.counterKey), c.after) << c.slots[0] << "," << c.slots[1];
    }
    // An unfinished mission leaves its counter alone, so progress adds up over later runs.
    setKey(KEY_STAT_COIN, 37);
    slots(1, 4, 5);
    std::string status;
    EXPECT_FALSE(judgeFirst(status));
    EXPECT_EQ(status, "(37/100)");
    EXPECT_EQ(key(KEY_STAT_COIN), 37);
}

TEST_F(MissionTest, LifetimeCompletionPaysExperienceAndTheReachedLevel) {
    // A small mission file fixes the reward at 20 experience: 290 + 20 = 310 reaches level 2,
    // whose 1000 coins turn the balance of 5 into 1005.
    pack->write("Data/mission.xml",
                "<m><x n=\"1\"><t>Coins</t><g>1</g><e>20</e></x><x n=\"2\"><t/><g>1</g><e>0</e></x>"
                "<x n=\"3\"><t/><g>1</g><e>0</e></x></m>");
    mission()->reload();
    setKey(KEY_PLAYER_EXP, 290);
    setKey(KEY_PLAYER_LEVEL, 1);
    setKey(KEY_COIN, 5);
    setKey(KEY_STAT_COIN, 100);
    slots(1, 2, 3);
    std::string status;
    EXPECT_TRUE(judgeFirst(status));
    // A completed lifetime mission still reports its figures, unlike a completed per-run mission,
    // which leaves the status empty.
    EXPECT_EQ(status, "(100/100)");
    EXPECT_EQ(key(KEY_PLAYER_EXP), 310);
    EXPECT_EQ(key(KEY_PLAYER_LEVEL), 2);
    EXPECT_EQ(key(KEY_COIN), 1005);
}

TEST_F(MissionTest, LevelsFollowTheExperienceTable) {
    // The pairs sit on both sides of the limits, such as 299 and 300, or 34799 and 34800. The
    // extreme integers show that the result stays within levels 1 to 25.
    const std::pair<int, int> levels[] = {{INT_MIN, 1}, {0, 1},      {299, 1},    {300, 2},
                                          {699, 2},     {700, 3},    {1200, 4},   {11700, 14},
                                          {32199, 23},  {34799, 24}, {34800, 25}, {INT_MAX, 25}};
    for (const auto& [experience, level] : levels)
        EXPECT_EQ(GameMission::levelForExperience(experience), level) << experience;
    EXPECT_EQ(GameMission::levelReward(2), 1000);
    EXPECT_EQ(GameMission::levelReward(25), 3300);
    EXPECT_EQ(GameMission::levelReward(1), 0);

    setKey(KEY_PLAYER_LEVEL, 1);
    setKey(KEY_COIN, 0);
    mission()->playerLevelUpdate(800);  // passes levels 2 and 3: only the level-3 reward
    EXPECT_EQ(key(KEY_PLAYER_LEVEL), 3);
    EXPECT_EQ(key(KEY_COIN), 1100);
    mission()->playerLevelUpdate(750);  // not above the stored level
    EXPECT_EQ(key(KEY_COIN), 1100);

    mission()->updatePlayerExp(12000, 345);
    EXPECT_EQ(key(KEY_PLAYER_EXP), 12345);
    // The sum stops at INT_MAX instead of overflowing into a negative total.
    mission()->updatePlayerExp(INT_MAX, 10);
    EXPECT_EQ(key(KEY_PLAYER_EXP), INT_MAX);
}

TEST_F(MissionTest, DamagedMissionFilesGiveNeutralMissions) {
    // In order: no file at all, an empty file, XML cut off before its root closes, and text that
    // is no XML.
    const char* files[] = {nullptr, "", "<missions><m id=\"1\"><t>x</t>", "not xml at all"};
    for (const char* file : files) {
        if (file)
            pack->write("Data/mission.xml", file);
        else
            std::filesystem::remove(eng::FileUtils::instance().getAssetRoot() + "Data/mission.xml");
        mission()->reload();
        slots(1, 2, 3);
        for (tinyxml2::XMLElement* element : mission()->slotElement) EXPECT_EQ(element, nullptr);
        EXPECT_STREQ(mission()->getMissionDescription(nullptr), "");
        EXPECT_EQ(mission()->getMissionGrade(nullptr), 1);
        EXPECT_EQ(mission()->getMissionExp(nullptr), 0);
        char status[20] = "";
        EXPECT_FALSE(mission()->missionIsCompleted(nullptr, status));
        EXPECT_STREQ(status, "");
    }
}

TEST_F(MissionTest, MissingNumbersAndCorruptSlotsFindNoElement) {
    // Leaves number 2 out of the file. Slot 2 then keeps a valid number but has no element, which
    // is different from an empty slot.
    pack->missions({2});
    slots(1, 2, -5);  // no mission number: an empty slot, given the next mission
    EXPECT_NE(mission()->slotElement[0], nullptr);
    EXPECT_EQ(mission()->slotElement[1], nullptr);
    EXPECT_EQ(key(KEY_MISSION_3), 3);
    setKeyText(KEY_MISSION_1, "junk");  // reads as 0: the slots start over
    mission()->selectThreeMission();
    EXPECT_EQ(key(KEY_MISSION_1), 1);
    EXPECT_EQ(key(KEY_NEXT_MISSION), 4);
}

TEST_F(MissionTest, SlotSelectionWritesOnlySlotsWhoseTextChanges) {
    slots(1, 2, 3);
    int saves = 0;
    // The hook holds a reference to the local counter, so it has to be removed before the test
    // returns.
    eng::UserDefault::instance().setFlushedHook([&](std::uint64_t) { ++saves; });
    mission()->selectThreeMission();  // nothing changes: nothing is written
    EXPECT_EQ(saves, 0);
    setKeyText(KEY_MISSION_2, "02");  // same number, other text: stored again as "2"
    // Storing "02" may flush by itself, so the count restarts to cover the selection alone.
    saves = 0;
    mission()->selectThreeMission();
    eng::UserDefault::instance().setFlushedHook(nullptr);
    EXPECT_GT(saves, 0);
    EXPECT_EQ(info()->getRole()->loadStringDataByKey(KEY_MISSION_2), "2");
    EXPECT_EQ(info()->getRole()->loadStringDataByKey(KEY_NEXT_MISSION), "4");
}

TEST(MissionText, KeepsTheFirstTwoDigits) {
    // The cut is made on characters, not on the value, and a minus sign takes one of the two
    // places: -12 becomes "-1", while -5 stays whole.
    const std::pair<int, const char*> cases[] = {{0, "0"},    {7, "7"},       {74, "74"},
                                                 {75, "75"},  {123, "12"},    {-5, "-5"},
                                                 {-12, "-1"}, {INT_MAX, "21"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(GameMission::twoDigits(value), text) << value;
        EXPECT_EQ(GameMission::twoDigitValue(value), std::atoi(text)) << value;
    }
}

}  // namespace
