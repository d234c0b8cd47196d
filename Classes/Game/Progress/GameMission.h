#pragma once

#include <tinyxml2.h>

#include <string>

// The three active missions: slots, arming of lifetime counters, judging, experience and
// levels. The mission file is parsed once.
class GameMission {
public:
    static constexpr int kMissionCount = 74;  // missions 1 to 74, each with its rule

    static GameMission* instance();

    void selectThreeMission();
    tinyxml2::XMLElement* searchMission(int number, tinyxml2::XMLElement* element);
    void setMissionStart(int number);
    int getMissionID(const tinyxml2::XMLElement* element) const;
    int getMissionExp(const tinyxml2::XMLElement* element) const;
    int getMissionGrade(const tinyxml2::XMLElement* element) const;                // second child
    const char* getMissionDescription(const tinyxml2::XMLElement* element) const;  // first child
    bool missionIsCompleted(tinyxml2::XMLElement* element, char* status);
    bool thisMissionCompleted(int target, int experience, int missionExperience, int key,
                              char* status);
    void updatePlayerExp(int experience, int missionExperience);
    void playerLevelUpdate(int experience);
    void clearArming();
    // Parses the mission file again (tests).
    void reload();

    static int levelForExperience(int experience);
    static int levelReward(int level);
    // Mission numbers and the level are kept to their first two digits ("%d", at most 2 chars).
    static std::string twoDigits(int value);
    static int twoDigitValue(int value);  // the number that twoDigits writes

    int slotMission[3] = {1, 2, 3};
    tinyxml2::XMLElement* slotElement[3] = {nullptr, nullptr, nullptr};
    tinyxml2::XMLDocument missionDoc;
    bool counterArmed[20] = {};

private:
    GameMission();
    bool completedSinceSelection(int number) const;

    // Missions judged complete since the last selection: a counter they shared is kept only
    // for a mission that stays active.
    int completed_[3] = {};
    int completedCount_ = 0;
};
