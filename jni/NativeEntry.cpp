#include "NativeEntry.h"

#include <cstdio>
#include <memory>
#include <string>

#include "Frame/GameApp.h"
#include "Frame/GameInfo.h"
#include "eng/Application.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/KeypadDispatcher.h"
#include "eng/Language.h"
#include "eng/Log.h"
#include "eng/Node.h"
#include "eng/NotificationCenter.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"
#include "eng/TextureCache.h"
#include "eng/TouchDispatcher.h"
#include "eng/View.h"

namespace {

struct Library {
    std::unique_ptr<eng::View> view;
    std::unique_ptr<GameApp> app;
    int appsCreated = 0;
    int surfaceRestores = 0;
};

Library& library() {
    static Library* lib = new Library();  // lives as long as the process
    return *lib;
}

eng::Vec2 toDesign(float x, float y) {
    eng::View* view = eng::Director::instance().getView();
    return view ? view->deviceToDesign({x, y}) : eng::Vec2(x, y);
}

void restoreGraphicsState() {
    eng::Director& director = eng::Director::instance();
    director.getRenderer().invalidateDeviceObjects();
    eng::TextureCache::instance().reloadAllTextures();
    eng::NotificationCenter::instance().postNotification("event_come_to_foreground", nullptr);
    director.setGLDefaultValues();
    ++library().surfaceRestores;
}

}  // namespace

extern "C" {

void rabbitrun_set_paths(const char* assetRoot, const char* saveDir) {
    if (assetRoot) eng::FileUtils::instance().setAssetRoot(assetRoot);
    if (saveDir) eng::FileUtils::instance().setWritablePath(saveDir);
}

void rabbitrun_set_language(const char* code) {
    eng::Language::instance().select(code ? code : "");
}

void rabbitrun_renderer_init(int width, int height) {
    Library& lib = library();
    eng::Director& director = eng::Director::instance();
    if (!director.getView()) {
        lib.view = std::make_unique<eng::View>();
        lib.view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        director.setView(lib.view.get());
        lib.app = std::make_unique<GameApp>();
        ++lib.appsCreated;
        lib.app->run();
        return;
    }
    if (lib.view) lib.view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    restoreGraphicsState();
}

void rabbitrun_frame(float dt) {
    if (!library().app || eng::Director::instance().hasEnded()) return;
    eng::Director::instance().mainLoop(dt);
}

void rabbitrun_touch_began(int id, float x, float y) {
    const eng::Vec2 at = toDesign(x, y);
    eng::log("touch %d began at design (%.0f, %.0f)", id, at.x, at.y);
    eng::Director::instance().getTouchDispatcher().touchBegan(id, at);
}
void rabbitrun_touch_moved(int id, float x, float y) {
    eng::Director::instance().getTouchDispatcher().touchMoved(id, toDesign(x, y));
}
void rabbitrun_touch_ended(int id, float x, float y) {
    eng::Director::instance().getTouchDispatcher().touchEnded(id, toDesign(x, y));
}
void rabbitrun_touch_cancelled(int id, float x, float y) {
    eng::Director::instance().getTouchDispatcher().touchCancelled(id, toDesign(x, y));
}

void rabbitrun_key_back() {
    eng::Director::instance().getKeypadDispatcher().dispatchBack();
}
void rabbitrun_key_menu() {
    eng::Director::instance().getKeypadDispatcher().dispatchMenu();
}

void rabbitrun_enter_background() {
    if (library().app) library().app->applicationDidEnterBackground();
}
void rabbitrun_enter_foreground() {
    if (library().app) library().app->applicationWillEnterForeground();
}

int rabbitrun_has_ended() {
    return eng::Director::instance().hasEnded() ? 1 : 0;
}

const char* rabbitrun_state_report() {
    static std::string report;
    const Library& lib = library();
    eng::Director& director = eng::Director::instance();
    char text[256];
    std::snprintf(text, sizeof text,
                  "apps=%d restores=%d paused=%d ended=%d running=%d frames=%llu textures=%zu "
                  "gameStart=%d nodes=%zu",
                  lib.appsCreated, lib.surfaceRestores, director.isPaused() ? 1 : 0,
                  director.hasEnded() ? 1 : 0, director.getRunningScene() ? 1 : 0,
                  static_cast<unsigned long long>(director.getTotalFrames()),
                  eng::TextureCache::instance().count(),
                  GameInfo::instance()->getIsGameStart() ? 1 : 0, eng::Node::liveCount());
    report = text;
    return report.c_str();
}

}  // extern "C"
