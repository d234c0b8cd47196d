#pragma once

struct ScriptEvent;
struct _SDL_Joystick;

// A test hook: with RABBITRUN_TEST_VIRTUAL_PAD=1 in the environment the window attaches one of
// SDL's virtual game controllers and plays the script's "pad" lines on it, so that they come
// back through SDL's controller events exactly as a real pad's presses would.
class VirtualPad {
public:
    static bool wanted();
    VirtualPad() = default;
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // False (with a log line) when SDL cannot attach one.
    bool attach();
    void press(const ScriptEvent& event);

private:
    int deviceIndex_ = -1;
    _SDL_Joystick* joystick_ = nullptr;
};
