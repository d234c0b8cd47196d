/*
 * Judges the three current missions against saved lifetime counters or the values of the run, and
 * pays experience, levels and coins for those completed. selectThreeMission() loads the slots from
 * the save, arms the counters they need and finds their elements in the XML document.
 * missionIsCompleted() takes such an element, looks up its rule by number and pays out. Targets
 * live in the rule table here, while texts, grades and experience come from the file. Selection
 * must come before judging, because it empties the list of completed missions that decides when a
 * shared counter is reset.
 */
#include "Progress/GameMission.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "Frame/GameInfo.h"
#include "Model/RunCounters.h"
#include "Progress/GameSave.h"
#include "Progress/RoleData.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace {

constexpr int kMissionCount = GameMission::kMissionCount;
constexpr int kFirstCounterKey = kFirstStatisticKey;
constexpr int kLastCounterKey = kLastStatisticKey;
constexpr int kStatusSize = 20;  // callers hand in at least this many bytes

// Progress such as "(37/100)"; a text longer than the callers' buffer is cut to fit it.
void writeStatus(char* status, int value, int target, int upper = 0) {
    char text[48];
    if (upper != 0)
        std::snprintf(text, sizeof text, "(%d/%d-%d)", value, target, upper);
    else
        std::snprintf(text, sizeof text, "(%d/%d)", value, target);
    // A ten-digit value with a range, such as "(2147483647/1900-2000)", is 22 characters long and
    // is cut to 19 plus the terminator.
    const std::size_t length = std::min<std::size_t>(std::strlen(text), kStatusSize - 1);
    std::memcpy(status, text, length);
    status[length] = '\0';
}

// What a per-run mission looks at in the run's counters.
enum class RunValue {
    Ghost,
    Ticket,
    MissileDodge,
    MagnetCoin,
    Stomp,
    Cape,
    IronShoes,
    Magnet,
    Meter,
    Jump,
    Coin,
};

enum class Kind { Lifetime, PerRun };
enum class Rocket { None, Low, High };

// Which fields count depends on `kind`. life() and run() put filler into the rest, for example
// RunValue::Coin in a lifetime rule, and missionIsCompleted() reads those fields only for the kind
// they belong to.
struct MissionRule {
    Kind kind;
    int key;          // lifetime: the counter key
    RunValue value;   // per-run: the run's value
    int target;       // lifetime target, or the per-run lower bound
    int upper;        // per-run upper bound, 0 for none
    Rocket rocket;    // per-run: rocket shoes that must have been worn
    bool neverReset;  // lifetime: the counter is kept on completion
};

constexpr MissionRule life(int key, int target, bool neverReset = false) {
    return {Kind::Lifetime, key, RunValue::Coin, target, 0, Rocket::None, neverReset};
}
constexpr MissionRule run(RunValue value, int target, int upper = 0, Rocket rocket = Rocket::None) {
    return {Kind::PerRun, 0, value, target, upper, rocket, false};
}

