#pragma once

#include <string>
#include <vector>

// One animation as a definition file describes it.
struct Animate {
    std::string name;
    float delay = 0.f;
    bool flipX = false;
    bool flipY = false;
    std::vector<std::string> spriteFrames;
};
