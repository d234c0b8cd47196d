#pragma once

#include "Model/Loadout.h"

class GameLayer;
class MapUI;
class RoleData;

enum PropType : int {
    PROP_NONE = 0,
    PROP_MAGNET = 1,
    PROP_CAPSULE = 2,
    PROP_CAPE = 3,
    PROP_IRON_SHOES = 4,
    PROP_GHOST = 5,
};

// The process-wide state of the game: handles of the live scene's parts and the run's state
// (its counters are Model/RunCounters.h). Nothing here is saved.
class GameInfo {
public:
    static GameInfo* instance();

    virtual GameLayer* getGameLayer() { return gameLayer; }
    virtual void setGameLayer(GameLayer* layer) { gameLayer = layer; }
    virtual MapUI* getMapUILayer() { return mapUILayer; }
    virtual void setMapUILayer(MapUI* ui) { mapUILayer = ui; }
    virtual const float& getMeter() { return meter; }
    virtual void setMeter(const float& m) { meter = m; }
    virtual const float& getTimeElapsed() { return timeElapsed; }
    virtual void setTimeElapsed(const float& t) { timeElapsed = t; }
    virtual const bool& getIsGameStart() { return isGameStart; }
    virtual void setIsGameStart(const bool& b) { isGameStart = b; }
    virtual RoleData* getRole() { return role; }
    virtual void setRole(RoleData* r) { role = r; }

    void reset();
    // Every field back to its start value (tests and a fresh process only).
    void restoreStartValues();
    int valueOfPropLevel(PropType prop);
    // The run's distance in whole metres, as the result screen, the missions and the statistics
    // count it: never negative, and within the int range whatever the meter holds.
    int wholeMetres() const;

    GameLayer* gameLayer = nullptr;
    MapUI* mapUILayer = nullptr;
    float meter = 0.f;
    float timeElapsed = 0.f;    // the run clock: rocket shoes move it on, the slow capsule slows it
    float secondsPlayed = 0.f;  // the run's time as the player lived it, for the lifetime total
    bool isGameStart = false;
    RoleData* role = nullptr;
    PropType currentProp = PROP_NONE;
    int sceneId = 0;
    // A theme (1 to 4) that every new game scene uses instead of drawing one; 0 draws at random.
    int forcedSceneId = 0;
    Loadout loadout;  // the start items of the run under way
    bool avatarBought[8] = {true, false, false, false, false, false, false, false};
    bool isRestart = false;
    int restartTime = 0;
    float protectEndTime = 0.f;

protected:
    GameInfo() = default;
    virtual ~GameInfo() = default;
};
