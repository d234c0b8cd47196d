#include "eng/AutoreleasePool.h"

#include <algorithm>

#include "eng/Ref.h"

namespace eng {

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: objects still pooled at exit stay reachable instead of dangling.
    static auto* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object) {
    if (object) objects_.push_back(object);
}

void AutoreleasePool::drain() {
    if (draining_) return;  // the outer drain also releases what is added meanwhile
    draining_ = true;
    // Index loop: releasing may destroy objects whose destructors autorelease more objects,
    // which are appended and released by this same loop.
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->release();
    objects_.clear();
    draining_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
