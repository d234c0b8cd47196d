/*
 * Builds a scene holding a plain ModuleLayer; if the layer cannot be made, the scene is still
 * returned, without one.
 */
#include "Frame/ModuleScene.h"

#include "Frame/ModuleLayer.h"

ModuleScene* ModuleScene::create() {
    auto* scene = new ModuleScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

ModuleScene* ModuleScene::scene() {
    ModuleScene* scene = create();
    if (!scene) return nullptr;
    if (ModuleLayer* layer = ModuleLayer::create()) scene->addChild(layer);
    return scene;
}