// Mission n is kRules[n - 1].
constexpr MissionRule kRules[kMissionCount] = {
    life(KEY_STAT_COIN, 100),                     // 1
    life(KEY_STAT_COIN, 500),                     // 2
    life(KEY_STAT_MAGNET_COIN, 60),               // 3
    run(RunValue::Ghost, 3),                      // 4
    run(RunValue::Ticket, 3),                     // 5
    life(KEY_STAT_ITEMS_BOUGHT, 1),               // 6
    life(KEY_STAT_UPGRADES_BOUGHT, 1),            // 7
    life(KEY_STAT_MISSILE_DODGE, 1),              // 8
    life(KEY_STAT_ENEMY_SPAWN, 50, true),         // 9
    life(KEY_STAT_TICKET, 1),                     // 10
    run(RunValue::MissileDodge, 5),               // 11
    life(KEY_STAT_MISSILE_HIT, 1),                // 12
    life(KEY_STAT_METER, 5000),                   // 13
    life(KEY_STAT_COIN, 1000),                    // 14
    life(KEY_STAT_STOMP, 50),                     // 15
    life(KEY_STAT_RUN, 10),                       // 16
    run(RunValue::MagnetCoin, 50),                // 17
    life(KEY_STAT_REVIVE, 1),                     // 18
    life(KEY_STAT_FALL, 1),                       // 19
    run(RunValue::Stomp, 30),                     // 20
    life(KEY_STAT_GHOST, 5),                      // 21
    life(KEY_STAT_COIN, 1500),                    // 22
    life(KEY_STAT_METER, 10000),                  // 23
    life(KEY_STAT_COIN, 2500),                    // 24
    life(KEY_STAT_MAGNET_COIN, 200),              // 25
    life(KEY_STAT_ITEMS_BOUGHT, 3),               // 26
    life(KEY_STAT_MISSILE_DODGE, 30),             // 27
    life(KEY_STAT_SPIKE_SPAWN, 30),               // 28
    run(RunValue::Cape, 3),                       // 29
    life(KEY_STAT_TICKET, 10),                    // 30
    life(KEY_STAT_WHEEL_SPIN, 10),                // 31
    life(KEY_STAT_MISSILE_HIT, 2),                // 32
    life(KEY_STAT_STOMP, 100),                    // 33
    run(RunValue::IronShoes, 3),                  // 34
    life(KEY_STAT_RUN, 20),                       // 35
    life(KEY_STAT_FALL, 2),                       // 36
    run(RunValue::Magnet, 3),                     // 37
    life(KEY_STAT_REVIVE, 3),                     // 38
    run(RunValue::Meter, 1000, 1100),             // 39
    life(KEY_STAT_COIN, 3000),                    // 40
    life(KEY_STAT_METER, 20000),                  // 41
    life(KEY_STAT_COIN, 5000),                    // 42
    life(KEY_STAT_MAGNET_COIN, 500),              // 43
    life(KEY_STAT_RUN, 30),                       // 44
    life(KEY_STAT_ITEMS_BOUGHT, 5),               // 45
    life(KEY_STAT_MISSILE_DODGE, 50),             // 46
    life(KEY_STAT_SPIKE_SPAWN, 50),               // 47
    run(RunValue::Jump, 120),                     // 48
    life(KEY_STAT_TICKET, 20),                    // 49
    life(KEY_STAT_WHEEL_SPIN, 20),                // 50
    life(KEY_STAT_STOMP, 200),                    // 51
    run(RunValue::Coin, 300),                     // 52
    life(KEY_STAT_FALL, 4),                       // 53
    run(RunValue::Meter, 2200),                   // 54
    life(KEY_STAT_REVIVE, 5),                     // 55
    run(RunValue::Meter, 1900, 2000),             // 56
    run(RunValue::Meter, 200),                    // 57
    run(RunValue::Coin, 100),                     // 58
    run(RunValue::Jump, 50),                      // 59
    run(RunValue::Meter, 500),                    // 60
    run(RunValue::Stomp, 10),                     // 61
    run(RunValue::Meter, 600, 0, Rocket::Low),    // 62
    run(RunValue::Ticket, 2),                     // 63
    run(RunValue::Meter, 1600),                   // 64
    run(RunValue::Coin, 200),                     // 65
    run(RunValue::Jump, 80),                      // 66
    run(RunValue::Magnet, 2),                     // 67
    run(RunValue::IronShoes, 2),                  // 68
    run(RunValue::Cape, 2),                       // 69
    run(RunValue::Stomp, 20),                     // 70
    run(RunValue::MagnetCoin, 30),                // 71
    run(RunValue::Ghost, 2),                      // 72
    run(RunValue::Meter, 1200, 0, Rocket::High),  // 73
    run(RunValue::Ticket, 3),                     // 74
};

// Numbers start at 1 and the table at 0, so mission 74 is the last entry. Any number outside gives
// null, which callers must test before using the rule.
const MissionRule* ruleFor(int number) {
    if (number < 1 || number > kMissionCount) return nullptr;
    return &kRules[number - 1];
}

