/*
 * Runs the game frame by frame and gathers its input in one place. Script events and the
 * autoplayer's touches go through input, which records them if a recorder is set and then applies
 * them. Keys and pad buttons pass through Controls, which calls back into this object's touch
 * methods. beforeFrame delivers input ahead of the frame; runFrame then times the frame, updates
 * the statistics and looks for a finished run.
 */
#include "GameDriver.h"

#include <chrono>

#include "Frame/ModuleActor.h"
#include "FrameStats.h"
#include "InputScript.h"
#include "NativeEntry.h"
#include "Progress/ResultLayer.h"
#include "SceneDump.h"
#include "ScriptRecorder.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Node.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"

namespace {

// Input is recorded; what a script asks the shell to write or do is not.
bool recordable(ScriptEvent::Kind kind) {
    using K = ScriptEvent::Kind;
    // Leaving these out means that replaying a recording doesn't write files or quit by itself.
    return kind != K::Screenshot && kind != K::Dump && kind != K::Quit;
}
}  // namespace

GameDriver::GameDriver(InputScript* script, FrameStats* stats, bool autoplay)
    : script_(script), stats_(stats), controls_(*this), autoplayOn_(autoplay) {
    eng::Director::instance().getKeypadDispatcher().setKeysAttached(true);
}

// Every input arrives here in design pixels (the window converted its points once), so it
// goes to the library as it is.
void GameDriver::touchBegan(int id, const eng::Vec2& at) {
    rabbitrun_design_touch_began(id, at.x, at.y);
}

void GameDriver::touchMoved(int id, const eng::Vec2& at) {
    rabbitrun_design_touch_moved(id, at.x, at.y);
}

void GameDriver::touchEnded(int id, const eng::Vec2& at) {
    rabbitrun_design_touch_ended(id, at.x, at.y);
}

// The autoplayer's touches become script events, so they are recorded in the same form as scripted
// ones.
void GameDriver::touchDown(float x, float y) {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Down;
    e.x = x;
    e.y = y;
    input(e);
}

void GameDriver::touchUp(float x, float y) {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Up;
    e.x = x;
    e.y = y;
    input(e);
}

// Stamped with the number of frames already run, so the event belongs to the frame about to start.
void GameDriver::input(const ScriptEvent& e) {
    if (recorder_ && recordable(e.kind)) recorder_->record(framesRun_, e);
    apply(e);
}

void GameDriver::apply(const ScriptEvent& e) {
    const eng::Vec2 at(e.x, e.y);
    switch (e.kind) {
        case ScriptEvent::Kind::Tap:
            // Both halves arrive before the next frame runs, so the game never draws a frame
            // between them.
            touchBegan(e.id, at);
            touchEnded(e.id, at);
            break;
        case ScriptEvent::Kind::Down:
            touchBegan(e.id, at);
            break;
        case ScriptEvent::Kind::Move:
            touchMoved(e.id, at);
            break;
        case ScriptEvent::Kind::Up:
            touchEnded(e.id, at);
            break;
        case ScriptEvent::Kind::KeyBack:
            rabbitrun_key_back();
            break;
        case ScriptEvent::Kind::KeyMenu:
            rabbitrun_key_menu();
            break;
        case ScriptEvent::Kind::Key:
            // Touches that Controls makes from this key go straight to touchBegan and touchEnded,
            // not through input. A recording therefore holds the key alone and doesn't play the
            // touch twice.
            controls_.key(e.key, e.down);
            break;
        case ScriptEvent::Kind::Pad:
            controls_.pad(e.button, e.down);
            break;
        case ScriptEvent::Kind::Background:
            rabbitrun_enter_background();
            break;
        case ScriptEvent::Kind::Foreground:
            rabbitrun_enter_foreground();
            break;
        case ScriptEvent::Kind::Screenshot:
            // A failure is only remembered, and the rest of the script still runs.
            if (!screenshot(e.file)) scriptOutputFailed_ = true;
            break;
        case ScriptEvent::Kind::Dump:
            if (!writeSceneDump(e.file)) scriptOutputFailed_ = true;
            break;
        case ScriptEvent::Kind::Quit:
            // Sets a flag only; events that follow in the same frame are still applied.
            quit_ = true;
            break;
    }
}

// The script's events come before the autoplayer's, so the autoplayer decides after they have
// taken effect.
void GameDriver::beforeFrame(long frame) {
    if (script_) {
        script_->forFrame(frame, [this](const ScriptEvent& e) {
            // With a route set, scripted pad events go to it in place of input, so this path
            // neither records nor applies them.
            if (e.kind == ScriptEvent::Kind::Pad && padRoute_)
                padRoute_(e);
            else
                input(e);
        });
    }
    if (autoplayOn_) autoplay_.beforeFrame(*this);
}

void GameDriver::runFrame(float dt) {
    // Only the game's own frame lies between the two readings; the bookkeeping below isn't
    // counted. The steady clock can't jump when the system time is changed.
    const auto start = std::chrono::steady_clock::now();
    rabbitrun_frame(dt);
    const auto end = std::chrono::steady_clock::now();
    ++framesRun_;
    if (stats_) {
        stats_->recordFrame(std::chrono::duration<double, std::milli>(end - start).count(),
                            ModuleActor::liveCount(), eng::Node::liveCount());
    }
    // Moves on after the frame, by the same dt, so game time follows the frames and not the speed
    // of the machine.
    if (fakeClock_) fakeClock_->advance(dt);
    countRuns();
}

bool GameDriver::ended() const {
    return rabbitrun_has_ended() != 0;
}

bool GameDriver::screenshot(const std::string& path) {
    if (eng::Director::instance().getRenderer().saveScreenshot(path)) return true;
    eng::log("screenshot %s could not be written by this renderer", path.c_str());
    return false;
}

// Counts a run when a result layer first appears among the scene's direct children. The screen
// stays up for many frames, so onResultScreen_ remembers the last frame's answer: absent, present,
// present, absent counts one run.
void GameDriver::countRuns() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    bool result = false;
    if (scene) {
        for (eng::Node* child : scene->getChildren())
            result |= dynamic_cast<ResultLayer*>(child) != nullptr;
    }
    if (result && !onResultScreen_ && stats_) stats_->countRun();
    // Updated even without statistics or a scene, so that the next result screen is seen as new.
    onResultScreen_ = result;
}
