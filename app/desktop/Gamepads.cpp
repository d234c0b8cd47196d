/*
 * Turns SDL controller events into pad script events. handle() maps the listed buttons and the
 * left stick and hands them to presses_, whose callback sends the merged changes to
 * GameDriver::input(). An SDL "added" event carries a device index, but later events carry the
 * joystick instance id, so pads_ is keyed by that id. Button and stick events count only for a pad
 * that added() has opened.
 */
#include "Gamepads.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "GameDriver.h"
#include "InputScript.h"
#include "eng/Log.h"

namespace {

constexpr std::array<std::pair<PadButton, SDL_GameControllerButton>, 10> kSdlButtons{
    {{PadButton::A, SDL_CONTROLLER_BUTTON_A},
     {PadButton::B, SDL_CONTROLLER_BUTTON_B},
     {PadButton::X, SDL_CONTROLLER_BUTTON_X},
     {PadButton::Y, SDL_CONTROLLER_BUTTON_Y},
     {PadButton::Start, SDL_CONTROLLER_BUTTON_START},
     {PadButton::Back, SDL_CONTROLLER_BUTTON_BACK},
     {PadButton::DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
     {PadButton::DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
     {PadButton::DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
     {PadButton::DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}}};

std::optional<PadButton> fromSdl(Uint8 button) {
    for (const auto& [ours, sdl] : kSdlButtons)
        if (sdl == button) return ours;
    return std::nullopt;
}

}  // namespace

SDL_GameControllerButton sdlButton(PadButton button) {
    for (const auto& [ours, sdl] : kSdlButtons)
        if (ours == button) return sdl;
    return SDL_CONTROLLER_BUTTON_INVALID;
}

// The callback keeps a reference to `driver`, so the driver must outlive this object.
Gamepads::Gamepads(GameDriver& driver)
    : presses_([&driver](PadButton button, bool down) {
          ScriptEvent e;
          e.kind = ScriptEvent::Kind::Pad;
          e.button = button;
          e.down = down;
          driver.input(e);
      }) {}

Gamepads::~Gamepads() {
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
}

// The pointer goes into pads_ and is good only until the next push_back or erase.
Gamepads::Pad* Gamepads::find(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    return it == pads_.end() ? nullptr : &*it;
}

bool Gamepads::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            added(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removed(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Buttons outside kSdlButtons are still consumed but press nothing. The find() check
            // matters because PadPresses creates an entry for any id it is given.
            if (const std::optional<PadButton> b = fromSdl(event.cbutton.button);
                b && find(event.cbutton.which))
                presses_.button(event.cbutton.which, *b, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (find(event.caxis.which) && (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                                            event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY))
                presses_.stick(event.caxis.which, event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX,
                               event.caxis.value);
            return true;
        default:
            return false;
    }
}

void Gamepads::added(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        eng::log("gamepad %d cannot be opened (%s)", deviceIndex, SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL counts opens of the same device, so this close gives back only the second open and the
    // stored controller stays usable.
    if (find(id)) {  // announced twice (present at start and reported again)
        SDL_GameControllerClose(controller);
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    eng::log("gamepad connected: %s", name ? name : "unnamed");
    pads_.push_back(Pad{controller, id});
}

void Gamepads::removed(SDL_JoystickID id) {
    Pad* pad = find(id);
    if (!pad) return;
    // Goes before the erase so that buttons still held on this pad are released through the
    // callback.
    presses_.removed(id);
    SDL_GameControllerClose(pad->controller);
    // The pointer's distance from data() is the element's index; `pad` must not be used after
    // this.
    pads_.erase(pads_.begin() + (pad - pads_.data()));
    eng::log("gamepad disconnected");
}
