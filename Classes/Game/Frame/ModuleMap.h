/*
 * Base map node: init just succeeds, load and update do nothing until overridden.
 */
#pragma once

#include "eng/Node.h"

class ModuleMap : public eng::Node {
public:
    static ModuleMap* create();
    bool init() override { return true; }
    virtual void load() {}
    void update(float) override {}

protected:
    ModuleMap() = default;
};
