#pragma once

#include "Actor/Actor.h"

// Builds actors of a type, gives them their collision rectangle and registers them with the
// running game layer.
class ActorManager {
public:
    static ActorManager* instance();

    Actor* CreateActor(ActorType type);  // null for a type that is not creatable
    Actor* addActorToLayer(ActorType type);
    const char* getStateKey(ActorType type, ActorState state);
    const char* getStateKey(int row, ActorState state);
};
