#pragma once

// The start items a run began with: fixed when the run starts (from what the title screen
// showed armed) and used up as the run goes. What is armed for the next run is in the save.
struct Loadout {
    bool bigStar = false;  // coins count double
    bool tianshi = false;  // one revival left
    bool rocket1 = false;  // the low rocket shoes fly the run's start
    bool rocket2 = false;  // the high rocket shoes
};
