#pragma once

#include "Actor/Actor.h"

enum Speed : int {
    SPEED_BASE_X = 0,
    SPEED_JUMP = 1,
    SPEED_DOUBLE_JUMP = 2,
    SPEED_RESERVED = 3,
    SPEED_GRAVITY = 4,
    SPEED_X = 5,
    SPEED_Y = 6,
    SPEED_MAX_X = 7,
    SPEED_MAX_Y = 8,
};

inline constexpr int kCostumeTag = 35001;
inline constexpr int kCostumeLineTag = 35002;
inline constexpr int kGhostTag = 100;
inline constexpr int kRocketPictureTag = 10086;
inline constexpr int kRevivePictureTag = 10087;
inline constexpr int kDeathPictureTag = 10088;

void bound(float& value, float low, float high);

// The rabbit.
class Player : public Actor {
public:
    static Player* create();  // constructed only; the factory runs init(ACTOR_PLAYER)

    void update(float dt) override;
    void die() override;
    bool init() override;
    void setState(ActorState state, bool loop) override;
    virtual float getLastPositionY() const { return lastPositionY; }
    virtual void setLastPositionY(const float& y) { lastPositionY = y; }
    using Actor::init;

    void updateSpeed(float dt);
    void updatePosition(float dt);
    void jumpUp();
    void jumpDown();
    void checkJumpSpeed(float dt);
    bool isJumpable() const { return true; }
    bool isDead() const { return state == STATE_DEAD; }
    bool checkDead();
    float getSpeed(Speed s) const { return speeds[s]; }
    void setSpeed(Speed s, float v) { speeds[s] = v; }
    void attackedBy(ActorType type);
    void bouncedBy(ActorType type);
    void deadEffect();
    void dressLowRocketShoes(float dt);
    void dressHighRocketShoes(float dt);
    void initAvatar(int id);

    bool wearsCostume = false;
    int costumeId = 0;
    bool meterPending = true;
    float meterOffset = 0.f;
    float speeds[9] = {};
    eng::Sprite* lineSprite = nullptr;
    eng::Sprite* costumeSprite = nullptr;
    eng::Sprite* costumeLineSprite = nullptr;
    eng::Sprite* lowRocketSprite = nullptr;
    eng::Sprite* highRocketSprite = nullptr;
    eng::Sprite* deathSprite = nullptr;
    bool lowRocketPending = true;
    bool lowRocketDone = false;
    bool highRocketPending = true;
    bool highRocketDone = false;
    int deathHandled = 0;
    float lastPositionY = 0.f;
    bool ghostPending = true;
    bool reviving = false;
    float reviveTime = 0.f;
    bool rocketing = false;

protected:
    Player() = default;
};
