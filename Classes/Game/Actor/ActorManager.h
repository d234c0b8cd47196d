#pragma once

#include <string>

#include "Actor/Actor.h"

namespace eng {
class Action;
class Sprite;
}  // namespace eng

// Builds actors of a type, gives them their collision rectangle and registers them with the
// running game layer.
class ActorManager {
public:
    static ActorManager* instance();

    Actor* CreateActor(ActorType type);  // null for a type that is not creatable
    Actor* addActorToLayer(ActorType type);
    const char* getStateKey(ActorType type, ActorState state);
    const char* getStateKey(int row, ActorState state);

    // The sprite of the first picture of an animation-table row (column 2); null when the
    // cell is empty or names an unknown frame.
    eng::Sprite* createFirstPicture(int row);
    // The named animation from the animation store, wrapped in a repeat when `loop`; null
    // when the store does not know it. An animation without duration is never repeated.
    eng::Action* createAnimation(const std::string& name, bool loop);
};
