#pragma once

#include <cstdint>
#include <memory>

#include "eng/Geometry.h"
#include "eng/Ref.h"

namespace eng {

class ActionManager;
class FocusNavigator;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;
class View;

enum class Projection { TwoD, ThreeD };

// Runs scenes frame by frame. One mainLoop(dt):
//   1. switch to a pending scene (replaceScene takes effect here, at the next frame);
//   2. unless paused: the scheduler, then the action manager;
//   3. draw the running scene through the renderer, then the keyboard focus ring over it;
//   4. drain the autorelease pool.
// A paused director still draws and still dispatches touches and keys. The first frame after
// resume() runs with dt 0.
class Director {
public:
    static Director& instance();

    void setView(View* view);  // null until the shell's first renderer initialisation
    View* getView() const { return view_; }
    void setRenderer(Renderer* renderer);  // not owned; a NullRenderer when none is set
    Renderer& getRenderer();

    // The first scene enters at once (it takes touches before the first frame); with a scene
    // already running this acts as replaceScene.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    bool hasPendingScene() const { return static_cast<bool>(next_); }

    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Asks the application to end; the shell stops calling mainLoop once hasEnded().
    void end();
    bool hasEnded() const { return ended_; }

    void mainLoop(float dt);
    std::uint64_t getTotalFrames() const { return frames_; }

    Size getWinSize() const;  // the design size
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setProjection(Projection p) { projection_ = p; }
    Projection getProjection() const { return projection_; }
    // Restores drawing defaults after a new drawing surface.
    void setGLDefaultValues();

    Scheduler& getScheduler();
    ActionManager& getActionManager();
    TouchDispatcher& getTouchDispatcher();
    KeypadDispatcher& getKeypadDispatcher();
    FocusNavigator& getFocusNavigator();

    // Ends the running scene, drops every timer, action and receiver and drains the pool, so
    // that a test can start from scratch in the same process.
    void reset();

private:
    Director();
    ~Director();

    View* view_ = nullptr;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<Renderer> nullRenderer_;
    RefPtr<Scene> running_, next_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::unique_ptr<KeypadDispatcher> keys_;
    std::unique_ptr<FocusNavigator> focus_;
    bool paused_ = false, ended_ = false, zeroNextDelta_ = false;
    std::uint64_t frames_ = 0;
    double interval_ = 1.0 / 60.0;
    Projection projection_ = Projection::TwoD;
};

}  // namespace eng
