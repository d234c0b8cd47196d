#pragma once

#include "Actor/Actor.h"

class Player;

// Spikes, missiles and walkers: everything that can end the run on contact.
class Enemy : public Actor {
public:
    static Enemy* create();  // constructed only; the factory runs init(type)

    void update(float dt) override;
    void die() override;
    bool init() override;
    using Actor::init;

    void updateSpeed(float dt);
    void updatePosition(float dt);
    void checkCollisionWithPlayer(Player* player);
    void attackedBy(ActorType type);
    bool checkDead() const;
    bool walks() const;
    bool stompable() const;

    float speedX = 0.f;
    float speedY = 0.f;
    float lastY = 0.f;
    float playerLastY = 0.f;

protected:
    Enemy() = default;
};
