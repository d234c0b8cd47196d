#pragma once

#include <array>
#include <cstdint>

#include "Model/RunQuery.h"
#include "eng/Geometry.h"

// Touches for the coming frames, counted from the next frame (0); -1 means never.
struct JumpPlan {
    int press = -1;    // touch down: the first jump
    int release = -1;  // that touch let go: a jump still rising fast is cut short
    int second = -1;   // a tap: the second jump

    int lastTouch() const;
};

// How a plan plays out.
struct Forecast {
    bool survives = false;  // the rabbit lands safely after the plan's touches
    bool onward = false;    // and can go on from there (or the forecast saw no further)
    int frames = 0;         // frames played before the rabbit died or the forecast ended
};

// A missile the overlay has warned about: it is launched `launchFrame` frames from now at the
// height `y`.
struct MissileWarning {
    int launchFrame = -1;  // -1: none pending
    float y = 0.f;
};

// Plays the coming frames of a run ahead of time with the rabbit's own movement rules (the same
// speeds, gravity, frame steps, jump cut and state chain), the terrain contact test and the
// enemies' contact and stomp rules.
//
// capture() copies the world once per frame and works out everything that does not depend on
// the player's touches: the rabbit's x (it runs at the speed the run clock gives it; a plan that
// runs it into a wall counts as lost), the walkers' and missiles' paths, and which terrain cells
// and enemies lie across the rabbit's x in each frame. follow() then only plays the rabbit's
// height, so that many plans can be tried per frame without allocating anything.
class RunForecast {
public:
    static constexpr int kFrames = 150;                 // how far ahead a forecast looks (2.5 s)
    static constexpr float kFrameSeconds = 1.f / 60.f;  // the headless shell's frame step

    // False when nothing can be planned: no run, or a flight, revival or hit in progress.
    bool capture(const runquery::Run& run, const MissileWarning& missile);
    // Plays `plan`. It survives when the rabbit is still alive after `minFrames` frames and has
    // run on the ground for a moment after its last touch (or has reached unbuilt terrain).
    // With `lookBeyond` it then tries running on and one more jump, for `onward`.
    Forecast follow(const JumpPlan& plan, int minFrames = 0, bool lookBeyond = true) const;

    // Where the rabbit is in its jump cycle, and which touches still change its jump.
    ActorState rabbitState() const { return start_.state; }
    bool canCutJump() const;
    bool canJumpAgain() const;

private:
    static constexpr int kMaxCells = 96;
    static constexpr int kMaxHazards = 64;  // a bit per hazard in follow()'s stomp mask
    static constexpr int kHazardsPerFrame = 8;

    struct Hazard {
        eng::Rect shape;  // collision rectangle relative to the position
        bool stompable;
    };
    struct Rabbit {
        float y = 0.f, vy = 0.f;
        ActorState state = STATE_NONE;
        int animSteps = -1;       // action steps left in a one-shot animation (-1: loops)
        bool animFresh = false;   // started inside the frame: takes its first step next frame
        bool cutPending = false;  // the per-frame jump-cut check is scheduled
    };
    struct Hit {
        std::uint8_t hazard;
        eng::Vec2 at;  // the hazard's position when it tests contact in that frame
    };

    // The game's terrain test against the cells [begin, end) of the x-sorted list.
    rabbit::Contact contact(int begin, int end, const eng::Vec2& position, const eng::Rect& shape,
                            float lastY, eng::Vec2& corrected) const;
    bool captureTerrain(const runquery::Run& run, float fromX, float toX);
    void captureHazards(const runquery::Run& run, const MissileWarning& missile);
    void addHazard(const eng::Vec2& at, const eng::Rect& shape, float speedX, float speedY,
                   float lastY, float seenY, bool walks, bool stompable, int firstFrame);
    void indexFrames();
    struct FrameCells;  // the terrain of frame k for the rabbit's shared step
    void touch(Rabbit& r, const JumpPlan& plan, int k) const;
    // Frame k for the rabbit; false when it dies in it.
    bool step(Rabbit& r, std::uint64_t& stomped, int k) const;
    Forecast play(Rabbit& r, std::uint64_t& stomped, int from, const JumpPlan& plan,
                  int minFrames) const;
    void setState(Rabbit& r, ActorState state, bool betweenFrames) const;
    void jumpUp(Rabbit& r) const;
    void jumpDown(Rabbit& r) const;
    void loadAnimationSteps();
    void loadMissileShape();

    // Rules of the rabbit, read from the game.
    rabbit::Tuning tuning_;
    eng::Rect rabbitShape_;
    float dt_ = 0.f;                                    // world step (slow motion included)
    std::array<int, STATE_DEAD + 1> animationSteps_{};  // one-shot state animations, in frames
    bool animationsLoaded_ = false;
    eng::Rect missileShape_;
    bool missileShapeLoaded_ = false;

    Rabbit start_;
    std::array<float, kFrames + 1> x_{};  // x_[k + 1]: the rabbit's x after frame k's move
    std::array<float, kFrames> vx_{};     // its running speed in frame k
    float knownEndX_ = 0.f;               // beyond this the terrain is not built yet

    std::array<terrain::Cell, kMaxCells> cells_{};
    int cellCount_ = 0;
    // Cells across the rabbit's x at x_[j]: the run [frameCellBegin_[j], frameCellEnd_[j]).
    std::array<std::uint8_t, kFrames + 1> frameCellBegin_{};
    std::array<std::uint8_t, kFrames + 1> frameCellEnd_{};

    std::array<Hazard, kMaxHazards> hazards_{};
    int hazardCount_ = 0;
    std::array<std::array<Hit, kHazardsPerFrame>, kFrames> frameHits_{};
    std::array<std::uint8_t, kFrames> frameHitCount_{};
    std::array<float, kMaxHazards> hazardLastSeenY_{};  // each enemy's copy of the rabbit's height
    // Hazard paths are worked out into this scratch table before being indexed per frame.
    std::array<std::array<eng::Vec2, kFrames>, kMaxHazards> paths_{};
    std::array<std::array<bool, kFrames>, kMaxHazards> active_{};
};
