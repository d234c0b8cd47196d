/*
 * Maps names to animations for the life of the process; adding under a taken name replaces the
 * entry, and an unknown name yields null.
 */
#include "eng/AnimationCache.h"

#include "eng/Log.h"

namespace eng {

AnimationCache& AnimationCache::instance() {
    static auto* cache = new AnimationCache();  // never destroyed, like the other caches
    return *cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        log("AnimationCache: no animation given for %s", name.c_str());
        return;
    }
    animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

// An unknown name is ignored, as erasing a key that is absent does nothing.
void AnimationCache::removeAnimationByName(const std::string& name) {
    animations_.erase(name);
}

void AnimationCache::removeAll() {
    animations_.clear();
}

}  // namespace eng
