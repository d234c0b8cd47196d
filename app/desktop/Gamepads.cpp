#include "Gamepads.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "GameDriver.h"
#include "InputScript.h"
#include "eng/Log.h"

namespace {

// A stick pushed past this is a d-pad press; it is let go once back under the lower mark, so a
// stick resting near the threshold does not chatter.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 8000;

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

Gamepads::~Gamepads() {
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
}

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
            if (const std::optional<PadButton> b = fromSdl(event.cbutton.button))
                button(event.cbutton.which, *b, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            stick(event.caxis.which, static_cast<SDL_GameControllerAxis>(event.caxis.axis),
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
    if (find(id)) {  // announced twice (present at start and reported again)
        SDL_GameControllerClose(controller);
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    eng::log("gamepad connected: %s", name ? name : "unnamed");
    pads_.push_back(Pad{controller, id, {}});
}

void Gamepads::removed(SDL_JoystickID id) {
    Pad* pad = find(id);
    if (!pad) return;
    // What it held is let go: a jump held on a pad that is pulled out ends.
    for (int b = 0; b < kButtons; ++b)
        if (pad->held[b]) button(id, static_cast<PadButton>(b), false);
    pad = find(id);
    SDL_GameControllerClose(pad->controller);
    pads_.erase(pads_.begin() + (pad - pads_.data()));
    eng::log("gamepad disconnected");
}

void Gamepads::button(SDL_JoystickID id, PadButton button, bool down) {
    Pad* pad = find(id);
    const int b = static_cast<int>(button);
    if (!pad || pad->held[b] == down) return;
    pad->held[b] = down;
    holders_[b] += down ? 1 : -1;
    if (holders_[b] != (down ? 1 : 0)) return;  // another pad already holds it
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Pad;
    e.button = button;
    e.down = down;
    driver_.input(e);
}

void Gamepads::stick(SDL_JoystickID id, SDL_GameControllerAxis axis, int value) {
    Pad* pad = find(id);
    if (!pad || (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY)) return;
    const bool alongX = axis == SDL_CONTROLLER_AXIS_LEFTX;
    const PadButton low = alongX ? PadButton::DpadLeft : PadButton::DpadUp;  // y grows downward
    const PadButton high = alongX ? PadButton::DpadRight : PadButton::DpadDown;
    for (const PadButton b : {low, high}) {
        const int along = b == low ? -value : value;
        const bool held = pad->held[static_cast<int>(b)];
        if (!held && along > kStickPress) button(id, b, true);
        if (held && along < kStickRelease) button(id, b, false);
    }
}
