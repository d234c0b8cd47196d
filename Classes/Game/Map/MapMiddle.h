#pragma once

#include "eng/Node.h"

// The middle band: two copies of one picture leap-frogging to the left at their own pace.
class MapMiddle : public eng::Node {
public:
    static MapMiddle* create();
    bool init() override { return true; }
    void createMap();
    void update(float dt) override;

protected:
    MapMiddle() = default;
};
