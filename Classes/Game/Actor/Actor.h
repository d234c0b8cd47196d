#pragma once

#include "Actor/ActorState.h"
#include "Frame/ModuleActor.h"
#include "eng/Geometry.h"

namespace eng {
class Action;
class Sprite;
}  // namespace eng

// Actor kinds; the value is also the actor's row in the animation, actor and player tables.
enum ActorType : int {
    ACTOR_NONE = 0,
    ACTOR_PLAYER = 1,
    ACTOR_PLAYER_LINE = 2,
    ACTOR_COIN = 3,
    ACTOR_TICKET = 4,
    ACTOR_PROP = 5,
    ACTOR_ITEM_SPARE = 6,
    ACTOR_SPIKE = 7,
    ACTOR_MISSILE = 8,
    ACTOR_ENEMY_SLOW = 9,
    ACTOR_ENEMY_STILL = 10,
    ACTOR_ENEMY_FAST = 11,
    ACTOR_ENEMY_RIGHT = 12,
    ACTOR_ENEMY_13 = 13,
    ACTOR_ENEMY_14 = 14,
    ACTOR_ENEMY_15 = 15,
    ACTOR_ENEMY_16 = 16,
    ACTOR_ENEMY_17 = 17,
    ACTOR_DESTROY_EFFECT = 34,
    ACTOR_PLAIN_36 = 36,
};

inline constexpr int kStateAnimationTag = 199;

// Everything that moves or animates during a run: a main sprite, a state with its animation,
// and a collision rectangle in the actor's own frame.
class Actor : public ModuleActor {
public:
    bool init(int type) override;
    void die() override;
    virtual bool init(ActorType type);
    bool init() override;
    virtual void setState(ActorState state, bool loop);
    virtual eng::Rect getCollideRect() const { return collideRect; }
    virtual void setCollideRect(const eng::Rect& r) { collideRect = r; }
    void update(float) override {}
    void draw(eng::Renderer&, const eng::AffineTransform&) override {}

    bool isActionEnd() const;
    void disabled();
    // The collision rectangle placed at the actor's position.
    eng::Rect worldRect() const;

    ActorType actorType = ACTOR_NONE;
    eng::Sprite* sprite = nullptr;
    ActorState state = STATE_NONE;
    bool stateLoops = false;
    eng::Rect collideRect;

    static Actor* createPlain();  // what the factory builds for types 34 and 36

protected:
    Actor() = default;
    // The animation setState runs on the main sprite (null: none in the tables).
    virtual eng::Action* stateAnimation(ActorState state, bool loop);
};
