#pragma once

#include "Actor/Actor.h"
#include "eng/Action.h"
#include "eng/Ref.h"

class Player;

// Coins, tickets and prop boxes.
class Item : public Actor {
public:
    static Item* create();  // constructed only; the factory runs init(type)

    void update(float dt) override;
    void die() override;
    bool init() override;
    using Actor::init;

    void checkCollisionWithPlayer(Player* player);
    void updateSpeed(float dt);
    void updatePosition(float dt);
    void getPropInfo();
    bool checkDead() const;

    float lastY = 0.f;
    float age = 0.f;
    int driftSpeed = 0;
    int bobAmplitude = 0;
    int propKind = 0;
    float speedX = 0.f;
    float speedY = 0.f;
    float pullStart = 0.f;

protected:
    Item() = default;

private:
    void flyOff(float dt);

    bool flyOffStarted_ = false;
    // A taken coin's or ticket's hiding after its fly-off, made with the item so that taking
    // it during the run costs no memory.
    eng::RefPtr<eng::Action> hideAfterFlyOff_;
};
