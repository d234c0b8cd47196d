#pragma once

// The rabbit's movement over one gap, frame by frame at 1/60 s, with the game's own motion step
// (gravity, the two jumps and the states that allow them) over two blocks tested like the
// game's terrain (landing when the previous bottom edge was at or above a surface, otherwise
// pushed back off the block's side).
namespace assetcheck {

struct Rabbit {
    double jump, doubleJump, gravity;
    double rectX, rectY, rectW, rectH;
    double jumpTime, apexTime, doubleJumpTime;  // take-off animations' lengths
};

struct Gap {
    double speed;      // horizontal, constant over one jump
    double width;      // gap before the far block (150..299)
    double step;       // far surface minus near surface
    double farLength;  // far block's extent
};

struct Plan {
    double takeOffBack = 0;  // rectangle's left edge this far before the near block's end
    int jumpFrame = 0;       // frame of the first touch (later ones run off the edge first)
    enum class Second { None, AtApex, AtFrame } second = Second::AtApex;
    int secondFrame = 0;
};

// True when the rabbit lands on the far block.
bool clears(const Rabbit& rabbit, const Gap& gap, const Plan& plan);

// Tries a set of plans a player could use; true when one of them clears.
bool clearable(const Rabbit& rabbit, const Gap& gap);

}  // namespace assetcheck
