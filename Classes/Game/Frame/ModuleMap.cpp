/*
 * Creates an autoreleased map, which the caller must add or retain.
 */
#include "Frame/ModuleMap.h"

ModuleMap* ModuleMap::create() {
    auto* map = new ModuleMap();
    if (!map->init()) {
        map->release();
        return nullptr;
    }
    map->autorelease();
    return map;
}
