#pragma once

// Actor kinds; the value is also the actor's row in the animation, actor and player tables.
enum ActorType : int {
    ACTOR_NONE = 0,
    ACTOR_PLAYER = 1,
    ACTOR_PLAYER_LINE = 2,
    ACTOR_COIN = 3,
    ACTOR_TICKET = 4,
    ACTOR_PROP = 5,
    ACTOR_ITEM_SPARE = 6,
    ACTOR_SPIKE = 7,
    ACTOR_MISSILE = 8,
    ACTOR_ENEMY_SLOW = 9,
    ACTOR_ENEMY_STILL = 10,
    ACTOR_ENEMY_FAST = 11,
    ACTOR_ENEMY_RIGHT = 12,
    ACTOR_ENEMY_13 = 13,
    ACTOR_ENEMY_14 = 14,
    ACTOR_ENEMY_15 = 15,
    ACTOR_ENEMY_16 = 16,
    ACTOR_ENEMY_17 = 17,
    ACTOR_DESTROY_EFFECT = 34,
    ACTOR_PLAIN_36 = 36,
};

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
