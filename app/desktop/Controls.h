#pragma once

#include <optional>
#include <string_view>

#include "eng/Geometry.h"

// The keyboard keys and gamepad buttons the game answers to, by the names scripts use.
enum class Key { Space, Up, Down, Left, Right, W, Enter, Tab, ShiftTab, Escape, F1, F11 };
enum class PadButton { A, B, X, Y, Start, Back, DpadUp, DpadDown, DpadLeft, DpadRight };

std::optional<Key> keyFromName(std::string_view name);
const char* keyName(Key key);
std::optional<PadButton> padButtonFromName(std::string_view name);
const char* padButtonName(PadButton button);

class TouchInput {
public:
    virtual ~TouchInput() = default;
    // A touch by `id` at a design point (origin bottom-left).
    virtual void touchBegan(int id, const eng::Vec2& at) = 0;
    virtual void touchEnded(int id, const eng::Vec2& at) = 0;
};

// What the keys and buttons do, the same for a window, a script and a recording:
// - Space, Up, W and A hold a touch at the jump point while any of them is held (letting go
//   early cuts the jump); while a button is in focus Space and A press it, and Up moves focus;
// - Tab, Shift+Tab, the arrows and the d-pad move focus; Enter presses the focused button,
//   or with none in focus is the screen's confirm key;
// - Escape and B are the cancel key, F1 and the pad's back button the menu key, Start pause;
// - F11 toggles full screen (where there is a screen).
class Controls {
public:
    explicit Controls(TouchInput& touches) : touches_(touches) {}
    void setFullscreenToggle(void (*toggle)(void*), void* context) {
        fullscreenToggle_ = toggle;
        fullscreenContext_ = context;
    }

    void key(Key key, bool down);
    void pad(PadButton button, bool down);

    static constexpr eng::Vec2 kJumpPoint{480.f, 330.f};  // where the title screen has no button
    static constexpr int kJumpTouchId = -2;
    static constexpr int kPressTouchId = -3;

private:
    // What the keys and buttons other than the jump keys do.
    enum class Action {
        FocusUp,
        FocusDown,
        FocusLeft,
        FocusRight,
        FocusNext,
        FocusPrevious,
        PressOrConfirm,
        Cancel,
        Pause,
        Menu,
        Fullscreen
    };
    void act(Action action);
    // Jump sources: the three keys and the pad's A; the touch lasts while any is held.
    enum Source : unsigned { kSpace = 1, kUp = 2, kW = 4, kPadA = 8 };
    void jump(unsigned source, bool down);
    // Space, Up or A going down: presses or navigates when a button is in focus, else jumps.
    void pressOrJump(unsigned source, bool down);
    bool pressFocused();

    TouchInput& touches_;
    unsigned jumpHeld_ = 0;
    void (*fullscreenToggle_)(void*) = nullptr;
    void* fullscreenContext_ = nullptr;
};
