/*
 * A node sized to the director's window; create() returns it autoreleased, or null when init()
 * fails.
 */
#include "eng/Scene.h"

#include "eng/Director.h"

namespace eng {

Scene* Scene::create() {
    auto* s = new Scene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Director::instance().getWinSize());
    return true;
}

}  // namespace eng
