#pragma once

#include <array>
#include <functional>
#include <vector>

#include "Controls.h"

// What the plugged-in pads hold, merged into one stream of presses: a button held on several pads
// at once is one press, from the first going down to the last coming up, and a pad's left stick
// pushed along an axis is its d-pad's direction. A direction held by both the d-pad and the
// stick of one pad stays held until both let go.
class PadPresses {
public:
    using Sink = std::function<void(PadButton button, bool down)>;
    explicit PadPresses(Sink sink) : sink_(std::move(sink)) {}

    void button(int pad, PadButton button, bool down);
    // The left stick's position along x (`alongX`) or y (down positive), -32768 to 32767.
    void stick(int pad, bool alongX, int value);
    // A pad that went away lets go of all it held.
    void removed(int pad);

    static constexpr int kButtons = 10;

private:
    struct Pad {
        int id = -1;
        std::array<bool, kButtons> buttons{};
        std::array<bool, kButtons> stick{};  // the stick's d-pad directions
    };
    Pad& find(int pad);
    void set(Pad& pad, int button, bool fromStick, bool down);

    Sink sink_;
    std::vector<Pad> pads_;
    std::array<int, kButtons> holders_{};  // pads holding each button
};