// The distance comes from GameInfo in whole metres; the other values come from the run's counters.
// The final return is reached only by a value outside the enumeration.
int runValue(RunValue value) {
    GameInfo* info = GameInfo::instance();
    switch (value) {
        case RunValue::Ghost:
            return runCounters()[Counter::Ghost];
        case RunValue::Ticket:
            return runCounters()[Counter::Ticket];
        case RunValue::MissileDodge:
            return runCounters()[Counter::MissileDodge];
        case RunValue::MagnetCoin:
            return runCounters()[Counter::MagnetCoin];
        case RunValue::Stomp:
            return runCounters()[Counter::Stomp];
        case RunValue::Cape:
            return runCounters()[Counter::Cape];
        case RunValue::IronShoes:
            return runCounters()[Counter::IronShoes];
        case RunValue::Magnet:
            return runCounters()[Counter::Magnet];
        case RunValue::Meter:
            return info->wholeMetres();
        case RunValue::Jump:
            return runCounters()[Counter::Jump];
        case RunValue::Coin:
            return runCounters()[Counter::Coin];
    }
    return 0;
}

bool rocketWorn(Rocket rocket) {
    switch (rocket) {
        case Rocket::None:
            return true;
        case Rocket::Low:
            return runCounters()[Counter::LowRocketShoes] != 0;
        case Rocket::High:
            return runCounters()[Counter::HighRocketShoes] != 0;
    }
    return false;
}

// The number a slot is shown and judged as.
int effectiveNumber(int number) {
    // Slots can move past the last mission: 75 is treated as mission 1, whose rule and text then
    // apply. Zero and negative numbers pass through unchanged and find no rule.
    return number > kMissionCount ? 1 : number;
}

int clampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// `index` counts child elements from 0. The fallback covers a missing element or child; a child
// that is there but has no text goes through atoiClamped() instead.
int childInt(const tinyxml2::XMLElement* element, int index, int fallback) {
    if (!element) return fallback;
    const tinyxml2::XMLElement* child = element->FirstChildElement();
    for (int i = 0; child && i < index; ++i) child = child->NextSiblingElement();
    if (!child) return fallback;
    const char* text = child->GetText();
    return RoleData::atoiClamped(text ? text : "");
}

}  // namespace

GameMission* GameMission::instance() {
    static GameMission* mission = new GameMission();
    return mission;
}

GameMission::GameMission() {
    reload();
}

void GameMission::reload() {
    // The slots point into missionDoc, and clearing the document destroys its elements, so the
    // pointers go first. They stay null until selectThreeMission() runs again.
    for (auto*& element : slotElement) element = nullptr;
    missionDoc.Clear();
    const auto bytes = eng::FileUtils::instance().getStringFromFile("Data/mission.xml");
    if (!bytes) {
        eng::log("mission file Data/mission.xml is missing; no mission texts");
        return;
    }
    if (missionDoc.Parse(bytes->data(), bytes->size()) != tinyxml2::XML_SUCCESS) {
        // The error text is logged before the document is cleared, because clearing also resets
        // the parser's error.
        eng::log("mission file Data/mission.xml is damaged (%s); no mission texts",
                 missionDoc.ErrorStr());
        missionDoc.Clear();
    }
}

// Keeps the first two characters of the decimal text: 7 stays "7" and 75 stays "75", while 123
// becomes "12". A minus sign counts as one of the two.
std::string GameMission::twoDigits(int value) {
    return std::to_string(value).substr(0, 2);
}

int GameMission::twoDigitValue(int value) {
    return RoleData::atoiClamped(twoDigits(value));
}

