/*
 * Turns key and pad button changes into touches, focus moves and dispatcher calls. Space, Up and A
 * first ask whether a button is in focus and act on it, and otherwise join W in holding the jump
 * touch. The remaining inputs are looked up in a table and run through act when they go down. The
 * only state kept between calls is the set of held jump sources, so each press that started a jump
 * needs its release reported too.
 */
#include "Controls.h"

#include <array>
#include <utility>

#include "NativeEntry.h"
#include "eng/Director.h"
#include "eng/FocusNavigator.h"
#include "eng/KeypadDispatcher.h"

namespace {

// Read in both directions, by keyFromName and keyName, so each name and each key should appear
// once.
constexpr std::array<std::pair<Key, const char*>, 12> kKeyNames{{{Key::Space, "space"},
                                                                 {Key::Up, "up"},
                                                                 {Key::Down, "down"},
                                                                 {Key::Left, "left"},
                                                                 {Key::Right, "right"},
                                                                 {Key::W, "w"},
                                                                 {Key::Enter, "enter"},
                                                                 {Key::Tab, "tab"},
                                                                 {Key::ShiftTab, "shift+tab"},
                                                                 {Key::Escape, "escape"},
                                                                 {Key::F1, "f1"},
                                                                 {Key::F11, "f11"}}};
constexpr std::array<std::pair<PadButton, const char*>, 10> kPadNames{
    {{PadButton::A, "a"},
     {PadButton::B, "b"},
     {PadButton::X, "x"},
     {PadButton::Y, "y"},
     {PadButton::Start, "start"},
     {PadButton::Back, "back"},
     {PadButton::DpadUp, "dpad_up"},
     {PadButton::DpadDown, "dpad_down"},
     {PadButton::DpadLeft, "dpad_left"},
     {PadButton::DpadRight, "dpad_right"}}};

// The match is exact, including case: "Space" finds nothing where "space" does.
template <class T, std::size_t N>
std::optional<T> fromName(const std::array<std::pair<T, const char*>, N>& table,
                          std::string_view name) {
    for (const auto& [value, text] : table)
        if (name == text) return value;
    return std::nullopt;
}

template <class T, std::size_t N>
const char* toName(const std::array<std::pair<T, const char*>, N>& table, T value) {
    for (const auto& [v, text] : table)
        if (v == value) return text;
    // Reached only by a value absent from the table, so the caller still gets a printable string.
    return "?";
}

eng::FocusNavigator& focus() {
    return eng::Director::instance().getFocusNavigator();
}
eng::KeypadDispatcher& keypad() {
    return eng::Director::instance().getKeypadDispatcher();
}

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    return fromName(kKeyNames, name);
}
const char* keyName(Key key) {
    return toName(kKeyNames, key);
}
std::optional<PadButton> padButtonFromName(std::string_view name) {
    return fromName(kPadNames, name);
}
const char* padButtonName(PadButton button) {
    return toName(kPadNames, button);
}

// Each source owns one bit of jumpHeld_, and a touch is sent only when the set changes between
// empty and not empty. Space down, W down, Space up, W up gives 1, 5, 4, 0: the touch begins at
// the first and ends at the last. A repeated down of a held key changes nothing.
void Controls::jump(unsigned source, bool down) {
    const unsigned before = jumpHeld_;
    jumpHeld_ = down ? jumpHeld_ | source : jumpHeld_ & ~source;
    if (!before && jumpHeld_) touches_.touchBegan(kJumpTouchId, kJumpPoint);
    if (before && !jumpHeld_) touches_.touchEnded(kJumpTouchId, kJumpPoint);
}

// Returns false when no button is in focus, which lets Enter fall back to the confirm key. The
// press has its own touch id, so it can't be mistaken for a jump touch that is still held.
bool Controls::pressFocused() {
    const std::optional<eng::Vec2> at = focus().pressPoint();
    if (!at) return false;
    // A finger's tap: down, then up at the same point, so the button's own code runs.
    touches_.touchBegan(kPressTouchId, *at);
    touches_.touchEnded(kPressTouchId, *at);
    return true;
}

