#include "PadPresses.h"

#include <algorithm>

namespace {

// A stick pushed past this is a d-pad press; it is let go once back under the lower mark, so a
// stick resting near the threshold does not chatter.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 8000;

}  // namespace

PadPresses::Pad& PadPresses::find(int pad) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [pad](const Pad& p) { return p.id == pad; });
    if (it != pads_.end()) return *it;
    pads_.push_back(Pad{pad, {}, {}});
    return pads_.back();
}

void PadPresses::set(Pad& pad, int button, bool fromStick, bool down) {
    bool& source = fromStick ? pad.stick[button] : pad.buttons[button];
    if (source == down) return;
    const bool before = pad.buttons[button] || pad.stick[button];
    source = down;
    const bool after = pad.buttons[button] || pad.stick[button];
    if (before == after) return;  // the pad's other source still holds it
    holders_[button] += after ? 1 : -1;
    if (holders_[button] != (after ? 1 : 0)) return;  // another pad already holds it
    sink_(static_cast<PadButton>(button), after);
}

void PadPresses::button(int pad, PadButton button, bool down) {
    set(find(pad), static_cast<int>(button), false, down);
}

void PadPresses::stick(int pad, bool alongX, int value) {
    Pad& p = find(pad);
    const PadButton low = alongX ? PadButton::DpadLeft : PadButton::DpadUp;  // y grows downward
    const PadButton high = alongX ? PadButton::DpadRight : PadButton::DpadDown;
    for (const PadButton b : {low, high}) {
        const int along = b == low ? -value : value;
        const bool held = p.stick[static_cast<int>(b)];
        if (!held && along > kStickPress) set(p, static_cast<int>(b), true, true);
        if (held && along < kStickRelease) set(p, static_cast<int>(b), true, false);
    }
}

void PadPresses::removed(int pad) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [pad](const Pad& p) { return p.id == pad; });
    if (it == pads_.end()) return;
    // What it held is let go: a jump held on a pad that is pulled out ends.
    for (int b = 0; b < kButtons; ++b) {
        set(*it, b, false, false);
        set(*it, b, true, false);
    }
    pads_.erase(it);
}
