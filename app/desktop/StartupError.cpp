#include "StartupError.h"

#include <cstdlib>

#include "eng/Log.h"
#ifdef RABBITRUN_HAVE_SDL
#include <SDL.h>
#endif

void reportStartupError(const std::string& message, bool windowed) {
    eng::notice("rabbitrun: %s", message.c_str());
#ifdef RABBITRUN_HAVE_SDL
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // Without a display there is nobody to click the box; the log line has said it all.
    if (windowed && (set("DISPLAY") || set("WAYLAND_DISPLAY")) &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Rabbit Run cannot start", message.c_str(),
                                 nullptr) != 0)
        eng::log("rabbitrun: no message box either (%s)", SDL_GetError());
#else
    (void)windowed;
#endif
}
