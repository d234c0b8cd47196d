/*
 * Runs the game behind a plain C interface that a shell drives with surface, frame, touch, key and
 * lifecycle calls. The first rabbitrun_renderer_init creates the view and the app; until then
 * frames and background changes do nothing. Touches in device pixels are converted to design
 * pixels and handed to the rabbitrun_design_touch functions, which a shell can also call directly.
 * One Library object holds the state these calls share, without a lock, so they must come one at a
 * time.
 */
#include "NativeEntry.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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
#include "eng/UserDefault.h"
#include "eng/View.h"

namespace {

// The last known position of a finger, so that a cancel the shell did not send still has a point
// to report.
struct HeldTouch {
    int id;
    eng::Vec2 at;  // design pixels
};

struct Library {
    // The director is given only a raw pointer to this view; ownership stays here.
    std::unique_ptr<eng::View> view;
    std::unique_ptr<GameApp> app;
    int appsCreated = 0;
    int surfaceRestores = 0;
    // Between entering the background and coming back, touches and keys are not the player's
    // (a click that gives a window its focus back, say): they reach nothing. The game cannot
    // react to them anyway while it is paused for the background.
    bool inBackground = false;
    std::vector<HeldTouch> held;  // delivered touches that have not ended yet
};

// Allocated and never deleted, so no static destructor tears down the view or the app at process
// exit.
Library& library() {
    static Library* lib = new Library();  // lives as long as the process
    return *lib;
}

// Before there is a view to convert with, the position passes through unchanged.
eng::Vec2 toDesign(float x, float y) {
    eng::View* view = eng::Director::instance().getView();
    return view ? view->deviceToDesign({x, y}) : eng::Vec2(x, y);
}

void forgetTouch(int id) {
    std::vector<HeldTouch>& held = library().held;
    held.erase(
        std::remove_if(held.begin(), held.end(), [id](const HeldTouch& t) { return t.id == id; }),
        held.end());
}

// Touches in progress end as cancelled when the game leaves for the background: their own
// ends, if they come at all, come when the game no longer expects them.
void cancelHeldTouches() {
    std::vector<HeldTouch> held;
    // The shared list is emptied before the first cancel goes out, so a handler that changes it
    // cannot disturb the loop.
    held.swap(library().held);
    for (const HeldTouch& t : held)
        eng::Director::instance().getTouchDispatcher().touchCancelled(t.id, t.at);
}

// Brings the graphics back for a new surface. The renderer and texture cache hear of the loss
// before the textures are reloaded, and the event is posted after the reload, so its listeners run
// with that step already done.
void restoreGraphicsState() {
    eng::Director& director = eng::Director::instance();
    director.getRenderer().invalidateDeviceObjects();
    eng::TextureCache::instance().deviceLost();
    eng::TextureCache::instance().reloadAllTextures();
    eng::NotificationCenter::instance().postNotification("event_come_to_foreground", nullptr);
    director.setGLDefaultValues();
    ++library().surfaceRestores;
}

}  // namespace

