#include "Frame/GameInfo.h"

#include <algorithm>

#include "Model/RunCounters.h"
#include "Progress/RoleData.h"
#include "eng/Saturate.h"

namespace {

// Seconds a prop lasts at upgrade levels 0 to 5, by PropType 1 to 5.
constexpr int kPropSeconds[5][6] = {
    {12, 14, 16, 18, 22, 25},  // magnet
    {12, 13, 15, 17, 20, 24},  // slow capsule
    {10, 11, 12, 13, 15, 18},  // cape
    {10, 11, 12, 13, 15, 18},  // iron shoes
    {3, 4, 5, 6, 7, 8},        // ghost
};

}  // namespace

GameInfo* GameInfo::instance() {
    // Never destroyed: actors and scenes may still reach it from exit-time destructors.
    static GameInfo* info = new GameInfo();
    return info;
}

void GameInfo::reset() {
    loadout = {};
    meter = 0.f;
    timeElapsed = 0.f;
    secondsPlayed = 0.f;
    currentProp = PROP_NONE;
    protectEndTime = 0.f;
    runCounters().startRun();
}

void GameInfo::restoreStartValues() {
    reset();
    gameLayer = nullptr;
    mapUILayer = nullptr;
    isGameStart = false;
    role = nullptr;
    sceneId = 0;
    forcedSceneId = 0;
    for (bool& owned : avatarBought) owned = false;
    avatarBought[0] = true;
    isRestart = false;
    restartTime = 0;
    runCounters().clearAll();
}

int GameInfo::valueOfPropLevel(PropType prop) {
    if (prop < PROP_MAGNET || prop > PROP_GHOST) return 0;
    int level = role ? role->loadDataByKey(KEY_LEVEL_MAGNET + (prop - PROP_MAGNET)) : 0;
    if (level < 0 || level > 5) level = 0;
    return kPropSeconds[prop - PROP_MAGNET][level];
}

int GameInfo::wholeMetres() const {
    return std::max(0, eng::saturatingCast<int>(meter));
}
