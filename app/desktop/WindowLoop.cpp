#include "WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "GameDriver.h"
#include "NativeEntry.h"
#include "ShellOptions.h"
#include "ShellSettings.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/MessageBox.h"
#include "eng/View.h"
#include "eng/sdl/SdlMixerAudio.h"
#include "eng/sdl/SdlRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kLongestFrame = 1.f / 20.f;  // a stall (window drag, debugger) is not a leap
// Space and Up tap the middle of the screen, where the title screen has no button.
constexpr float kKeyTapX = 480.f, kKeyTapY = 330.f;

// The window, its renderer and the game's view of them, for one windowed session.
class GameWindow {
public:
    GameWindow(SDL_Window* window, GameDriver& driver) : window_(window), driver_(driver) {}

    bool start();
    // Handles one event; false when the window closed.
    bool handle(const SDL_Event& event);
    void stop();

private:
    void resized();
    void toBackground();
    void toForeground();
    void toggleFullscreen();
    // Sends a mouse touch, window coordinates turned into drawable (device) pixels.
    void touch(void (*entry)(int, float, float), int id, int x, int y);

    SDL_Window* window_;
    GameDriver& driver_;
    std::unique_ptr<eng::SdlRenderer> renderer_;
    int width_ = 0, height_ = 0;  // drawable pixels
    bool background_ = false;
    bool mouseDown_ = false;
};

bool GameWindow::start() {
    renderer_ = eng::SdlRenderer::createForWindow(window_);
    if (!renderer_) return false;
    // The engine's message box (a save that failed, a damaged table) in front of the player.
    eng::setMessageBoxHandler(
        [window = window_](const std::string& text, const std::string& title) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), window);
        });
    eng::Director::instance().setRenderer(renderer_.get());
    if (auto audio = eng::SdlMixerAudio::create()) eng::AudioEngine::setInstance(std::move(audio));
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &width_, &height_);
    driver_.setDeviceSize(width_, height_);
    rabbitrun_renderer_init(width_, height_);
    return true;
}

void GameWindow::stop() {
    eng::setMessageBoxHandler(nullptr);
    eng::Director::instance().setRenderer(nullptr);
    renderer_.reset();
    eng::AudioEngine::setInstance(nullptr);  // closes the device before SDL goes
}

bool GameWindow::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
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
            rabbitrun_renderer_init(width_, height_);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            mouseDown_ = true;
            touch(rabbitrun_touch_began, 0, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            touch(rabbitrun_touch_moved, 0, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                break;
            mouseDown_ = false;
            touch(rabbitrun_touch_ended, 0, event.button.x, event.button.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger ids start above the mouse's touch id 0, so both can be down at once.
            const int id = static_cast<int>(event.tfinger.fingerId) + 1;
            const float x = event.tfinger.x * static_cast<float>(width_);
            const float y = event.tfinger.y * static_cast<float>(height_);
            if (event.type == SDL_FINGERDOWN) rabbitrun_touch_began(id, x, y);
            if (event.type == SDL_FINGERMOTION) rabbitrun_touch_moved(id, x, y);
            if (event.type == SDL_FINGERUP) rabbitrun_touch_ended(id, x, y);
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            switch (event.key.keysym.sym) {
                case SDLK_SPACE:
                case SDLK_UP:
                    driver_.tap(kKeyTapX, kKeyTapY);
                    break;
                case SDLK_ESCAPE:
                    rabbitrun_key_back();
                    break;
                case SDLK_F1:
                    rabbitrun_key_menu();
                    break;
                case SDLK_F11:
                    toggleFullscreen();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return true;
}

void GameWindow::resized() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &w, &h);
    if (w <= 0 || h <= 0 || (w == width_ && h == height_)) return;
    width_ = w;
    height_ = h;
    renderer_->setOutputSize(w, h);
    driver_.setDeviceSize(w, h);
    if (eng::View* view = eng::Director::instance().getView())
        view->setFrameSize(static_cast<float>(w), static_cast<float>(h));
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
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        eng::log("full screen cannot be switched (%s)", SDL_GetError());
}

void GameWindow::touch(void (*entry)(int, float, float), int id, int x, int y) {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const float sx = windowW > 0 ? static_cast<float>(width_) / static_cast<float>(windowW) : 1.f;
    const float sy = windowH > 0 ? static_cast<float>(height_) / static_cast<float>(windowH) : 1.f;
    entry(id, static_cast<float>(x) * sx, static_cast<float>(y) * sy);
}

int play(const ShellOptions& options, GameDriver& driver, GameWindow& window) {
    if (!window.start()) return 1;
    Clock::time_point last = Clock::now();
    bool open = true;
    for (long frame = 0; open && (options.frames < 0 || frame < options.frames); ++frame) {
        const Clock::time_point frameStart = Clock::now();
        SDL_Event event;
        while (open && SDL_PollEvent(&event)) open = window.handle(event);
        if (!open) break;
        driver.beforeFrame(frame);
        if (driver.quitRequested() || driver.ended()) break;

        const Clock::time_point now = Clock::now();
        const float dt = frame == 0 ? static_cast<float>(kFrameSeconds)
                                    : std::clamp(std::chrono::duration<float>(now - last).count(),
                                                 0.f, kLongestFrame);
        last = now;
        driver.runFrame(dt);
        if (driver.ended()) break;

        // Vsync may already have held us back; otherwise wait out the rest of the 1/60 s.
        const auto next = frameStart + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(kFrameSeconds));
        if (Clock::now() < next) std::this_thread::sleep_until(next);
    }
    if (!options.screenshot.empty() && !driver.screenshot(options.screenshot)) return 1;
    return 0;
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
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr,
                     "rabbitrun: no display found (%s); run with --headless to play without a "
                     "window\n",
                     SDL_GetError());
        return 1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sdlWindow =
        SDL_CreateWindow("Rabbit Run", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.windowWidth, options.windowHeight, flags);
    if (!sdlWindow) {
        std::fprintf(stderr, "rabbitrun: cannot open a window (%s)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    GameWindow gameWindow(sdlWindow, driver);
    const int status = play(options, driver, gameWindow);
    gameWindow.stop();
    window.fullscreen = (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!window.fullscreen) SDL_GetWindowSize(sdlWindow, &window.windowWidth, &window.windowHeight);
    SDL_DestroyWindow(sdlWindow);
    SDL_Quit();
    return status;
}