extern "C" {

// A null argument leaves the matching directory as it is.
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
    // A director that already has a view means the game is running and only its surface is new:
    // the size is updated and the graphics restored, but no second app is made.
    if (!director.getView()) {
        lib.view = std::make_unique<eng::View>();
        // The size is set before the director gets the view and before the app runs, so start-up
        // code can already rely on it.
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
    // Frames that arrive before the app exists or after the game has ended are dropped.
    if (!library().app || eng::Director::instance().hasEnded()) return;
    eng::Director::instance().mainLoop(dt);
    eng::UserDefault::instance().reportProblems();
}

void rabbitrun_touch_began(int id, float x, float y) {
    const eng::Vec2 at = toDesign(x, y);
    rabbitrun_design_touch_began(id, at.x, at.y);
}
void rabbitrun_touch_moved(int id, float x, float y) {
    const eng::Vec2 at = toDesign(x, y);
    rabbitrun_design_touch_moved(id, at.x, at.y);
}
void rabbitrun_touch_ended(int id, float x, float y) {
    const eng::Vec2 at = toDesign(x, y);
    rabbitrun_design_touch_ended(id, at.x, at.y);
}
void rabbitrun_touch_cancelled(int id, float x, float y) {
    const eng::Vec2 at = toDesign(x, y);
    rabbitrun_design_touch_cancelled(id, at.x, at.y);
}

void rabbitrun_design_touch_began(int id, float x, float y) {
    Library& lib = library();
    const eng::Vec2 at(x, y);
    if (lib.inBackground) {
        eng::log("touch %d at design (%.0f, %.0f) ignored: the game is in the background", id, at.x,
                 at.y);
        return;
    }
    eng::log("touch %d began at design (%.0f, %.0f)", id, at.x, at.y);
    // A repeated begin without an end between them replaces the old entry, so each id is held at
    // most once. The touch is recorded before it is dispatched; if a handler sends the game to the
    // background, this touch is cancelled too.
    forgetTouch(id);
    lib.held.push_back({id, at});
    eng::Director::instance().getTouchDispatcher().touchBegan(id, at);
}
void rabbitrun_design_touch_moved(int id, float x, float y) {
    if (library().inBackground) return;
    const eng::Vec2 at(x, y);
    // Keeps the position current for a later cancel. A move for an id that is not held changes
    // nothing here but is still dispatched.
    for (HeldTouch& t : library().held)
        if (t.id == id) t.at = at;
    eng::Director::instance().getTouchDispatcher().touchMoved(id, at);
}
void rabbitrun_design_touch_ended(int id, float x, float y) {
    // Nothing is lost by dropping this end: entering the background has already cancelled the
    // touch.
    if (library().inBackground) return;
    // Forgotten before dispatch, so a touch that is ending cannot be cancelled as well if its
    // handler leads to the background.
    forgetTouch(id);
    eng::Director::instance().getTouchDispatcher().touchEnded(id, eng::Vec2(x, y));
}
void rabbitrun_design_touch_cancelled(int id, float x, float y) {
    if (library().inBackground) return;
    forgetTouch(id);
    eng::Director::instance().getTouchDispatcher().touchCancelled(id, eng::Vec2(x, y));
}

void rabbitrun_key_back() {
    if (library().inBackground) return;
    eng::Director::instance().getKeypadDispatcher().dispatchBack();
}
void rabbitrun_key_menu() {
    if (library().inBackground) return;
    eng::Director::instance().getKeypadDispatcher().dispatchMenu();
}

void rabbitrun_enter_background() {
    Library& lib = library();
    // A repeated call does nothing, so the app hears of each change once, however often the shell
    // reports it.
    if (!lib.app || lib.inBackground) return;
    // The flag goes up first, so input sent while the touches are being cancelled is already
    // ignored. The app is told after that, with no touch left in progress.
    lib.inBackground = true;
    cancelHeldTouches();
    lib.app->applicationDidEnterBackground();
    // The system may end a game in the background without another word: what was saved
    // must be on disk by now.
    eng::UserDefault::instance().sync();
}
void rabbitrun_enter_foreground() {
    Library& lib = library();
    if (!lib.app || !lib.inBackground) return;
    // Cleared before the app is told, so input arriving during that call gets through. The held
    // list is still empty here, as begins were ignored in the background.
    lib.inBackground = false;
    lib.app->applicationWillEnterForeground();
}

int rabbitrun_has_ended() {
    return eng::Director::instance().hasEnded() ? 1 : 0;
}

const char* rabbitrun_state_report() {
    // The returned pointer belongs to this static string and its text holds only until the next
    // call; a caller that needs it longer must copy it.
    static std::string report;
    const Library& lib = library();
    eng::Director& director = eng::Director::instance();
    char text[256];
    // snprintf cuts a longer report to 255 characters plus the terminator.
    std::snprintf(text, sizeof text,
                  "apps=%d restores=%d background=%d paused=%d ended=%d running=%d frames=%llu "
                  "textures=%zu gameStart=%d nodes=%zu",
                  lib.appsCreated, lib.surfaceRestores, lib.inBackground ? 1 : 0,
                  director.isPaused() ? 1 : 0, director.hasEnded() ? 1 : 0,
                  director.getRunningScene() ? 1 : 0,
                  static_cast<unsigned long long>(director.getTotalFrames()),
                  eng::TextureCache::instance().count(),
                  GameInfo::instance()->getIsGameStart() ? 1 : 0, eng::Node::liveCount());
    report = text;
    return report.c_str();
}

}  // extern "C"
