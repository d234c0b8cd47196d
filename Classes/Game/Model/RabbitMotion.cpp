/*
 * Moves a body under gravity against the terrain and decides its state changes. Each frame runs
 * stepSpeed before stepPosition, which stores lastY for the next frame's contact tests. The jump
 * functions only return decisions; the caller applies the new state and speed to the body.
 */
#include "Model/RabbitMotion.h"

#include <algorithm>
#include <cmath>

#include "Model/RunRules.h"

// If low exceeds high, high wins.
void bound(float& value, float low, float high) {
    value = std::min(high, std::max(low, value));
}

namespace rabbit {

namespace {

constexpr float kCutSpeed = 0.8f;  // of the first jump's speed
constexpr float kApexSpeed = 20.f;

}  // namespace

float runSpeedX(const Tuning& tuning, float timeElapsed, bool runStarted) {
    float vx = tuning.baseSpeedX;
    if (runStarted)
        vx = static_cast<float>(tuning.baseSpeedX * runrules::runClockFactor(timeElapsed));
    // With a base of 300 and a maximum of 600, a clock factor of 2.5 gives 750, which is cut to
    // 600.
    bound(vx, tuning.baseSpeedX, tuning.maxSpeedX);
    return vx;
}

void stepSpeed(Body& body, const Tuning& tuning, float dt, Terrain* terrain) {
    if (terrain) {
        float toX = 0.f, toY = 0.f;
        const Contact standing =
            terrain->contact(body.x, body.y, tuning.shape, body.lastY, toX, toY);
        // Only a running body on the ground is spared gravity. One that has run off an edge starts
        // to drop although its state is still STATE_RUN.
        if (standing == Contact::Landing && body.state == STATE_RUN)
            body.vy = 0.f;
        else
            body.vy -= tuning.gravity * dt;
    }
    // Caps upward speed only; a fall has no limit here.
    body.vy = std::min(body.vy, tuning.maxSpeedY);
}

Moved stepPosition(Body& body, const Tuning& tuning, float dt, Terrain* terrain) {
    Moved moved;
    body.x = body.x + body.vx * dt;
    // Uses the speed stepSpeed has just changed: vy 300 with gravity 1000 and dt 0.1 becomes 200,
    // a rise of 20.
    body.y = body.y + body.vy * dt;
    if (terrain) {
        float toX = 0.f, toY = 0.f;
        moved.contact = terrain->contact(body.x, body.y, tuning.shape, body.lastY, toX, toY);
        if (moved.contact == Contact::Landing) {
            body.x = toX;
            body.y = toY;
            // Any landing stops the vertical speed, but only one from a fall state is reported.
            // The state itself is left to the caller.
            moved.landed = body.state == STATE_FALL || body.state == STATE_DOUBLE_FALL;
            body.vy = 0.f;
        } else if (moved.contact == Contact::Side) {
            // A side hit corrects x alone, so the body keeps rising or falling along the wall.
            body.x = toX;
        }
    }
    // Stored after the correction, so the next test starts from where the body really stands.
    body.lastY = body.y;
    return moved;
}

Moved step(Body& body, const Tuning& tuning, float dt, Terrain* terrain) {
    stepSpeed(body, tuning, dt, terrain);
    return stepPosition(body, tuning, dt, terrain);
}

TakeOff takeOff(ActorState state, const Tuning& tuning) {
    switch (state) {
        case STATE_RUN:
        case STATE_RUN_ONCE:
            return {STATE_JUMP, tuning.jump};
        case STATE_RISE:
        case STATE_APEX:
        case STATE_FALL:
            return {STATE_DOUBLE_JUMP, tuning.doubleJump};
        // A touch during STATE_JUMP or either double-jump state is ignored, so there is no third
        // jump.
        default:
            return {};
    }
}

Release release(ActorState state, float vy, const Tuning& tuning) {
    if (state != STATE_JUMP && state != STATE_RISE && state != STATE_APEX) return Release::Nothing;
    if (vy <= 0.f) return Release::Nothing;
    // With a jump speed of 1000 the threshold is 800: letting go at 900 waits for cutDue, at 700
    // it halves at once.
    return vy > kCutSpeed * tuning.jump ? Release::CutLater : Release::Halve;
}

bool cutDue(float vy, const Tuning& tuning) {
    return vy < kCutSpeed * tuning.jump;
}

bool atApex(float vy) {
    return std::abs(vy) <= kApexSpeed;
}

bool loops(ActorState state) {
    return state == STATE_RUN || state == STATE_RISE || state == STATE_FALL ||
           state == STATE_DOUBLE_FALL;
}

// The states that wait for animationEnded here are ones loops() answers false for. STATE_FALL and
// STATE_DOUBLE_FALL have no case, as they end by landing.
ActorState chainedState(ActorState state, bool animationEnded, float vy) {
    switch (state) {
        case STATE_JUMP:
            return animationEnded ? STATE_RISE : state;
        case STATE_RISE:
            return atApex(vy) ? STATE_APEX : state;
        case STATE_APEX:
            return animationEnded ? STATE_FALL : state;
        case STATE_DOUBLE_JUMP:
            return animationEnded ? STATE_DOUBLE_FALL : state;
        case STATE_RUN_ONCE:
            return animationEnded ? STATE_RUN : state;
        default:
            return state;
    }
}

bool stomps(float rabbitLastY, const Box& rabbitShape, float enemyY, const Box& enemyShape,
            bool stompable) {
    // Equal heights count as a stomp: a rabbit bottom of 200 + 10 meets an enemy top of 150 + 0 +
    // 60.
    return stompable && rabbitLastY + rabbitShape.y >= enemyY + enemyShape.y + enemyShape.h;
}

}  // namespace rabbit
