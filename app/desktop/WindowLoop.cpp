#include "WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Controls.h"
#include "GameDriver.h"
#include "Gamepads.h"
#include "InputScript.h"
#include "NativeEntry.h"
#include "ShellOptions.h"
#include "ShellSettings.h"
#include "VirtualPad.h"
#include "WindowManager.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/FocusNavigator.h"
#include "eng/Language.h"
#include "eng/Log.h"
#include "eng/MessageBox.h"
#include "eng/ScrollView.h"
#include "eng/TextureCache.h"
#include "eng/View.h"
#include "eng/sdl/SdlMixerAudio.h"
#include "eng/sdl/SdlRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kLongestFrame = 1.f / 20.f;  // a stall (window drag, debugger) is not a leap
constexpr float kWheelStep = 40.f;           // design pixels a wheel notch scrolls a list
constexpr int kMouseTouchId = 0;

std::optional<Key> keyFromSdl(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_w:
            return Key::W;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return (key.mod & KMOD_SHIFT) ? Key::ShiftTab : Key::Tab;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

// Whether opening sound is worth trying: a driver chosen in SDL_AUDIODRIVER, a sound server
// (PulseAudio, PipeWire) or a sound card. Without any, ALSA would print its own errors on the
// terminal as SDL probes it.
bool soundOutputLikely() {
    auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    if (set("SDL_AUDIODRIVER") || set("PULSE_SERVER")) return true;
    std::error_code ec;
    if (const char* runtime = SDL_getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::filesystem::path dir(runtime);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) ||
            std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

// The window, its renderer and the game's view of them, for one windowed session.
class GameWindow {
public:
    GameWindow(SDL_Window* window, GameDriver& driver)
        : window_(window), driver_(driver), pads_(driver) {}

    bool start();
    void handle(const SDL_Event& event);
    // The close button was pressed: the back key went to the game.
    bool closeRequested() const { return closeRequested_; }
    // The output may have changed size without an event saying so (full screen on some
    // servers); checked once a frame.
    void resized();
    void toggleFullscreen();
    bool isFullscreen() const {
        return coverDisplay_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }
    void stop();
    // The title names the game in the language it speaks; true once when a language was
    // chosen in the game since the last call.
    bool followLanguage();

private:
    void keyboard(const SDL_KeyboardEvent& key);
    void toBackground();
    void toForeground();
    // A touch from the mouse or a finger, at a point of the window (`x`, `y` in window
    // coordinates, or drawable pixels when `drawable`).
    void touch(ScriptEvent::Kind kind, int id, float x, float y, bool drawable = false);
    eng::Vec2 toDesign(float x, float y, bool drawable) const;

    SDL_Window* window_;
    GameDriver& driver_;
    Gamepads pads_;
    std::unique_ptr<eng::SdlRenderer> renderer_;
    int gameWidth() const { return static_cast<int>(area_.size.width); }
    int gameHeight() const { return static_cast<int>(area_.size.height); }

    int width_ = 0, height_ = 0;  // drawable pixels
    eng::Rect area_;              // the game's part of them
    bool background_ = false;
    bool mouseDown_ = false;
    bool closeRequested_ = false;
    // Full screen made by hand on a bare X server: a borderless window over the display, and
    // where the window was before.
    bool coverDisplay_ = false;
    SDL_Rect windowed_{};
    std::string language_ = eng::Language::instance().code();
};

const char* windowTitle(const std::string& language) {
    return language == "zh" ? "兔子快跑" : "Rabbit Run";
}

bool GameWindow::followLanguage() {
    const std::string& code = eng::Language::instance().code();
    if (code == language_) return false;
    language_ = code;
    SDL_SetWindowTitle(window_, windowTitle(code));
    return true;
}

bool GameWindow::start() {
    renderer_ = eng::SdlRenderer::createForWindow(window_);
    if (!renderer_) return false;
    // The engine's message box (a save that failed, a damaged table) in front of the player.
    eng::setMessageBoxHandler(
        [window = window_](const std::string& text, const std::string& title) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), window);
        });
    eng::Director::instance().setRenderer(renderer_.get());
    eng::TextureCache::instance().setDecodeAhead(true);
    if (!soundOutputLikely())
        eng::log("no sound card or sound server found; playing silently");
    else if (auto audio = eng::SdlMixerAudio::create())
        eng::AudioEngine::setInstance(std::move(audio));
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &width_, &height_);
    area_ = renderer_->gameArea();
    rabbitrun_renderer_init(gameWidth(), gameHeight());
    driver_.controls().setFullscreenToggle(
        [](void* self) { static_cast<GameWindow*>(self)->toggleFullscreen(); }, this);
    return true;
}

