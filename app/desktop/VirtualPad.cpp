/*
 * Feeds scripted button events to a virtual SDL joystick. attach must succeed first: it registers
 * the device and opens the handle that press writes to, and without a handle press does nothing.
 */
#include "VirtualPad.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "Gamepads.h"
#include "InputScript.h"
#include "eng/Log.h"

// Only the exact text "1" turns the hook on.
bool VirtualPad::wanted() {
    const char* value = std::getenv("RABBITRUN_TEST_VIRTUAL_PAD");
    return value && std::strcmp(value, "1") == 0;
}

VirtualPad::~VirtualPad() {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
}

bool VirtualPad::attach() {
    SDL_VirtualJoystickDesc desc;
    // The fields not set below, SDL's optional callbacks among them, must be zero.
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // SDL's own counts leave room for each standard controller axis and button.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Rabbit Run test pad";
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex_ < 0) {
        eng::log("no virtual gamepad (%s)", SDL_GetError());
        return false;
    }
    joystick_ = SDL_JoystickOpen(deviceIndex_);
    if (!joystick_) {
        eng::log("the virtual gamepad cannot be opened (%s)", SDL_GetError());
        return false;
    }
    eng::log("virtual gamepad attached");
    return true;
}

void VirtualPad::press(const ScriptEvent& event) {
    if (joystick_)
        SDL_JoystickSetVirtualButton(joystick_, sdlButton(event.button), event.down ? 1 : 0);
}
