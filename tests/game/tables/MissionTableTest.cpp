// Every row of the mission table: what each of the 74 missions asks for (counter key or run
// value, target, bounds, rocket shoes) and what its completion does to a shared counter, judged
// by the result screen over the real mission file.
#include <gtest/gtest.h>

#include <string>

#include "Model/RunCounters.h"
#include "ResultFixture.h"

namespace {

// Checks each mission by playing result screens with values just below, at and, for ranges, just
// above its target. The table states what a mission needs; the fixture puts it in slot 1 beside
// two fillers, writes the value to a saved counter or to the run, finishes the run and reads slot
// 1 to see whether the mission was replaced. One test covers the completion limits and the
// progress text, the other what happens to the saved counter afterwards. Each attempt sets up its
// own slots and values, so the rows do not depend on one another.
enum class Value {
    None,
    Ghost,
    Ticket,
    Dodge,
    MagnetCoin,
    Stomp,
    Cape,
    Iron,
    Magnet,
    Meter,
    Jump,
    Coin
};
// The shoes that must have been used in the run for the distance to count; None puts no such
// condition on the mission.
enum class Rocket { None, Low, High };
// What completion does to the lifetime counter. Shared sets it to 0 unless another active mission
// reads the same key, Never leaves it standing, and None marks per-run missions, which have no
// such counter.
enum class Reset { None, Shared, Never };

// A row has either a key or a run value, not both. An upper of 0 means there is no upper limit.
struct Row {
    int mission;
    int key;  // the lifetime counter, 0 for a per-run mission
    Value run;
    int target;  // at least this; with `upper`, a range
    int upper;
    Rocket rocket;
    Reset reset;
};

// Several missions share a key, such as 20 for missions 1, 2 and 14. Row order matters to
// partnerOf, which takes the first match.
const Row kMissions[] = {
    {1, 20, Value::None, 100, 0, Rocket::None, Reset::Shared},
    {2, 20, Value::None, 500, 0, Rocket::None, Reset::Shared},
    {3, 21, Value::None, 60, 0, Rocket::None, Reset::Shared},
    {4, 0, Value::Ghost, 3, 0, Rocket::None, Reset::None},
    {5, 0, Value::Ticket, 3, 0, Rocket::None, Reset::None},
    {6, 23, Value::None, 1, 0, Rocket::None, Reset::Shared},
    {7, 24, Value::None, 1, 0, Rocket::None, Reset::Shared},
    {8, 25, Value::None, 1, 0, Rocket::None, Reset::Shared},
    {9, 26, Value::None, 50, 0, Rocket::None, Reset::Never},
    {10, 28, Value::None, 1, 0, Rocket::None, Reset::Shared},
    {11, 0, Value::Dodge, 5, 0, Rocket::None, Reset::None},
    {12, 29, Value::None, 1, 0, Rocket::None, Reset::Shared},
    {13, 30, Value::None, 5000, 0, Rocket::None, Reset::Shared},
    {14, 20, Value::None, 1000, 0, Rocket::None, Reset::Shared},
    {15, 27, Value::None, 50, 0, Rocket::None, Reset::Shared},
    {16, 31, Value::None, 10, 0, Rocket::None, Reset::Shared},
    {17, 0, Value::MagnetCoin, 50, 0, Rocket::None, Reset::None},
    {18, 33, Value::None, 1, 0, Rocket::None, Reset::Shared},
    {19, 34, Value::None, 1, 0, Rocket::None, Reset::Shared},
    {20, 0, Value::Stomp, 30, 0, Rocket::None, Reset::None},
    {21, 36, Value::None, 5, 0, Rocket::None, Reset::Shared},
    {22, 20, Value::None, 1500, 0, Rocket::None, Reset::Shared},
    {23, 30, Value::None, 10000, 0, Rocket::None, Reset::Shared},
    {24, 20, Value::None, 2500, 0, Rocket::None, Reset::Shared},
    {25, 21, Value::None, 200, 0, Rocket::None, Reset::Shared},
    {26, 23, Value::None, 3, 0, Rocket::None, Reset::Shared},
    {27, 25, Value::None, 30, 0, Rocket::None, Reset::Shared},
    {28, 37, Value::None, 30, 0, Rocket::None, Reset::Shared},
    {29, 0, Value::Cape, 3, 0, Rocket::None, Reset::None},
    {30, 28, Value::None, 10, 0, Rocket::None, Reset::Shared},
    {31, 39, Value::None, 10, 0, Rocket::None, Reset::Shared},
    {32, 29, Value::None, 2, 0, Rocket::None, Reset::Shared},
    {33, 27, Value::None, 100, 0, Rocket::None, Reset::Shared},
    {34, 0, Value::Iron, 3, 0, Rocket::None, Reset::None},
    {35, 31, Value::None, 20, 0, Rocket::None, Reset::Shared},
    {36, 34, Value::None, 2, 0, Rocket::None, Reset::Shared},
    {37, 0, Value::Magnet, 3, 0, Rocket::None, Reset::None},
    {38, 33, Value::None, 3, 0, Rocket::None, Reset::Shared},
    {39, 0, Value::Meter, 1000, 1100, Rocket::None, Reset::None},
    {40, 20, Value::None, 3000, 0, Rocket::None, Reset::Shared},
    {41, 30, Value::None, 20000, 0, Rocket::None, Reset::Shared},
    {42, 20, Value::None, 5000, 0, Rocket::None, Reset::Shared},
    {43, 21, Value::None, 500, 0, Rocket::None, Reset::Shared},
    {44, 31, Value::None, 30, 0, Rocket::None, Reset::Shared},
    {45, 23, Value::None, 5, 0, Rocket::None, Reset::Shared},
    {46, 25, Value::None, 50, 0, Rocket::None, Reset::Shared},
    {47, 37, Value::None, 50, 0, Rocket::None, Reset::Shared},
    {48, 0, Value::Jump, 120, 0, Rocket::None, Reset::None},
    {49, 28, Value::None, 20, 0, Rocket::None, Reset::Shared},
    {50, 39, Value::None, 20, 0, Rocket::None, Reset::Shared},
    {51, 27, Value::None, 200, 0, Rocket::None, Reset::Shared},
    {52, 0, Value::Coin, 300, 0, Rocket::None, Reset::None},
    {53, 34, Value::None, 4, 0, Rocket::None, Reset::Shared},
    {54, 0, Value::Meter, 2200, 0, Rocket::None, Reset::None},
    {55, 33, Value::None, 5, 0, Rocket::None, Reset::Shared},
    {56, 0, Value::Meter, 1900, 2000, Rocket::None, Reset::None},
    {57, 0, Value::Meter, 200, 0, Rocket::None, Reset::None},
    {58, 0, Value::Coin, 100, 0, Rocket::None, Reset::None},
    {59, 0, Value::Jump, 50, 0, Rocket::None, Reset::None},
    {60, 0, Value::Meter, 500, 0, Rocket::None, Reset::None},
    {61, 0, Value::Stomp, 10, 0, Rocket::None, Reset::None},
    {62, 0, Value::Meter, 600, 0, Rocket::Low, Reset::None},
    {63, 0, Value::Ticket, 2, 0, Rocket::None, Reset::None},
    {64, 0, Value::Meter, 1600, 0, Rocket::None, Reset::None},
    {65, 0, Value::Coin, 200, 0, Rocket::None, Reset::None},
    {66, 0, Value::Jump, 80, 0, Rocket::None, Reset::None},
    {67, 0, Value::Magnet, 2, 0, Rocket::None, Reset::None},
    {68, 0, Value::Iron, 2, 0, Rocket::None, Reset::None},
    {69, 0, Value::Cape, 2, 0, Rocket::None, Reset::None},
    {70, 0, Value::Stomp, 20, 0, Rocket::None, Reset::None},
    {71, 0, Value::MagnetCoin, 30, 0, Rocket::None, Reset::None},
    {72, 0, Value::Ghost, 2, 0, Rocket::None, Reset::None},
    {73, 0, Value::Meter, 1200, 0, Rocket::High, Reset::None},
    {74, 0, Value::Ticket, 3, 0, Rocket::None, Reset::None},
};

// Missions that never complete in these runs (everything else is 0): they fill the other two
// slots and arm no counter.
constexpr int kIdleA = 48, kIdleB = 54, kIdleC = 66;

class MissionTable : public ResultFixture {
protected:
    // The run's value for a per-run mission, in the GameInfo field its row names.
    void setRunValue(Value run, int value) {
        GameInfo* g = info();
        // Meter is the one kind stored in a GameInfo field; the others go to the run counters.
        switch (run) {
            case Value::Ghost:
                runCounters()[Counter::Ghost] = value;
                break;
            case Value::Ticket:
                runCounters()[Counter::Ticket] = value;
                break;
            case Value::Dodge:
                runCounters()[Counter::MissileDodge] = value;
                break;
            case Value::MagnetCoin:
                runCounters()[Counter::MagnetCoin] = value;
                break;
            case Value::Stomp:
                runCounters()[Counter::Stomp] = value;
                break;
            case Value::Cape:
                runCounters()[Counter::Cape] = value;
                break;
            case Value::Iron:
                runCounters()[Counter::IronShoes] = value;
                break;
            case Value::Magnet:
                runCounters()[Counter::Magnet] = value;
                break;
            case Value::Meter:
                // The extra half metre checks that only whole metres count: mission 39 must fail
                // at 999.5 and still complete at 1100.5, although its upper limit is 1100.
                g->meter = static_cast<float>(value) + 0.5f;
                break;
            case Value::Jump:
                runCounters()[Counter::Jump] = value;
                break;
            case Value::Coin:
                runCounters()[Counter::Coin] = value;
                break;
            case Value::None:
                break;
        }
    }
    // Runs one result screen with `row` in slot 1 and reports whether it completed there.
    bool completes(const Row& row, int value, bool rocketWorn = false, int partner = 0) {
        // Clears what the previous attempt left in the run. It has to come before the new values
        // are written, as it would wipe them too.
        info()->reset();
        // Keeps the three slots different when the tested mission is itself a filler: mission 48
        // is joined by 66 and 54, mission 54 by 48 and 66. A partner takes the third slot.
        const int other = row.mission == kIdleA ? kIdleC : kIdleA;
        const int third = partner ? partner : (row.mission == kIdleB ? kIdleC : kIdleB);
        slots(row.mission, other, third);
        // A completed mission is replaced by the one after the highest number in the slots.
        // Mission 1 beside 48 and 54 becomes 55; with mission 2 as partner the slots are 1, 48 and
        // 2, and it becomes 49.
        const int next = std::max({row.mission, other, third}) + 1;
        // Lifetime missions read a saved key, the others the current run. For mission 16 at its
        // target of 10 the key is set to 9, and the finished run supplies the tenth.
        if (row.key) {
            // The result screen counts this run before banking it into key 31.
            setKey(row.key, value - (row.key == KEY_STAT_RUN ? 1 : 0));
        } else {
            setRunValue(row.run, value);
            // Both counters are written each time, as 1 or 0, so at most the pair named by the row
            // counts as used.
            runCounters()[Counter::LowRocketShoes] = rocketWorn && row.rocket == Rocket::Low;
            runCounters()[Counter::HighRocketShoes] = rocketWorn && row.rocket == Rocket::High;
        }
        EXPECT_NE(finishRun(), nullptr);
        const int slot = key(KEY_MISSION_1);
        // Slot 1 may hold only the old mission or its expected successor; any other number is a
        // failure and not just "not completed".
        EXPECT_TRUE(slot == row.mission || slot == next) << "slot 1 holds " << slot;
        return slot == next;
    }
    // Another mission on the same counter with a target above this one's.
    static int partnerOf(const Row& row) {
        // The partner's target must be strictly higher, so that the value completing this mission
        // leaves the partner open: 100 completes mission 1 but not mission 2, which needs 500. The
        // mission with the highest target on a key has no partner and gets 0.
        for (const Row& other : kMissions)
            if (other.key == row.key && other.mission != row.mission && other.target > row.target)
                return other.mission;
        return 0;
    }
};

TEST_F(MissionTable, EachMissionCompletesExactlyWhenItsRowSays) {
    for (const Row& row : kMissions) {
        SCOPED_TRACE("mission " + std::to_string(row.mission));
        // Both limits of a range belong to it: mission 39 fails at 999, completes at 1000 and
        // 1100, and fails at 1101. The text belongs to the latest run, so it is read straight
        // after that last attempt and must end in "(1101/1000-1100)".
        if (row.upper) {
            EXPECT_FALSE(completes(row, row.target - 1));
            EXPECT_TRUE(completes(row, row.target));
            EXPECT_TRUE(completes(row, row.upper));
            EXPECT_FALSE(completes(row, row.upper + 1));
            EXPECT_EQ(missionTexts().front().substr(missionTexts().front().rfind('(')),
                      "(" + std::to_string(row.upper + 1) + "/" + std::to_string(row.target) + "-" +
                          std::to_string(row.upper) + ")");
        } else if (row.rocket != Rocket::None) {
            // Three attempts separate the two conditions. For mission 62 these are 599 with the
            // shoes, 600 without them and 600 with them, and only the last may complete.
            EXPECT_FALSE(completes(row, row.target - 1, true));
            EXPECT_FALSE(completes(row, row.target, false));
            EXPECT_TRUE(completes(row, row.target, true));
        } else {
            EXPECT_FALSE(completes(row, row.target - 1));
            // One short of the target, the text must end in the count so far, such as "(99/100)"
            // for mission 1.
            const std::string progress =
                "(" + std::to_string(row.target - 1) + "/" + std::to_string(row.target) + ")";
            const std::string text = missionTexts().front();
            // Taking the smaller size keeps the unsigned subtraction from wrapping when the text
            // is shorter than the expected ending; the comparison then simply fails.
            EXPECT_EQ(text.substr(text.size() - std::min(text.size(), progress.size())), progress);
            EXPECT_TRUE(completes(row, row.target));
            // The ending is 8 bytes long in UTF-8: two brackets of one byte and two characters of
            // three bytes each.
            EXPECT_EQ(missionTexts().front().substr(missionTexts().front().size() - 8), "(完成)");
        }
    }
}

TEST_F(MissionTable, ACompletedCounterMissionResetsItsCounterUnlessAnotherActiveMissionUsesIt) {
    for (const Row& row : kMissions) {
        // Per-run missions have no saved counter to look at.
        if (!row.key) continue;
        SCOPED_TRACE("mission " + std::to_string(row.mission));
        ASSERT_TRUE(completes(row, row.target));
        // The first attempt has only fillers beside the mission, and those read no saved counter,
        // so a Shared one must drop to 0. Mission 9 is the Never case and keeps its 50.
        EXPECT_EQ(key(row.key), row.reset == Reset::Never ? row.target : 0);
        if (const int partner = partnerOf(row)) {
            // The second attempt writes the key again, so the reset just checked does not affect
            // it. With the partner still active the counter must keep its full value; for mission
            // 1 that is 100, which then counts towards the 500 of mission 2.
            ASSERT_TRUE(completes(row, row.target, false, partner));
            EXPECT_EQ(key(row.key), row.target) << "kept for mission " << partner;
        }
    }
}

}  // namespace
