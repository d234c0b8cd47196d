#pragma once

#include "Frame/ModuleActor.h"
#include "Model/ActorKinds.h"
#include "eng/Geometry.h"

namespace eng {
class Action;
class Sprite;
}  // namespace eng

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
