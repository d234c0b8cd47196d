/*
 * Turns an actor type into a finished actor, and cells of the animation table into sprites and
 * actions. CreateActor picks the class, runs init with the type and then applies the collision
 * box; addActorToLayer goes on to register the result. For animations, getStateKey yields a name
 * that createAnimation looks up in the store. A missing table gives an empty name, which ends as a
 * null sprite or action.
 */
#include "Actor/ActorManager.h"

#include <string>

#include "Actor/Enemy.h"
#include "Actor/Item.h"
#include "Actor/Player.h"
#include "Animation/AnimationStore.h"
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Model/TableTuning.h"
#include "Resource/ResourceManager.h"
#include "eng/IntervalActions.h"
#include "eng/Sprite.h"

namespace {

constexpr int kFirstPictureColumn = 2;

Actor* constructFor(ActorType type) {
    switch (type) {
        case ACTOR_PLAYER:
            return Player::create();
        case ACTOR_COIN:
        case ACTOR_TICKET:
        case ACTOR_PROP:
        case ACTOR_ITEM_SPARE:
            return Item::create();
        case ACTOR_DESTROY_EFFECT:
        case ACTOR_PLAIN_36:
            return Actor::createPlain();
        default:
            if (type >= ACTOR_SPIKE && type <= ACTOR_ENEMY_17) return Enemy::create();
            return nullptr;
    }
}

void readCollideRect(Actor* actor, ActorType type) {
    rabbit::Box box;
    // A type without a box in the tables keeps the rectangle the actor was constructed with.
    if (tables::collisionBox(type, box))
        actor->setCollideRect(eng::Rect(box.x, box.y, box.w, box.h));
}

}  // namespace

ActorManager* ActorManager::instance() {
    static ActorManager manager;
    return &manager;
}

Actor* ActorManager::CreateActor(ActorType type) {
    Actor* actor = constructFor(type);
    if (!actor) return nullptr;
    actor->init(type);
    readCollideRect(actor, type);
    return actor;
}

Actor* ActorManager::addActorToLayer(ActorType type) {
    Actor* actor = CreateActor(type);
    if (!actor) return nullptr;
    // Without a game layer the actor is still returned, but nothing here holds it beyond its
    // autorelease.
    if (GameLayer* layer = GameInfo::instance()->getGameLayer()) layer->addActor(actor);
    return actor;
}

const char* ActorManager::getStateKey(ActorType type, ActorState state) {
    return getStateKey(static_cast<int>(type), state);
}

const char* ActorManager::getStateKey(int row, ActorState state) {
    // IDLE and DEAD fall outside this range and get the empty name, so they have no animation.
    // Inside it the column is state + 1: RUN (2) reads column 3, RUN_ONCE (9) column 10.
    if (state < STATE_RUN || state > STATE_RUN_ONCE) return "";
    CSVParse* table = ResourceManager::instance()->getCsvData(CSV_ANIMATION);
    return table ? table->getData(row, state + 1) : "";
}

eng::Sprite* ActorManager::createFirstPicture(int row) {
    CSVParse* table = ResourceManager::instance()->getCsvData(CSV_ANIMATION);
    const char* name = table ? table->getData(row, kFirstPictureColumn) : "";
    if (name[0] == '\0') return nullptr;
    return eng::Sprite::createWithSpriteFrameName(name);
}

eng::Action* ActorManager::createAnimation(const std::string& name, bool loop) {
    if (name.empty()) return nullptr;
    eng::FiniteTimeAction* once = Singleton<AnimationStore>::getInstance()->getSequence(name);
    if (!once) return nullptr;
    // Only an interval action can be repeated, so another kind is returned as it is even when a
    // loop was asked for.
    auto* interval = dynamic_cast<eng::ActionInterval*>(once);
    // Repeating an animation of no length would spin forever within one frame.
    if (!loop || !interval || interval->getDuration() <= 0.f) return once;
    return eng::RepeatForever::create(interval);
}