void GameMission::selectThreeMission() {
    completedCount_ = 0;
    const Key keys[3] = {KEY_MISSION_1, KEY_MISSION_2, KEY_MISSION_3};
    for (int s = 0; s < 3; ++s) slotMission[s] = save::get(keys[s]);
    // One empty slot is enough to restart all three at missions 1, 2 and 3; the others are not
    // kept.
    if (slotMission[0] == 0 || slotMission[1] == 0 || slotMission[2] == 0) {
        slotMission[0] = 1;
        slotMission[1] = 2;
        slotMission[2] = 3;
    }
    // The next mission follows the highest slot: slots 4, 7 and 5 give 8. The sum is made in long
    // long so that a slot holding INT_MAX cannot overflow.
    const int next =
        clampToInt(static_cast<long long>(*std::max_element(slotMission, slotMission + 3)) + 1);
    // Called by every screen that shows the missions: only a changed slot is written.
    save::update(KEY_NEXT_MISSION, twoDigitValue(next));
    for (int s = 0; s < 3; ++s) save::update(keys[s], twoDigitValue(slotMission[s]));

    const tinyxml2::XMLElement* root = missionDoc.RootElement();
    tinyxml2::XMLElement* first =
        root ? const_cast<tinyxml2::XMLElement*>(root->FirstChildElement()) : nullptr;
    for (int s = 0; s < 3; ++s) slotElement[s] = searchMission(slotMission[s], first);
}

// Arms the mission's counter before looking for its element, so a mission without an entry in the
// file still has its counter armed. The caller gets null in that case and must cope with it.
tinyxml2::XMLElement* GameMission::searchMission(int number, tinyxml2::XMLElement* element) {
    number = effectiveNumber(number);
    setMissionStart(number);
    for (; element; element = element->NextSiblingElement()) {
        if (getMissionID(element) == number) return element;
    }
    eng::log("mission %d is not in the mission file", number);
    return nullptr;
}

void GameMission::setMissionStart(int number) {
    const MissionRule* rule = ruleFor(number);
    // The index is the key's distance from the first counter key. Per-run missions arm nothing,
    // and flags set for earlier slots stay set until clearArming().
    if (rule && rule->kind == Kind::Lifetime) counterArmed[rule->key - kFirstCounterKey] = true;
}

// Takes the element's first attribute, whatever it is called, so the number must stay in front in
// the file. Without an element or attribute the result is -1, which matches no rule.
int GameMission::getMissionID(const tinyxml2::XMLElement* element) const {
    if (!element) return -1;
    const tinyxml2::XMLAttribute* attribute = element->FirstAttribute();
    return attribute ? RoleData::atoiClamped(attribute->Value()) : -1;
}

int GameMission::getMissionExp(const tinyxml2::XMLElement* element) const {
    return childInt(element, 2, 0);
}

// The grade is the second child. A missing one quietly counts as 1, while a value outside 1 to 3
// is logged and replaced by 1.
int GameMission::getMissionGrade(const tinyxml2::XMLElement* element) const {
    const int grade = childInt(element, 1, 1);
    if (grade < 1 || grade > 3) {
        eng::log("mission %d has medal grade %d; using 1", getMissionID(element), grade);
        return 1;
    }
    return grade;
}

// Never returns null. The text belongs to missionDoc, so the pointer must not be kept across
// reload().
const char* GameMission::getMissionDescription(const tinyxml2::XMLElement* element) const {
    if (!element) return "";
    const tinyxml2::XMLElement* first = element->FirstChildElement();
    const char* text = first ? first->GetText() : nullptr;
    return text ? text : "";
}

