/*
 * Counts actors as they are constructed and destroyed, so liveCount includes those that no layer
 * has listed.
 */
#include "Frame/ModuleActor.h"

namespace {

std::size_t gLiveActors = 0;

}  // namespace

ModuleActor::ModuleActor() {
    ++gLiveActors;
}

ModuleActor::~ModuleActor() {
    --gLiveActors;
}

bool ModuleActor::init(int type) {
    typeId = type;
    return true;
}

std::size_t ModuleActor::liveCount() {
    return gLiveActors;
}
