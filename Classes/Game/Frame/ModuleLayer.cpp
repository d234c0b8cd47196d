#include "Frame/ModuleLayer.h"

#include <algorithm>

#include "Frame/CameraManager.h"
#include "Frame/ModuleActor.h"
#include "Frame/ModuleMap.h"

ModuleLayer* ModuleLayer::create() {
    auto* layer = new ModuleLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ModuleLayer::~ModuleLayer() {
    // The actors belong to the scene graph; the lists drop only their own references.
    for (ModuleActor* actor : actorList) actor->release();
    for (ModuleActor* actor : addList) actor->release();
    actorList.clear();
    addList.clear();
    deleteList.clear();
}

bool ModuleLayer::init() {
    if (!eng::Layer::init()) return false;
    initSceneData();
    initCamera();
    initMap();
    initPlayer();
    scheduleUpdate();
    return true;
}

void ModuleLayer::update(float dt) {
    runFrameworkStep(dt);
}

void ModuleLayer::runFrameworkStep(float dt) {
    updateCamera(dt);
    updateMap(dt);
    updateActors(dt);
    updateUI(dt);
}

void ModuleLayer::initMap() {
    map = ModuleMap::create();
    if (map) addChild(map);
}

void ModuleLayer::initCamera() {
    CameraManager::instance()->restore();
}

void ModuleLayer::updateMap(float dt) {
    if (map) map->update(dt);
}

void ModuleLayer::updateActors(float dt) {
    // Index loop: actors only append to addList / deleteList while actorList is walked.
    const std::size_t live = actorList.size();
    for (std::size_t i = 0; i < live; ++i) actorList[i]->update(dt);

    actorList.insert(actorList.end(), addList.begin(), addList.end());
    addList.clear();

    if (deleteList.empty()) return;
    for (ModuleActor* actor : deleteList) {
        const auto kept = std::remove(actorList.begin(), actorList.end(), actor);
        const auto references = actorList.end() - kept;
        actorList.erase(kept, actorList.end());
        actor->removeFromParentAndCleanup(true);
        for (auto i = references; i > 0; --i) actor->release();
    }
    deleteList.clear();
}

void ModuleLayer::addActor(ModuleActor* actor) {
    if (!actor) return;
    // The scene graph owns the actor; the list's reference only keeps a registered actor that
    // never got a parent (or lost it) from leaving a dangling pointer behind.
    actor->retain();
    addList.push_back(actor);
}

void ModuleLayer::removeActor(ModuleActor* actor) {
    addDeleteObject(actor);
}

void ModuleLayer::addDeleteObject(ModuleActor* actor) {
    if (!actor) return;
    if (std::find(deleteList.begin(), deleteList.end(), actor) == deleteList.end())
        deleteList.push_back(actor);
}
