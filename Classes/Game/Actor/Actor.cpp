/*
 * Carries an actor from its first picture to its removal. Setting the type leads to the main
 * sprite and the idle state, and from then on setState swaps the tagged animation on that sprite,
 * which isActionEnd later looks up by the same tag. Death goes through disabled, which asks the
 * game layer, if there is one, to drop the actor.
 */
#include "Actor/Actor.h"

#include "Actor/ActorManager.h"
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "eng/Action.h"
#include "eng/Sprite.h"

Actor* Actor::createPlain() {
    auto* actor = new Actor();
    actor->autorelease();
    return actor;
}

bool Actor::init(int type) {
    return init(static_cast<ActorType>(type));
}

bool Actor::init(ActorType type) {
    ModuleActor::init(static_cast<int>(type));
    actorType = type;
    return init();
}

bool Actor::init() {
    // An actor without a picture still moves, collides and dies.
    sprite = ActorManager::instance()->createFirstPicture(actorType);
    if (sprite) addChild(sprite);
    setState(STATE_IDLE, true);
    return true;
}

void Actor::setState(ActorState newState, bool loop) {
    // Asking again for the running state with the same loop flag leaves its animation undisturbed,
    // so callers may repeat a request; NONE and DEAD restart regardless.
    const bool restart =
        newState != state || loop != stateLoops || state == STATE_NONE || state == STATE_DEAD;
    if (!restart) return;
    if (sprite) sprite->stopAllActions();
    state = newState;
    stateLoops = loop;
    if (!sprite) return;
    eng::Action* action = stateAnimation(newState, loop);
    if (!action) return;
    action->setTag(kStateAnimationTag);
    sprite->runAction(action);
}

eng::Action* Actor::stateAnimation(ActorState newState, bool loop) {
    ActorManager* manager = ActorManager::instance();
    return manager->createAnimation(manager->getStateKey(actorType, newState), loop);
}

bool Actor::isActionEnd() const {
    if (!sprite) return true;
    eng::Action* action = sprite->getActionByTag(kStateAnimationTag);
    return !action || action->isDone();
}

void Actor::disabled() {
    if (GameLayer* layer = GameInfo::instance()->getGameLayer()) layer->removeActor(this);
}

void Actor::die() {
    // Written directly instead of through setState, so the sprite keeps whatever animation it was
    // running.
    state = STATE_DEAD;
    disabled();
}

eng::Rect Actor::worldRect() const {
    const eng::Vec2& p = getPosition();
    return eng::Rect(p.x + collideRect.origin.x, p.y + collideRect.origin.y, collideRect.size.width,
                     collideRect.size.height);
}
