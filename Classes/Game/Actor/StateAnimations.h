#pragma once

#include <array>

#include "Model/ActorKinds.h"
#include "eng/Action.h"
#include "eng/Ref.h"

// The state animations of one picture, made once per state and mode and run again at later
// changes to the same state: the rabbit changes state several times a second, and a new
// animation each time would cost the run frame its memory.
class StateAnimations {
public:
    // The animation of animation-table row `row` for `state`; null when the tables have none
    // (asked again next time). An animation is run again only after it was stopped.
    eng::Action* get(int row, ActorState state, bool loop);
    // Makes every state's animations of `row` now, with the picture, not during the run.
    void prepare(int row);

private:
    std::array<std::array<eng::RefPtr<eng::Action>, 2>, STATE_DEAD + 1> made_;
    int row_ = -1;  // the row the animations above belong to
};
