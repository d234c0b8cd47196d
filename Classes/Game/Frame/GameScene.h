#pragma once

#include "eng/Scene.h"

// The scene of the title screen and of a run: one GameLayer.
class GameScene : public eng::Scene {
public:
    static GameScene* create();
    static GameScene* scene();  // null when the layer cannot be built

protected:
    GameScene() = default;
};
