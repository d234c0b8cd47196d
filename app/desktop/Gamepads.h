#pragma once

#include <SDL.h>

#include <vector>

#include "Controls.h"
#include "PadPresses.h"

class GameDriver;

// The SDL controller button of one of ours.
SDL_GameControllerButton sdlButton(PadButton button);

// Every game controller SDL knows (its controller database), opened as it is plugged in and
// closed as it goes; any of them plays, their presses merged by PadPresses.
class Gamepads {
public:
    explicit Gamepads(GameDriver& driver);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Takes the controller events; false for any other event.
    bool handle(const SDL_Event& event);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
    };
    void added(int deviceIndex);
    void removed(SDL_JoystickID id);
    Pad* find(SDL_JoystickID id);

    std::vector<Pad> pads_;
    PadPresses presses_;
};
