/*
 * Maps names to animations in one shared instance, holding them through RefPtr until they are
 * replaced or removed.
 */
#pragma once

#include <string>
#include <unordered_map>

#include "eng/Animation.h"

namespace eng {

class AnimationCache {
public:
    static AnimationCache& instance();

    void addAnimation(Animation* animation, const std::string& name);  // replaces
    // Hands out a raw pointer, so a caller that outlasts the entry needs its own reference.
    Animation* animationByName(const std::string& name) const;         // null when unknown
    void removeAnimationByName(const std::string& name);
    void removeAll();
    std::size_t count() const { return animations_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace eng
