#pragma once

#include "eng/Node.h"

// The still back picture of the scene.
class MapBack : public eng::Node {
public:
    static MapBack* create();
    bool init() override { return true; }
    void createMap();
    void update(float) override {}

protected:
    MapBack() = default;
};
