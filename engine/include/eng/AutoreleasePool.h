#pragma once

#include <vector>

namespace eng {

class Ref;

// Objects handed here lose one reference when the pool is drained (by the director after
// every frame, or by tests). Draining while draining is safe: objects autoreleased by
// destructors are released by the same drain.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    void drain();
    std::size_t size() const { return objects_.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
    bool draining_ = false;
};

}  // namespace eng