void Controls::pressOrJump(unsigned source, bool down) {
    // A key that went down as a jump comes up as one, whatever happened to focus meanwhile.
    if (!down) {
        // A key whose press went to a button never set its bit, so its release must not end a
        // touch that another source may hold.
        if (jumpHeld_ & source) jump(source, false);
        return;
    }
    // Focus is checked only as the key goes down. Up moves the focus, while Space and A press the
    // focused button.
    if (focus().pressPoint()) {
        if (source == kUp)
            focus().move(eng::FocusDirection::Up);
        else
            pressFocused();
        return;
    }
    jump(source, true);
}

// Carries out one action for a key or pad button that went down; both tables lead here, so the two
// devices behave alike.
void Controls::act(Action action) {
    switch (action) {
        case Action::FocusUp:
            focus().move(eng::FocusDirection::Up);
            break;
        case Action::FocusDown:
            focus().move(eng::FocusDirection::Down);
            break;
        case Action::FocusLeft:
            focus().move(eng::FocusDirection::Left);
            break;
        case Action::FocusRight:
            focus().move(eng::FocusDirection::Right);
            break;
        case Action::FocusNext:
            focus().next();
            break;
        case Action::FocusPrevious:
            focus().previous();
            break;
        case Action::PressOrConfirm:
            if (!pressFocused()) keypad().dispatchConfirm();
            break;
        case Action::Cancel:
            keypad().dispatchCancel();
            break;
        case Action::Pause:
            keypad().dispatchPause();
            break;
        case Action::Menu:
            rabbitrun_key_menu();
            break;
        case Action::Fullscreen:
            // The toggle stays null until setFullscreenToggle is called, and then the action does
            // nothing.
            if (fullscreenToggle_) fullscreenToggle_(fullscreenContext_);
            break;
    }
}

// Jump sources need both edges and are handled first. W goes straight to jump, so it jumps even
// while a button is in focus.
void Controls::key(Key key, bool down) {
    switch (key) {
        case Key::Space:
            return pressOrJump(kSpace, down);
        case Key::Up:
            return pressOrJump(kUp, down);
        case Key::W:
            return jump(kW, down);
        default:
            break;
    }
    // From here on a release means nothing; without this check each action would run twice per key
    // stroke.
    if (!down) return;
    static constexpr std::array<std::pair<Key, Action>, 9> kActions{
        {{Key::Down, Action::FocusDown},
         {Key::Left, Action::FocusLeft},
         {Key::Right, Action::FocusRight},
         {Key::Tab, Action::FocusNext},
         {Key::ShiftTab, Action::FocusPrevious},
         {Key::Enter, Action::PressOrConfirm},
         {Key::Escape, Action::Cancel},
         {Key::F1, Action::Menu},
         {Key::F11, Action::Fullscreen}}};
    for (const auto& [k, action] : kActions)
        if (k == key) act(action);
}

// Only A can hold a jump. The d-pad's up moves focus and never jumps, unlike the keyboard's Up.
void Controls::pad(PadButton button, bool down) {
    if (button == PadButton::A) return pressOrJump(kPadA, down);
    if (!down) return;
    // X and Y have no meaning in this game.
    static constexpr std::array<std::pair<PadButton, Action>, 7> kActions{
        {{PadButton::B, Action::Cancel},
         {PadButton::Start, Action::Pause},
         {PadButton::Back, Action::Menu},
         {PadButton::DpadUp, Action::FocusUp},
         {PadButton::DpadDown, Action::FocusDown},
         {PadButton::DpadLeft, Action::FocusLeft},
         {PadButton::DpadRight, Action::FocusRight}}};
    for (const auto& [b, action] : kActions)
        if (b == button) act(action);
}
