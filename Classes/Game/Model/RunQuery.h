#pragma once

#include <array>

#include "Model/ActorKinds.h"
#include "Model/RabbitMotion.h"
#include "Model/Terrain.h"

// What the built-in player reads of the run under way: plain data that the game copies out
// once per frame, before the frame runs. The player plays the coming frames on this copy with
// the model's own rules and never looks into the game's scene.
namespace runquery {

// An enemy, a spike or a missile in the world.
struct Hazard {
    float x = 0.f, y = 0.f;
    rabbit::Box shape;  // collision rectangle relative to the position
    float speedX = 0.f, speedY = 0.f;
    float lastY = 0.f;   // its height after its last move
    float seenY = 0.f;   // the rabbit's last height as it saw it last
    bool walks = false;  // falls, and walks on the terrain
    bool stompable = false;
    bool joinsLater = false;  // added since the last update pass: it moves from the next frame on
};

// The rabbit, the ground and the hazards of the run.
struct Run {
    static constexpr int kMaxHazards = 256;

    // A run is under way and the rabbit in the player's hands: no flight, revival or hit.
    bool steerable = false;
    float metres = 0.f;
    float timeElapsed = 0.f;
    float dt = 0.f;  // the world's frame step, slow motion included

    rabbit::Tuning tuning;
    rabbit::Body body;
    bool cutPending = false;  // a released jump is cut once its climb slows enough
    int animationSteps = -1;  // frames the state's one-shot animation still plays (-1: loops)

    const terrain::Cells* terrain = nullptr;   // the cells of the live blocks
    float nextBlockX = 0.f, nextBlockY = 0.f;  // where the next block will be built
    int surfaceAdjust = 0;                     // of the theme, for cells laid ahead

    // A missile warned about and not launched yet, at this height.
    bool missilePending = false;
    float missileY = 0.f;

    std::array<Hazard, kMaxHazards> hazards{};
    int hazardCount = 0;
};

// Copies the run under way into `run`, at the game's frame step `frameSeconds`; false (and
// `run.steerable` false) when there is none. Defined by the game.
bool read(Run& run, float frameSeconds);

// Frames of `frameSeconds` that the rabbit's one-shot animation of `state` plays; 0 when it
// has none. Reads the animation tables (once per run is enough).
int oneShotFrames(ActorState state, float frameSeconds);

// The collision rectangle of an actor kind; false when the table gives it none.
bool actorShape(ActorType type, rabbit::Box& shape);

}  // namespace runquery
