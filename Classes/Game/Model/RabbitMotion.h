#pragma once

#include "Model/ActorKinds.h"

// value = min(high, max(low, value)): the running speed between its table bounds.
void bound(float& value, float low, float high);

// The rabbit's movement as plain data and pure rules: the game's rabbit, the built-in player's
// forecast and the jump-fairness check all move it with these functions.
namespace rabbit {

// A rectangle: the collision shape relative to the rabbit's position.
struct Box {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
};

// The movement rules read from the player and actor tables.
struct Tuning {
    float baseSpeedX = 0.f;  // the running speed at the start of a run
    float maxSpeedX = 0.f;
    float jump = 0.f;        // upward speed of the first jump
    float doubleJump = 0.f;  // and of the second
    float gravity = 0.f;
    float maxSpeedY = 0.f;  // upward speeds are capped here (the larger jump speed)
    Box shape;
};

struct Body {
    float x = 0.f, y = 0.f;
    float vx = 0.f, vy = 0.f;
    float lastY = 0.f;  // height after the previous move: from above it lands, else hits a side
    ActorState state = STATE_NONE;
};

enum class Contact : int { None = 0, Landing = 1, Side = 2 };

// The ground the rabbit moves over.
class Terrain {
public:
    // The contact of `shape` placed at (x, y) that was at height lastY the frame before; on a
    // contact, (toX, toY) is the position it is corrected to.
    virtual Contact contact(float x, float y, const Box& shape, float lastY, float& toX,
                            float& toY) = 0;

protected:
    ~Terrain() = default;
};

// The running speed the run clock gives after `timeElapsed` seconds, within the table's bounds;
// before the run starts the rabbit keeps its base speed.
float runSpeedX(const Tuning& tuning, float timeElapsed, bool runStarted);

// The first half of a frame: gravity, or none while running on the ground; without terrain
// the vertical speed only keeps its cap.
void stepSpeed(Body& body, const Tuning& tuning, float dt, Terrain* terrain);

struct Moved {
    Contact contact = Contact::None;
    bool landed = false;  // came down from a fall onto the ground: it runs again
};
// The second half: the move and the terrain's correction.
Moved stepPosition(Body& body, const Tuning& tuning, float dt, Terrain* terrain);

// One frame of motion: stepSpeed, then stepPosition.
Moved step(Body& body, const Tuning& tuning, float dt, Terrain* terrain);

// A touch: from the ground the first jump, from the first jump's rise, apex or fall the second.
struct TakeOff {
    ActorState state = STATE_NONE;  // STATE_NONE: the touch does nothing
    float vy = 0.f;
};
TakeOff takeOff(ActorState state, const Tuning& tuning);

// Letting go during the first jump's climb: a climb still faster than the cut speed is cut
// once it slows below it; a slower one is halved at once.
enum class Release { Nothing, CutLater, Halve };
Release release(ActorState state, float vy, const Tuning& tuning);
// Whether a pending cut is due.
bool cutDue(float vy, const Tuning& tuning);
inline constexpr float kHalvedJump = 0.5f;

// The rise turns into the apex once the vertical speed is this small.
bool atApex(float vy);

// Whether a state's animation repeats (running, rising, falling) or plays once.
bool loops(ActorState state);

// The jump cycle after a frame's move: a one-shot animation that has played out hands on (the
// jump to the rise, the apex to the fall, the double jump to its fall, the landing's run-once
// to the run), and the rise turns into the apex at the top. `state` itself when it stays.
ActorState chainedState(ActorState state, bool animationEnded, float vy);

// Meeting an enemy: the rabbit stomps a stompable one when its bottom, at the height the enemy
// last saw it, was not below the enemy's top; any other meeting hurts it.
bool stomps(float rabbitLastY, const Box& rabbitShape, float enemyY, const Box& enemyShape,
            bool stompable);

// Below this height the rabbit (and every enemy) has fallen out of the world.
inline constexpr float kFallOutY = -100.f;

}  // namespace rabbit
