#pragma once

#include "Actor/Actor.h"
#include "Actor/StateAnimations.h"
#include "Model/RabbitMotion.h"

class GameLayer;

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
    // The angel start item's revival: the revival picture on `pictureParent`, the rabbit put
    // back on screen and the 2-second pause started.
    void startRevival(eng::Node* pictureParent);
    // Hit and playing its death animation (attackedBy ran); contacts no longer count.
    bool isDying() const { return hit_; }

    // A released jump waits to be cut once its climb slows enough.
    bool jumpCutPending() const { return isScheduled(&Player::checkJumpSpeed); }
    // Frames of `frameSeconds` until the state's animation reports done (0 without one).
    int animationFramesLeft(float frameSeconds) const;
    // Action steps of `frameSeconds` until an action `elapsed` into `duration` reports done.
    static int framesUntilDone(double elapsed, float duration, float frameSeconds);

    // The movement rules from the speeds, and the body from the node and its speeds.
    rabbit::Tuning tuning() const;
    rabbit::Body body() const;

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
    eng::Action* stateAnimation(ActorState state, bool loop) override;

private:
    rabbit::Body startMove();  // the run clock's speed taken, the body before the move
    void move(float dt);       // one frame of the shared motion step
    void takeMove(const rabbit::Body& moved, const rabbit::Moved& outcome);
    void flyAsGhost(float dt);                // the ghost prop's flight at a fixed height
    void updateRevival(float t);              // the revival pause, then the rabbit back in play
    void followStateChain(GameLayer* layer);  // jump, rise, apex, fall; the end of the run
    void hop();          // the short first jump after a flight, a revival or a bounce
    void updateMeter();  // the distance from x, with the offset taken on the first frame
    struct RocketShoes;
    // One frame of a rocket flight, or its end once the flight time is over.
    void flyRocket(float dt, const RocketShoes& shoes, bool& pending, bool& done,
                   eng::Sprite*& rocketSprite);

    bool hit_ = false;
    // Each picture's state animations, run again at every change of state.
    StateAnimations animations_, lineAnimations_, costumeAnimations_, costumeLineAnimations_;
};
