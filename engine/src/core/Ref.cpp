/*
 * Counts references to a heap object: release() deletes it at zero, and autorelease() leaves one
 * release to the pool's next drain.
 */
#include "eng/Ref.h"

#include "eng/AutoreleasePool.h"
#include "eng/Log.h"

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
    ++refCount_;
}

void Ref::release() {
    if (refCount_ == 0) {
        log("Ref::release: object %p has no reference left", static_cast<void*>(this));
        return;
    }
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

}  // namespace eng
