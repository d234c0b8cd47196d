#pragma once

#include "eng/Node.h"

namespace eng {

// Root of a screen. Its content size is the design size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace eng
