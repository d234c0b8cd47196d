// Presses of several pads, buttons and left sticks merged into one stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PadPresses.h"

namespace {

struct Step {
    enum Kind { Button, Stick, Removed } kind;
    int pad;
    PadButton button;      // Button
    int value;             // Stick: along x; Button: 1 down, 0 up
    const char* expected;  // what comes out, "" for nothing
};

TEST(PadPresses, OnePressPerButtonAcrossPadsAndTheStickNeverLetsGoOfTheDpad) {
    const std::vector<Step> steps = {
        // The d-pad's left held, the stick pushed left and back: left stays held.
        {Step::Button, 1, PadButton::DpadLeft, 1, "dpad_left down"},
        {Step::Stick, 1, {}, -30000, ""},
        {Step::Stick, 1, {}, 0, ""},
        {Step::Button, 1, PadButton::DpadLeft, 0, "dpad_left up"},
        // The stick alone, with a dead zone between press and release.
        {Step::Stick, 1, {}, 20000, "dpad_right down"},
        {Step::Stick, 1, {}, 12000, ""},
        {Step::Stick, 1, {}, 4000, "dpad_right up"},
        // The stick first, then the d-pad: let go only when both are.
        {Step::Stick, 1, {}, 30000, "dpad_right down"},
        {Step::Button, 1, PadButton::DpadRight, 1, ""},
        {Step::Stick, 1, {}, 0, ""},
        {Step::Button, 1, PadButton::DpadRight, 0, "dpad_right up"},
        // A held on two pads is one press; pulling the first out keeps it held.
        {Step::Button, 1, PadButton::A, 1, "a down"},
        {Step::Button, 2, PadButton::A, 1, ""},
        {Step::Removed, 1, {}, 0, ""},
        {Step::Button, 2, PadButton::A, 0, "a up"},
        // A pad pulled out lets go of its stick's direction too.
        {Step::Stick, 2, {}, -20000, "dpad_left down"},
        {Step::Removed, 2, {}, 0, "dpad_left up"},
    };
    std::string out;
    PadPresses presses([&out](PadButton b, bool down) {
        out += std::string(padButtonName(b)) + (down ? " down" : " up");
    });
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        out.clear();
        switch (s.kind) {
            case Step::Button:
                presses.button(s.pad, s.button, s.value != 0);
                break;
            case Step::Stick:
                presses.stick(s.pad, true, s.value);
                break;
            case Step::Removed:
                presses.removed(s.pad);
                break;
        }
        EXPECT_EQ(out, s.expected) << "step " << i;
    }
}

}  // namespace
