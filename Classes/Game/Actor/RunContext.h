#pragma once

#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Map/Map.h"
#include "Resource/MusicManager.h"

// What an actor reaches during a run: the live game layer, its rabbit and its map. Each is
// null outside a game scene (tests build actors without one), so callers test the result.
namespace run {

inline GameLayer* layer() {
    return GameInfo::instance()->getGameLayer();
}

inline Player* player() {
    GameLayer* l = layer();
    return l ? l->getPlayer() : nullptr;
}

inline Map* map() {
    GameLayer* l = layer();
    return l ? dynamic_cast<Map*>(l->getMap()) : nullptr;
}

// Sound effects play only while the switch is on.
inline void playSound(SoundType sound) {
    MusicManager* music = MusicManager::instance();
    if (music->soundOn) music->playSound(sound);
}

}  // namespace run
