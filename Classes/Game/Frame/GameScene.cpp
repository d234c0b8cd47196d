/*
 * Builds a scene holding one game layer; when the layer fails, the scene is already autoreleased,
 * so returning null leaks nothing.
 */
#include "Frame/GameScene.h"

#include "Frame/GameLayer.h"

GameScene* GameScene::create() {
    auto* scene = new GameScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

GameScene* GameScene::scene() {
    GameScene* scene = create();
    if (!scene) return nullptr;
    GameLayer* layer = GameLayer::create();
    if (!layer) return nullptr;
    scene->addChild(layer, 0);
    return scene;
}
