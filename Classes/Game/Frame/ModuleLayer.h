#pragma once

#include <vector>

#include "eng/Layer.h"

class ModuleActor;
class ModuleMap;

// A layer that owns a map and the actor lists and runs the fixed per-frame order:
// camera, map, actors, overlay. Every default step is a safe no-op.
class ModuleLayer : public eng::Layer {
public:
    static ModuleLayer* create();
    ~ModuleLayer() override;

    bool init() override;
    void update(float dt) override;  // the per-frame step

    virtual void initMap();
    virtual void initCamera();
    virtual void initPlayer() {}
    virtual void initSceneData() {}
    virtual void updateCamera(float) {}
    virtual void updateMap(float dt);
    virtual void updateActors(float dt);
    virtual void updateUI(float) {}
    virtual ModuleMap* getMap() { return map; }
    virtual void setMap(ModuleMap* m) { map = m; }

    void addActor(ModuleActor* actor);
    void removeActor(ModuleActor* actor);
    void addDeleteObject(ModuleActor* actor);

    ModuleMap* map = nullptr;
    std::vector<ModuleActor*> actorList;
    std::vector<ModuleActor*> addList;
    std::vector<ModuleActor*> deleteList;

protected:
    ModuleLayer() = default;
    // The framework's step (camera, map, actors, overlay) without the subclass's extras.
    void runFrameworkStep(float dt);
};
