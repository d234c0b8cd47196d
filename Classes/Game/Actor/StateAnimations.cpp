/*
 * Keeps one picture's animations in a table by state and loop mode, asking the actor manager only
 * for empty slots. A different row empties the table first.
 */
#include "Actor/StateAnimations.h"

#include "Actor/ActorManager.h"

eng::Action* StateAnimations::get(int row, ActorState state, bool loop) {
    if (row != row_) {
        for (auto& modes : made_)
            for (auto& action : modes) action.reset();
        row_ = row;
    }
    // The state indexes the table, so one outside its range returns before any slot is touched.
    if (state < STATE_NONE || state > STATE_DEAD) return nullptr;
    eng::RefPtr<eng::Action>& made = made_[static_cast<std::size_t>(state)][loop ? 1 : 0];
    if (!made) {
        ActorManager* manager = ActorManager::instance();
        made = manager->createAnimation(manager->getStateKey(row, state), loop);
    }
    return made.get();
}

void StateAnimations::prepare(int row) {
    for (int state = STATE_RUN; state <= STATE_RUN_ONCE; ++state) {
        for (bool loop : {false, true}) get(row, static_cast<ActorState>(state), loop);
    }
}