void GameWindow::stop() {
    driver_.controls().setFullscreenToggle(nullptr, nullptr);
    eng::setMessageBoxHandler(nullptr);
    eng::Director::instance().setRenderer(nullptr);
    eng::TextureCache::instance().setDecodeAhead(false);
    renderer_.reset();
    eng::AudioEngine::setInstance(nullptr);  // closes the device before SDL goes
}

void GameWindow::handle(const SDL_Event& event) {
    if (pads_.handle(event)) return;
    switch (event.type) {
        case SDL_QUIT:
            // The close button is the back key: the game ends itself.
            if (!closeRequested_) {
                closeRequested_ = true;
                ScriptEvent back;
                back.kind = ScriptEvent::Kind::KeyBack;
                driver_.input(back);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    resized();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    toBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    toForeground();
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
            // Only render-target contents are gone; every frame is drawn afresh anyway.
            break;
        case SDL_RENDER_DEVICE_RESET:
            // A new drawing device: the library restores its pictures on the second init.
            renderer_->invalidateDeviceObjects();
            rabbitrun_renderer_init(gameWidth(), gameHeight());
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            mouseDown_ = true;
            touch(ScriptEvent::Kind::Down, kMouseTouchId, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            touch(ScriptEvent::Kind::Move, kMouseTouchId, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                break;
            mouseDown_ = false;
            touch(ScriptEvent::Kind::Up, kMouseTouchId, event.button.x, event.button.y);
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            // Wheel down (negative y) shows what lies further down: the content moves up.
            const eng::Vec2 delta(-event.wheel.preciseX * flip * kWheelStep,
                                  -event.wheel.preciseY * flip * kWheelStep);
            eng::ScrollView::scrollAt(toDesign(static_cast<float>(x), static_cast<float>(y), false),
                                      delta);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger ids start above the mouse's touch id 0, so both can be down at once.
            const int id = static_cast<int>(event.tfinger.fingerId) + 1;
            const float x = event.tfinger.x * static_cast<float>(width_);
            const float y = event.tfinger.y * static_cast<float>(height_);
            const ScriptEvent::Kind kind = event.type == SDL_FINGERDOWN ? ScriptEvent::Kind::Down
                                           : event.type == SDL_FINGERMOTION
                                               ? ScriptEvent::Kind::Move
                                               : ScriptEvent::Kind::Up;
            touch(kind, id, x, y, true);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            keyboard(event.key);
            break;
        default:
            break;
    }
}

void GameWindow::keyboard(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;  // a held key is one press
    const bool down = key.type == SDL_KEYDOWN;
    if (key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT)) {
        if (down) toggleFullscreen();
        return;
    }
    const std::optional<Key> name = keyFromSdl(key.keysym);
    if (!name) return;
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Key;
    e.key = *name;
    e.down = down;
    driver_.input(e);
}

void GameWindow::resized() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &w, &h);
    if (w <= 0 || h <= 0 || (w == width_ && h == height_)) return;
    width_ = w;
    height_ = h;
    renderer_->setOutputSize(w, h);
    area_ = renderer_->gameArea();
    if (eng::View* view = eng::Director::instance().getView())
        view->setFrameSize(area_.size.width, area_.size.height);
}

void GameWindow::toBackground() {
    if (background_) return;
    background_ = true;
    rabbitrun_enter_background();
}

void GameWindow::toForeground() {
    if (!background_) return;
    background_ = false;
    rabbitrun_enter_foreground();
}

