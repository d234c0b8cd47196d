#include "GameDriver.h"

#include <chrono>

#include "Frame/ModuleActor.h"
#include "FrameStats.h"
#include "InputScript.h"
#include "NativeEntry.h"
#include "Progress/ResultLayer.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Node.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"

namespace {
constexpr int kMouseTouchId = 0;
}

GameDriver::GameDriver(InputScript* script, FrameStats* stats, bool autoplay)
    : script_(script), stats_(stats), autoplayOn_(autoplay) {}

void GameDriver::setDeviceSize(int width, int height) {
    deviceWidth_ = width;
    deviceHeight_ = height;
}

void GameDriver::touchDown(float x, float y) {
    rabbitrun_touch_began(kMouseTouchId, x * deviceWidth_ / 960.f,
                          (640.f - y) * deviceHeight_ / 640.f);
}

void GameDriver::touchUp(float x, float y) {
    rabbitrun_touch_ended(kMouseTouchId, x * deviceWidth_ / 960.f,
                          (640.f - y) * deviceHeight_ / 640.f);
}

void GameDriver::beforeFrame(long frame) {
    if (script_) {
        script_->forFrame(frame, [this](const ScriptEvent& e) {
            switch (e.kind) {
                case ScriptEvent::Kind::Tap:
                    tap(e.x, e.y);
                    break;
                case ScriptEvent::Kind::Down:
                    touchDown(e.x, e.y);
                    break;
                case ScriptEvent::Kind::Up:
                    touchUp(e.x, e.y);
                    break;
                case ScriptEvent::Kind::KeyBack:
                    rabbitrun_key_back();
                    break;
                case ScriptEvent::Kind::KeyMenu:
                    rabbitrun_key_menu();
                    break;
                case ScriptEvent::Kind::Background:
                    rabbitrun_enter_background();
                    break;
                case ScriptEvent::Kind::Foreground:
                    rabbitrun_enter_foreground();
                    break;
                case ScriptEvent::Kind::Screenshot:
                    screenshot(e.file);
                    break;
                case ScriptEvent::Kind::Quit:
                    quit_ = true;
                    break;
            }
        });
    }
    if (autoplayOn_) autoplay_.beforeFrame(*this);
}

void GameDriver::runFrame(float dt) {
    const auto start = std::chrono::steady_clock::now();
    rabbitrun_frame(dt);
    const auto end = std::chrono::steady_clock::now();
    if (stats_) {
        stats_->recordFrame(std::chrono::duration<double, std::milli>(end - start).count(),
                            ModuleActor::liveCount(), eng::Node::liveCount());
    }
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

void GameDriver::countRuns() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    bool result = false;
    if (scene) {
        for (eng::Node* child : scene->getChildren())
            result |= dynamic_cast<ResultLayer*>(child) != nullptr;
    }
    if (result && !onResultScreen_ && stats_) stats_->countRun();
    onResultScreen_ = result;
}
