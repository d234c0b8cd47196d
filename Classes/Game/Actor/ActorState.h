#pragma once

// The states of an actor; the rabbit's jump cycle runs through JUMP .. DOUBLE_FALL.
enum ActorState : int {
    STATE_NONE = 0,
    STATE_IDLE = 1,
    STATE_RUN = 2,
    STATE_JUMP = 3,
    STATE_RISE = 4,
    STATE_APEX = 5,
    STATE_FALL = 6,
    STATE_DOUBLE_JUMP = 7,
    STATE_DOUBLE_FALL = 8,
    STATE_RUN_ONCE = 9,
    STATE_DEAD = 10,
};
