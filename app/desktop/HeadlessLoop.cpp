/*
 * Runs the game in a plain loop at a fixed step, without waiting between frames, and returns the
 * exit status. The renderer is registered with the Director before rabbitrun_renderer_init and
 * must stay alive until it is unregistered.
 */
#include "HeadlessLoop.h"

#include <cstdio>
#include <memory>

#include "GameDriver.h"
#include "NativeEntry.h"
#include "ShellOptions.h"
#include "eng/Director.h"
#include "eng/Renderer.h"
#ifdef RABBITRUN_HAVE_SDL
#include "eng/sdl/SdlRenderer.h"
#endif

namespace {
constexpr float kFrameSeconds = 1.f / 60.f;
}

int runHeadless(const ShellOptions& options, GameDriver& driver, bool wantsPictures) {
    std::unique_ptr<eng::Renderer> renderer;
#ifdef RABBITRUN_HAVE_SDL
    if (wantsPictures) renderer = eng::SdlRenderer::createOffscreen(960, 640);
#endif
    if (wantsPictures && !renderer)
        std::fprintf(stderr,
                     "rabbitrun: screenshots need the SDL renderer; none will be written\n");
    if (renderer) eng::Director::instance().setRenderer(renderer.get());

    rabbitrun_renderer_init(960, 640);
    // A negative options.frames means no limit, so only a quit or the end of the run stops the
    // loop.
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        driver.beforeFrame(frame);
        if (driver.quitRequested() || driver.ended()) break;
        driver.runFrame(kFrameSeconds);
        if (driver.ended()) break;
    }
    int status = 0;
    if (!options.screenshot.empty() && !driver.screenshot(options.screenshot)) status = 1;
    if (driver.scriptOutputFailed()) status = 1;
    // The Director was given a bare pointer, and the renderer is destroyed on return.
    eng::Director::instance().setRenderer(nullptr);
    return status;
}
