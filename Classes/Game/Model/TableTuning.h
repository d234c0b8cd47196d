#pragma once

#include "Model/RabbitMotion.h"

// The numbers a run takes from the pack's player and actor tables, read and checked once per
// loaded table. The tables are outside input: a value the game cannot run with (not a number,
// infinite, not positive, beyond any sensible size, a top speed below the start speed, a
// rectangle with a negative side) is logged once and replaced by a neutral one: the rabbit's
// numbers the game ships with, no collision rectangle for anything else.
namespace tables {

// The rabbit's speeds and gravity, and its collision box.
const rabbit::Tuning& playerTuning();

// The collision rectangle of actor type `type` relative to its position; false when the table
// gives it none (the rabbit always has one).
bool collisionBox(int type, rabbit::Box& box);

}  // namespace tables
