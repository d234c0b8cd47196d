#pragma once

#include <string>

// Loads and releases single sprite sheets in the engine's frame cache.
class PlistResourceManager {
public:
    static PlistResourceManager* instance();

    void loadResource(const std::string& file);
    void releaseResource(const std::string& file);
    void loadAnimations(int group);
    void parseAnimations(int first, int end);
    void parseAnimation(int row);
    void removeAnimation(int row);
};