// For a lifetime mission `status` is written whether or not the target is met. For a per-run
// mission it is written only when the value is outside the wanted range, so a caller must not rely
// on it after a completion or an early return.
bool GameMission::missionIsCompleted(tinyxml2::XMLElement* element, char* status) {
    if (!element) {
        eng::log("no mission to judge");
        return false;
    }
    const int number = getMissionID(element);
    const MissionRule* rule = ruleFor(number);
    if (!rule) return false;
    const int reward = getMissionExp(element);
    const int experience = save::get(KEY_PLAYER_EXP);

    if (rule->kind == Kind::Lifetime) {
        if (!thisMissionCompleted(rule->target, experience, reward, rule->key, status))
            return false;
        // Recorded before the slots are compared, so that a mission judged later in the same round
        // sees this one as finished. The bound keeps the list at three entries.
        if (completedCount_ < 3) completed_[completedCount_++] = number;
        if (rule->neverReset) return true;
        // Another mission on the counter keeps it, unless it was completed in this judging too
        // (its slot is handed on): then the last of them to be judged resets it.
        bool shared = false;
        // Missions 1 and 2 both count coins, with targets 100 and 500. At 120 coins only mission 1
        // completes, and the counter stays for mission 2. At 520, mission 1 is judged first and
        // keeps the counter because mission 2 is still open; then mission 2 completes, finds
        // mission 1 in the list and sets the counter to 0.
        for (int slot : slotMission) {
            const int other = effectiveNumber(slot);
            const MissionRule* otherRule = ruleFor(other);
            if (other != number && otherRule && otherRule->kind == Kind::Lifetime &&
                otherRule->key == rule->key && !completedSinceSelection(other))
                shared = true;
        }
        if (!shared) save::set(static_cast<Key>(rule->key), 0);
        return true;
    }

    const int v = runValue(rule->value);
    // Both bounds are inclusive: mission 39 accepts 1000 to 1100 metres, and 1101 no longer
    // counts. An upper bound of 0 means there is none.
    const bool reached = v >= rule->target && (rule->upper == 0 || v <= rule->upper);
    if (reached && rocketWorn(rule->rocket)) {
        updatePlayerExp(experience, reward);
        playerLevelUpdate(clampToInt(static_cast<long long>(experience) + reward));
        return true;
    }
    if (reached) return false;  // distance reached without the rocket shoes
    writeStatus(status, v, rule->target, rule->upper);
    return false;
}

bool GameMission::completedSinceSelection(int number) const {
    for (int i = 0; i < completedCount_; ++i)
        if (completed_[i] == number) return true;
    return false;
}

// Compares the saved counter with the target and pays the experience when it is met. The counter
// itself is left alone, since only the caller knows whether another slot still needs it.
bool GameMission::thisMissionCompleted(int target, int experience, int missionExperience, int key,
                                       char* status) {
    const int count = save::get(static_cast<Key>(key));
    writeStatus(status, count, target);
    if (count < target) return false;
    updatePlayerExp(experience, missionExperience);
    playerLevelUpdate(clampToInt(static_cast<long long>(experience) + missionExperience));
    return true;
}

void GameMission::updatePlayerExp(int experience, int missionExperience) {
    save::set(KEY_PLAYER_EXP, clampToInt(static_cast<long long>(experience) + missionExperience));
}

// Runs on the new experience total and acts only when the level rises, so repeated calls at one
// level pay no coins again. The coins are those of the level reached: going from 2 straight to 4
// pays 1200.
void GameMission::playerLevelUpdate(int experience) {
    const int level = levelForExperience(experience);
    if (level <= save::get(KEY_PLAYER_LEVEL)) return;
    save::set(KEY_PLAYER_LEVEL, twoDigitValue(level));
    const long long coins = static_cast<long long>(save::get(KEY_COIN)) + levelReward(level);
    save::set(KEY_COIN, clampToInt(coins));
}

// Disarms the counters of all missions at once; a later selectThreeMission() arms those of the
// current slots again.
void GameMission::clearArming() {
    std::fill(std::begin(counterArmed), std::end(counterArmed), false);
}

// Each level needs 100 more experience than the step before: level 2 starts at 300, level 3 at 700
// and level 4 at 1200, so 1000 gives level 3. The loop stops at level 25 however high the
// experience is.
int GameMission::levelForExperience(int experience) {
    int level = 1;
    long long lowest = 300;  // lowest experience of level 2
    while (level < 25 && experience >= lowest) {
        ++level;
        lowest += 100LL * (level + 2);
    }
    return level;
}

// Level 2 pays 1000 coins and each further level 100 more, up to 3300 at level 25. Levels outside
// that range pay nothing.
int GameMission::levelReward(int level) {
    if (level < 2 || level > 25) return 0;
    return 1000 + 100 * (level - 2);
}

// Stops the build when the range of counter keys changes size, because setMissionStart() uses a
// key's offset in that range as an array index.
static_assert(kLastCounterKey - kFirstCounterKey + 1 == 20, "twenty lifetime counters");
