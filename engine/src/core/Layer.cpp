/*
 * A node as large as the window that can receive touches and keys. The enabled flags hold what the
 * game asked for, the registered flags whether a dispatcher currently knows the layer.
 * Registration exists only while the layer is running: the setters act at once on a running layer,
 * otherwise onEnter() catches up, and onExit() undoes it.
 */
#include "eng/Layer.h"

#include "eng/Director.h"
#include "eng/KeypadDispatcher.h"
#include "eng/TouchDispatcher.h"

namespace eng {

Layer* Layer::create() {
    auto* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Outside a running scene only the wish is stored; onEnter() registers later.
    if (!running_) return;
    if (enabled && !touchRegistered_) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    } else if (!enabled && touchRegistered_) {
        Director::instance().getTouchDispatcher().removeDelegate(this);
        touchRegistered_ = false;
    }
}

void Layer::registerWithTouchDispatcher() {
    Director::instance().getTouchDispatcher().addTargetedDelegate(this, kLayerTouchPriority, true);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!running_) return;
    KeypadDispatcher& keys = Director::instance().getKeypadDispatcher();
    if (enabled && !keypadRegistered_) {
        keys.addDelegate(this);
        keypadRegistered_ = true;
    } else if (!enabled && keypadRegistered_) {
        keys.removeDelegate(this);
        keypadRegistered_ = false;
    }
}

void Layer::onEnter() {
    // The registered flag prevents a second registration if the layer was already added.
    if (touchEnabled_ && !touchRegistered_) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    }
    if (keypadEnabled_ && !keypadRegistered_) {
        Director::instance().getKeypadDispatcher().addDelegate(this);
        keypadRegistered_ = true;
    }
    // Comes last, so this layer is registered before its children enter and register themselves.
    Node::onEnter();
}

void Layer::onExit() {
    // Tests the registered flag, not the enabled one, which stays set so that the next onEnter()
    // registers again.
    if (touchRegistered_) {
        Director::instance().getTouchDispatcher().removeDelegate(this);
        touchRegistered_ = false;
    }
    if (keypadRegistered_) {
        Director::instance().getKeypadDispatcher().removeDelegate(this);
        keypadRegistered_ = false;
    }
    Node::onExit();
}

}  // namespace eng
