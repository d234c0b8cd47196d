#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include "Controls.h"

class GameDriver;

// The SDL controller button of one of ours.
SDL_GameControllerButton sdlButton(PadButton button);

// Every game controller SDL knows (its controller database), opened as it is plugged in and
// closed as it goes; any of them plays. Buttons held on several pads at once count as one
// press, from the first going down to the last coming up; the left stick acts as the d-pad.
class Gamepads {
public:
    explicit Gamepads(GameDriver& driver) : driver_(driver) {}
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Takes the controller events; false for any other event.
    bool handle(const SDL_Event& event);

private:
    static constexpr int kButtons = 10;
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        std::array<bool, kButtons> held{};
    };
    void added(int deviceIndex);
    void removed(SDL_JoystickID id);
    void button(SDL_JoystickID id, PadButton button, bool down);
    void stick(SDL_JoystickID id, SDL_GameControllerAxis axis, int value);
    Pad* find(SDL_JoystickID id);

    GameDriver& driver_;
    std::vector<Pad> pads_;
    std::array<int, kButtons> holders_{};  // pads holding each button
};