void GameWindow::toggleFullscreen() {
    if (coverDisplay_ || onBareXServer(window_)) {
        // Nobody would honour a full-screen request: the window covers the display itself.
        coverDisplay_ = !coverDisplay_;
        if (coverDisplay_) {
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
            SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
            SDL_Rect display{};
            SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        } else {
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        eng::log("full screen cannot be switched (%s)", SDL_GetError());
}

eng::Vec2 GameWindow::toDesign(float x, float y, bool drawable) const {
    if (!drawable) {
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(window_, &windowW, &windowH);
        if (windowW > 0) x *= static_cast<float>(width_) / static_cast<float>(windowW);
        if (windowH > 0) y *= static_cast<float>(height_) / static_cast<float>(windowH);
    }
    // The game's device is its area of the output, bars left out.
    x -= area_.origin.x;
    y -= area_.origin.y;
    const eng::View* view = eng::Director::instance().getView();
    return view ? view->deviceToDesign({x, y}) : eng::Vec2(x, 640.f - y);
}

void GameWindow::touch(ScriptEvent::Kind kind, int id, float x, float y, bool drawable) {
    // A finger or the mouse takes over from keyboard focus.
    if (kind == ScriptEvent::Kind::Down) eng::Director::instance().getFocusNavigator().hide();
    const eng::Vec2 at = toDesign(x, y, drawable);
    ScriptEvent e;
    e.kind = kind;
    e.id = id;
    e.x = at.x;
    e.y = at.y;
    driver_.input(e);
}

// A language chosen in the game is kept for the next starts at once, beside the settings the
// file already holds.
void keepLanguage(const std::string& code, ShellSettings& settings) {
    settings.lang = code;
    const std::string path = shellSettingsPath();
    ShellSettings kept = loadShellSettings(path);
    kept.lang = code;
    saveShellSettings(kept, path);
}

int play(const ShellOptions& options, GameDriver& driver, GameWindow& window,
         ShellSettings& settings) {
    if (!window.start()) return 1;
    if (options.fullscreen) window.toggleFullscreen();
    // A scripted or recorded session steps exactly 1/60 s a frame, so that it plays the same
    // when it is played again.
    const bool fixedSteps = !options.script.empty() || !options.record.empty();
    Clock::time_point last = Clock::now();
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        const Clock::time_point frameStart = Clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) window.handle(event);
        window.resized();
        driver.beforeFrame(frame);
        if (driver.quitRequested() || driver.ended()) break;

        const Clock::time_point now = Clock::now();
        const float dt =
            frame == 0 || fixedSteps
                ? static_cast<float>(kFrameSeconds)
                : std::clamp(std::chrono::duration<float>(now - last).count(), 0.f, kLongestFrame);
        last = now;
        driver.runFrame(dt);
        if (window.followLanguage()) keepLanguage(eng::Language::instance().code(), settings);
        if (driver.ended()) break;
        if (window.closeRequested()) {
            eng::log("the game kept running after the back key; closing the window");
            break;
        }

        // Vsync may already have held us back; otherwise wait out the rest of the 1/60 s.
        const auto next = frameStart + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(kFrameSeconds));
        if (Clock::now() < next) std::this_thread::sleep_until(next);
    }
    if (!options.screenshot.empty() && !driver.screenshot(options.screenshot)) return 1;
    return driver.scriptOutputFailed() ? 1 : 0;
}

// Without a display SDL would fall back to its offscreen and dummy drivers and play in a window
// nobody sees, so only drivers that show something are tried, and only those that can connect
// (probing Wayland without a runtime directory prints libwayland's own complaint). A driver
// named in SDL_VIDEODRIVER is used as given.
void chooseVideoDrivers() {
    if (SDL_getenv("SDL_VIDEODRIVER")) return;
    auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    std::string drivers;
    if (set("DISPLAY")) drivers += "x11,";
    if (set("WAYLAND_DISPLAY") || set("XDG_RUNTIME_DIR")) drivers += "wayland,";
    drivers += "KMSDRM";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

}  // namespace

int runWindowed(const ShellOptions& options, GameDriver& driver, ShellSettings& window) {
    chooseVideoDrivers();
    // Sound is opened on its own later: a machine without an audio device still plays.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr,
                     "rabbitrun: no display found (%s); run with --headless to play without a "
                     "window\n",
                     SDL_GetError());
        return 1;
    }
    // Full screen is switched on once the window is there, the same way F11 does it (a window
    // created full screen on a bare X server keeps its size).
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* sdlWindow =
        SDL_CreateWindow(windowTitle(eng::Language::instance().code()), SDL_WINDOWPOS_CENTERED,
                         SDL_WINDOWPOS_CENTERED, options.windowWidth, options.windowHeight, flags);
    if (!sdlWindow) {
        std::fprintf(stderr, "rabbitrun: cannot open a window (%s)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    GameWindow gameWindow(sdlWindow, driver);
    VirtualPad virtualPad;
    if (VirtualPad::wanted() && virtualPad.attach())
        driver.setPadRoute([&virtualPad](const ScriptEvent& e) { virtualPad.press(e); });
    const int status = play(options, driver, gameWindow, window);
    driver.setPadRoute(nullptr);
    gameWindow.stop();
    window.fullscreen = gameWindow.isFullscreen();
    if (!window.fullscreen) SDL_GetWindowSize(sdlWindow, &window.windowWidth, &window.windowHeight);
    SDL_DestroyWindow(sdlWindow);
    SDL_Quit();
    return status;
}
