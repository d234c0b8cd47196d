#pragma once

#include "Frame/ModuleMap.h"
#include "Model/RabbitMotion.h"
#include "eng/Geometry.h"

class Actor;
class MapBack;
class MapFront;
class MapMiddle;
class MapUI;

// The world of a game scene: front terrain layer, middle band, back picture and overlay;
// ticket and missile timers; the terrain contact test for actors.
class Map : public ModuleMap, public rabbit::Terrain {
public:
    static Map* create();
    bool init() override;
    void load() override;
    void update(float dt) override;

    // The terrain test for the rabbit and the walkers.
    rabbit::Contact contact(float x, float y, const rabbit::Box& shape, float lastY, float& toX,
                            float& toY) override;
    void addMapChild(Actor* actor, int z);

    void checkTicket(float dt);
    void checkMissile(float dt);
    void createMissile(float dt);

    MapFront* front = nullptr;
    MapMiddle* middle = nullptr;
    MapBack* back = nullptr;
    MapUI* overlay = nullptr;
    float missileY = 0.f;

protected:
    Map() = default;
};
