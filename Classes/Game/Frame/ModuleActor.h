#pragma once

#include <cstddef>

#include "eng/Node.h"

// Base of everything the layer's actor pass updates.
class ModuleActor : public eng::Node {
public:
    ~ModuleActor() override;
    virtual bool init(int type);
    virtual void die() {}
    void update(float) override {}

    int typeId = -1;

    // Actors alive in the process (frame statistics).
    static std::size_t liveCount();

protected:
    ModuleActor();
    using eng::Node::init;
};
