#pragma once

#include <string>

// Loads the animation definition files that the animation table names, ten rows a group.
class AnimationResourceManager {
public:
    static AnimationResourceManager* instance();

    void loadResource(const std::string& file);
    void releaseResource(const std::string& file);
    void loadAnimations(int group);
    void parseAnimations(int first, int end);
    void parseAnimation(int row);
    void removeAnimation(int row);
};
