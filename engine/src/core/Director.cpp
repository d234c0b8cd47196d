/*
 * Owns the services that nodes share and drives one frame per mainLoop() call. A frame switches to
 * a waiting scene, advances timers and then actions, draws the scene with the focus on top, and
 * last drains the autorelease pool. replaceScene() only stores the next scene, so a scene is not
 * torn down in the middle of its own update. Pausing stops timers and actions but neither drawing
 * nor scene changes.
 */
#include "eng/Director.h"

#include <cmath>

#include "eng/ActionManager.h"
#include "eng/AutoreleasePool.h"
#include "eng/FocusNavigator.h"
#include "eng/KeypadDispatcher.h"
#include "eng/Log.h"
#include "eng/NullRenderer.h"
#include "eng/Scene.h"
#include "eng/Scheduler.h"
#include "eng/TouchDispatcher.h"
#include "eng/View.h"

namespace eng {
namespace {
constexpr Size kDefaultDesignSize{960.f, 640.f};
}

Director& Director::instance() {
    // Never destroyed: nodes that outlive static destruction still find their scheduler.
    static auto* director = new Director();
    return *director;
}

Director::Director()
    : nullRenderer_(std::make_unique<NullRenderer>()),
      scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      touches_(std::make_unique<TouchDispatcher>()),
      keys_(std::make_unique<KeypadDispatcher>()),
      focus_(std::make_unique<FocusNavigator>()) {}

Director::~Director() = default;

void Director::setView(View* view) {
    view_ = view;
}

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
}

// Falls back to the null renderer, so drawing code needs no check for a missing one.
Renderer& Director::getRenderer() {
    return renderer_ ? *renderer_ : *nullRenderer_;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: no scene");
        return;
    }
    // A waiting scene counts as well: a second call before the first frame ends up in
    // replaceScene().
    if (running_ || next_) {
        log("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    // The first scene enters at once, so that it takes touches before the first frame.
    running_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: no scene");
        return;
    }
    if (scene == running_.get()) {
        log("Director::replaceScene: the scene is already running");
        return;
    }
    // Takes effect at the start of a later mainLoop(). Of several calls within one frame the last
    // one wins.
    next_ = scene;
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    // Without a pause there is no time to discard, so the next frame keeps its delta.
    if (!paused_) return;
    paused_ = false;
    zeroNextDelta_ = true;  // the time spent paused does not count
}

void Director::end() {
    ended_ = true;
}

void Director::mainLoop(float dt) {
    if (zeroNextDelta_) {
        dt = 0.f;
        zeroNextDelta_ = false;
    }
    // The negated comparison also catches NaN, which fails every ordered comparison; a NaN would
    // otherwise stay in the timers' elapsed time for good.
    if (!(dt >= 0.f) || std::isinf(dt)) {
        log("Director: frame time %g treated as 0", dt);
        dt = 0.f;
    }
    // Decided once per frame: a pause() from inside this frame takes effect at the next one.
    const bool advance = !paused_;
    if (advance) actions_->beginFrame();

    if (next_) {
        // Both members are updated before any scene code runs, so a replaceScene() made from
        // onExit() or onEnter() is stored for the next frame instead of being overwritten here.
        RefPtr<Scene> old = std::move(running_);
        running_ = std::move(next_);
        next_.reset();
        if (old) {
            old->onExit();
            old->cleanup();
            old.reset();  // gone before the new scene enters, unless someone else keeps it
        }
        running_->onEnter();
    }

    if (advance) {
        scheduler_->update(dt);
        actions_->update(dt);
    }

    Renderer& renderer = getRenderer();
    renderer.beginFrame();
    if (running_) running_->visit(renderer, AffineTransform::identity());
    focus_->draw(renderer);
    renderer.endFrame();

    // Last in the frame: objects autoreleased during it stay alive until updating and drawing are
    // done.
    AutoreleasePool::instance().drain();
    ++frames_;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : kDefaultDesignSize;
}

void Director::setGLDefaultValues() {
    // A new drawing surface: nothing the renderer uploaded before is valid any more.
    getRenderer().invalidateDeviceObjects();
}

Scheduler& Director::getScheduler() {
    return *scheduler_;
}
ActionManager& Director::getActionManager() {
    return *actions_;
}
TouchDispatcher& Director::getTouchDispatcher() {
    return *touches_;
}
KeypadDispatcher& Director::getKeypadDispatcher() {
    return *keys_;
}
FocusNavigator& Director::getFocusNavigator() {
    return *focus_;
}

void Director::reset() {
    // Dropped first; a waiting scene has not been entered, so it needs no onExit().
    next_.reset();
    if (running_) {
        RefPtr<Scene> old = std::move(running_);
        running_.reset();
        old->onExit();
        old->cleanup();
    }
    // Nodes freed here still unregister themselves in their destructors; what is left in the
    // services is cleared afterwards.
    AutoreleasePool::instance().drain();
    scheduler_->unscheduleAll();
    actions_->removeAllActions();
    touches_->removeAllDelegates();
    touches_->setDispatchEvents(true);
    keys_->removeAllDelegates();
    focus_->reset();
    view_ = nullptr;
    renderer_ = nullptr;
    nullRenderer_ = std::make_unique<NullRenderer>();
    paused_ = ended_ = zeroNextDelta_ = false;
    frames_ = 0;
    interval_ = 1.0 / 60.0;
    projection_ = Projection::TwoD;
}

}  // namespace eng
