#pragma once

#include "eng/Scene.h"

class ModuleScene : public eng::Scene {
public:
    static ModuleScene* create();
    static ModuleScene* scene();  // a ModuleScene holding a plain ModuleLayer

protected:
    ModuleScene() = default;
};
