/*
 * Simulates the next 150 frames of a run so that touch plans can be compared before one is played.
 * capture() must return true first: it fills the x track, then the terrain, then the hazard paths
 * that walk on that terrain, then the per-frame tables that point into both. follow() works on
 * copies of the captured rabbit and of a stomp mask, so trying a plan leaves the capture as it
 * was. In each frame play() applies the touches, then step() moves the rabbit, tests terrain and
 * enemies, and ends with the jump cut and the animation count.
 */
#include "RunForecast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr float kWalkerGravity = 2000.f;
constexpr float kMissileSpeed = -1000.f;
constexpr float kScreenWidth = 960.f;  // missiles start this far ahead of the rabbit
constexpr int kSettleFrames = 10;      // running frames after the last touch that end a forecast
// The terrain window reaches 100 further than the hazard window on both sides, so a walker kept at
// the edge of its window still finds cells around it.
constexpr float kTerrainBehind = 400.f, kTerrainAhead = 1100.f;
constexpr float kHazardBehind = 300.f, kHazardAhead = 1000.f;

rabbit::Box box(const eng::Rect& r) {
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

// Touching edges count as an overlap: 0 to 10 meets 10 to 20.
bool overlaps(float minA, float maxA, float minB, float maxB) {
    return !(maxA < minB || maxB < minA);
}

}  // namespace

// -1 when the plan has no touches, which lets play() count settled frames from frame 0.
int JumpPlan::lastTouch() const {
    return std::max(press, std::max(release, second));
}

// Once a cut is pending, or the rabbit no longer rises, letting go would change nothing more.
bool RunForecast::canCutJump() const {
    const ActorState s = start_.state;
    return (s == STATE_JUMP || s == STATE_RISE || s == STATE_APEX) && start_.vy > 0.f &&
           !start_.cutPending;
}

bool RunForecast::canJumpAgain() const {
    return start_.state != STATE_DOUBLE_JUMP && start_.state != STATE_DOUBLE_FALL;
}

// A one-shot state missing from this list would keep a count of 0, which step() reads as an
// animation that has already ended.
void RunForecast::loadAnimationSteps() {
    for (ActorState state : {STATE_JUMP, STATE_APEX, STATE_DOUBLE_JUMP, STATE_RUN_ONCE})
        animationSteps_[state] = runquery::oneShotFrames(state, kFrameSeconds);
    animationsLoaded_ = true;
}

// The flag is set before the lookup, so a failed lookup is not repeated and the shape keeps its
// default value.
void RunForecast::loadMissileShape() {
    missileShapeLoaded_ = true;
    rabbit::Box shape;
    if (runquery::actorShape(ACTOR_MISSILE, shape))
        missileShape_ = eng::Rect(shape.x, shape.y, shape.w, shape.h);
}

// After false, follow() must not be used: a failed terrain capture comes when the start state and
// x track are already overwritten.
bool RunForecast::capture(const runquery::Run& run, const MissileWarning& missile) {
    if (!run.steerable) return false;
    // Read once, at the first forecast: the frames of a run afterwards read no tables.
    if (!animationsLoaded_) loadAnimationSteps();
    if (!missileShapeLoaded_) loadMissileShape();

    tuning_ = run.tuning;
    const rabbit::Box& shape = run.tuning.shape;
    rabbitShape_ = eng::Rect(shape.x, shape.y, shape.w, shape.h);
    dt_ = run.dt;

    start_ = Rabbit{};
    start_.y = run.body.y;
    start_.vy = run.body.vy;
    start_.state = run.body.state;
    start_.cutPending = run.cutPending;
    start_.animSteps = run.animationSteps;

    // The rabbit's x does not depend on its jumps: it runs at the run clock's speed.
    float t = run.timeElapsed;
    x_[0] = run.body.x;
    // The clock advances before the speed is read, so frame 0 uses the speed at one step from now.
    // At speed 600 and a step of 1/60 s, x_[1] is x_[0] + 10.
    for (int k = 0; k < kFrames; ++k) {
        t += dt_;
        vx_[k] = rabbit::runSpeedX(tuning_, t, true);
        x_[k + 1] = x_[k] + vx_[k] * dt_;
    }

    // The order matters: walkers are moved over the captured cells, and the index needs both the
    // cells and the finished paths.
    if (!captureTerrain(run, x_[0] - kTerrainBehind, x_[kFrames] + kTerrainAhead)) return false;
    captureHazards(run, missile);
    indexFrames();
    return true;
}

bool RunForecast::captureTerrain(const runquery::Run& run, float fromX, float toX) {
    if (!run.terrain || run.terrain->size() == 0) return false;
    const terrain::Cells& ground = *run.terrain;
    cellCount_ = 0;
    for (const terrain::Cell& cell : ground) {
        // Skipping keeps the order of the list, which the range searches rely on. Cells past the
        // limit of 96 are dropped.
        if (cell.box.x + cell.box.w < fromX || cell.box.x > toX || cellCount_ == kMaxCells)
            continue;
        cells_[cellCount_++] = cell;
    }
    knownEndX_ = ground.builtEnd();

    // The next block's place and height are already drawn; its length is not. Expect the
    // shortest block (left cap, two middle pieces, right cap) with the newest block's cells.
    const terrain::Cell* newest = ground.end();
    while (newest != ground.begin() && (newest - 1)->block == (ground.end() - 1)->block) --newest;
    // Without two cells to copy caps from, or with a next block that does not lie beyond the built
    // end, the forecast ends at the built terrain.
    if (ground.end() - newest < 2 || run.nextBlockX <= ground.builtEnd()) return true;
    // A newest block with cells A B C D E gives the expected block A B B E.
    const terrain::Cell* shape[] = {newest, newest + 1, newest + 1, ground.end() - 1};
    float x = run.nextBlockX;
    for (const terrain::Cell* cell : shape) {
        if (cellCount_ == kMaxCells) break;
        terrain::Cell next = *cell;
        // Pictures overlap by 2: with a width of 100, the first is placed at x - 2 and the next at
        // x + 96.
        next.box = terrain::cellBox(x - 2.f, run.nextBlockY, cell->pictureWidth,
                                    cell->pictureHeight, run.surfaceAdjust);
        next.block = cell->block + 1;
        cells_[cellCount_++] = next;
        x += cell->pictureWidth - 2.f;
    }
    // play() stops with a good result past this x, so the guessed block counts as known ground.
    knownEndX_ = x;
    return true;
}

void RunForecast::captureHazards(const runquery::Run& run, const MissileWarning& missile) {
    hazardCount_ = 0;
    const float fromX = x_[0] - kHazardBehind, toX = x_[kFrames] + kHazardAhead;
    for (int i = 0; i < run.hazardCount; ++i) {
        const runquery::Hazard& h = run.hazards[static_cast<std::size_t>(i)];
        if (h.x < fromX || h.x > toX) continue;
        addHazard(eng::Vec2(h.x, h.y), eng::Rect(h.shape.x, h.shape.y, h.shape.w, h.shape.h),
                  h.speedX, h.speedY, h.lastY, h.seenY, h.walks, h.stompable, h.joinsLater ? 1 : 0);
    }
    // A launch in the last frame, 149, still reads a valid x_[150]; anything later lies outside
    // the forecast.
    if (missile.launchFrame < 0 || missile.launchFrame >= kFrames) return;
    if (!missileShapeLoaded_) loadMissileShape();
    // Launched in the timers after the frame's moves; it first moves two frames later.
    const int launch = missile.launchFrame;
    // The height last seen is passed as 0 because only frame 0 reads it, and a missile is active
    // from frame 2 at the earliest.
    addHazard(eng::Vec2(x_[launch + 1] + kScreenWidth, missile.y), missileShape_, kMissileSpeed,
              0.f, missile.y, 0.f, false, false, launch + 2);
}

// Plays one enemy through all frames without regard to the rabbit, which is why a stomp is tracked
// per plan and not here. Hazards beyond the 64 that fit the stomp mask are left out.
void RunForecast::addHazard(const eng::Vec2& at, const eng::Rect& shape, float speedX, float speedY,
                            float lastY, float seenY, bool walks, bool stompable, int firstFrame) {
    if (hazardCount_ == kMaxHazards) return;
    const int h = hazardCount_++;
    hazards_[h] = Hazard{shape, stompable};
    hazardLastSeenY_[h] = seenY;
    eng::Vec2 p = at;
    bool alive = true;
    for (int k = 0; k < kFrames; ++k) {
        const bool moves = alive && k >= firstFrame;
        // Written for inactive frames too, since the tables still hold the previous capture. The
        // position is stored before the move, as contact is tested there.
        active_[h][k] = moves;
        paths_[h][k] = p;
        if (!moves) continue;
        // Enemy::update: contact with the rabbit, the death test, then the move.
        if (p.y <= rabbit::kFallOutY) alive = false;
        // Speed changes before position, so at 1/60 s a falling walker gains about 33 units per
        // second of downward speed in a frame before it moves.
        if (walks) speedY -= kWalkerGravity * dt_;
        p = eng::Vec2(p.x + speedX * dt_, p.y + speedY * dt_);
        if (walks) {
            // Cells sorted by x: only those near the walker can touch it.
            const float left = p.x + shape.getMinX(), right = p.x + shape.getMaxX();
            int begin = 0;
            while (begin < cellCount_ && cells_[begin].box.x + cells_[begin].box.w < left) ++begin;
            int end = begin;
            while (end < cellCount_ && cells_[end].box.x <= right) ++end;
            eng::Vec2 corrected;
            const rabbit::Contact c = contact(begin, end, p, shape, lastY, corrected);
            if (c != rabbit::Contact::None) p = corrected;
            if (c == rabbit::Contact::Landing) speedY = 0.f;
        }
        // Taken after the correction, so the next contact test compares against the height the
        // walker really ended at.
        lastY = p.y;
    }
}

void RunForecast::indexFrames() {
    // Cells across the rabbit's x at each position x_[j]: a run of the x-sorted list.
    int begin = 0;
    // One entry more than there are frames, because frame k needs the cells at both x_[k] and x_[k
    // + 1]. The start of the range only moves forward, which relies on the rabbit never running
    // backwards.
    for (int j = 0; j <= kFrames; ++j) {
        const float left = x_[j] + rabbitShape_.getMinX(), right = x_[j] + rabbitShape_.getMaxX();
        while (begin < cellCount_ && cells_[begin].box.x + cells_[begin].box.w < left) ++begin;
        int end = begin;
        while (end < cellCount_ && cells_[end].box.x <= right) ++end;
        frameCellBegin_[j] = static_cast<std::uint8_t>(begin);
        frameCellEnd_[j] = static_cast<std::uint8_t>(end);
    }
    // Enemies whose x meets the rabbit's in frame k (the rabbit has moved, the enemy not yet).
    for (int k = 0; k < kFrames; ++k) {
        const float left = x_[k + 1] + rabbitShape_.getMinX();
        const float right = x_[k + 1] + rabbitShape_.getMaxX();
        int n = 0;
        // Enemies beyond the first eight that meet the rabbit in a frame are ignored; the rest
        // keep their capture order.
        for (int h = 0; h < hazardCount_ && n < kHazardsPerFrame; ++h) {
            if (!active_[h][k]) continue;
            const eng::Vec2& at = paths_[h][k];
            if (!overlaps(left, right, at.x + hazards_[h].shape.getMinX(),
                          at.x + hazards_[h].shape.getMaxX()))
                continue;
            frameHits_[k][n++] = Hit{static_cast<std::uint8_t>(h), at};
        }
        frameHitCount_[k] = static_cast<std::uint8_t>(n);
    }
}

rabbit::Contact RunForecast::contact(int begin, int end, const eng::Vec2& position,
                                     const eng::Rect& shape, float lastY,
                                     eng::Vec2& corrected) const {
    const rabbit::Box box{shape.origin.x, shape.origin.y, shape.size.width, shape.size.height};
    return terrain::contact(cells_.data() + begin, cells_.data() + end, position.x, position.y, box,
                            lastY, corrected.x, corrected.y);
}

// A touch comes before the frame's animation count, an inner change during it. A 12-step animation
// begun by a touch therefore has 11 steps left at the end of that frame, one begun inside step()
// still has 12.
void RunForecast::setState(Rabbit& r, ActorState state, bool betweenFrames) const {
    if (state == r.state) return;  // each state keeps one looping mode: no restart
    r.state = state;
    r.animSteps = rabbit::loops(state) ? -1 : animationSteps_[state];
    r.animFresh = !betweenFrames;
}

// Serves both the first and the second jump: the current state decides which one it is, or that
// the touch does nothing. The speed is replaced, not added to, so an earlier fall does not weaken
// the jump.
void RunForecast::jumpUp(Rabbit& r) const {
    const rabbit::TakeOff jump = rabbit::takeOff(r.state, tuning_);
    if (jump.state == STATE_NONE) return;
    setState(r, jump.state, true);
    r.vy = jump.vy;
}

// Also called by step() after a bounce and when a pending cut falls due, so a release can be
// judged again at a later speed.
void RunForecast::jumpDown(Rabbit& r) const {
    switch (rabbit::release(r.state, r.vy, tuning_)) {
        case rabbit::Release::CutLater:
            r.cutPending = true;
            break;
        case rabbit::Release::Halve:
            r.vy *= rabbit::kHalvedJump;
            break;
        case rabbit::Release::Nothing:
            break;
    }
}

// The cells across the rabbit's x before frame k's move (at x_[k]) and after it (x_[k + 1]).
struct RunForecast::FrameCells final : rabbit::Terrain {
    FrameCells(const RunForecast& forecast, int frame) : f(forecast), k(frame) {}
    rabbit::Contact contact(float x, float y, const rabbit::Box& shape, float lastY, float& toX,
                            float& toY) override {
        // The exact comparison works because step() starts the body at x_[k] itself. If the rabbit
        // did not move, both ranges hold the same cells.
        const int j = x == f.x_[k] ? k : k + 1;
        return terrain::contact(f.cells_.data() + f.frameCellBegin_[j],
                                f.cells_.data() + f.frameCellEnd_[j], x, y, shape, lastY, toX, toY);
    }
    const RunForecast& f;
    int k;
};

// Press comes before release so that a tap within one frame starts the jump and then lets it go.
void RunForecast::touch(Rabbit& r, const JumpPlan& plan, int k) const {
    if (k == plan.press) jumpUp(r);
    if (k == plan.release) jumpDown(r);
    if (k == plan.second) jumpUp(r);
}

bool RunForecast::step(Rabbit& r, std::uint64_t& stomped, int k) const {
    // The game's own step, with x known in advance.
    const float lastY = r.y;
    rabbit::Body body{x_[k], r.y, vx_[k], r.vy, lastY, r.state};
    FrameCells ground(*this, k);
    const rabbit::Moved moved = rabbit::step(body, tuning_, dt_, &ground);
    if (moved.contact == rabbit::Contact::Side) return false;  // a wall: it drops and falls
    r.y = body.y;
    r.vy = body.vy;
    if (moved.landed) setState(r, STATE_RUN, false);

    // The animation chain.
    setState(r, rabbit::chainedState(r.state, r.animSteps == 0, r.vy), false);
    if (r.y <= rabbit::kFallOutY) return false;

    // The enemies' contact rules: from above a walker is stomped, anything else hurts.
    const float bottom = r.y + rabbitShape_.getMinY(), top = bottom + rabbitShape_.size.height;
    for (int i = 0; i < frameHitCount_[k]; ++i) {
        const Hit& hit = frameHits_[k][i];
        // Hazard 5 uses bit 32. Once set, the bit keeps the enemy from hurting or bouncing the
        // rabbit again in this plan.
        const std::uint64_t bit = std::uint64_t{1} << hit.hazard;
        if (stomped & bit) continue;
        const eng::Rect& shape = hazards_[hit.hazard].shape;
        const float enemyBottom = hit.at.y + shape.getMinY();
        const float enemyTop = enemyBottom + shape.size.height;
        if (!overlaps(bottom, top, enemyBottom, enemyTop)) continue;
        // In frame 0 the enemy still judges by its own captured copy of the rabbit's height; later
        // it is the height before this frame's move.
        const float seen = k == 0 ? hazardLastSeenY_[hit.hazard] : lastY;
        if (!rabbit::stomps(seen, tuning_.shape, hit.at.y, box(shape),
                            hazards_[hit.hazard].stompable))
            return false;
        stomped |= bit;
        setState(r, STATE_JUMP, false);  // Player::bouncedBy
        r.vy = tuning_.jump;
        // The bounce counts as a jump already let go. The speed must be set first, since the
        // release rule reads it, and a cut scheduled here can fall due just below.
        jumpDown(r);
    }

    // Timers (the jump cut), then the actions (the animations).
    if (r.cutPending && rabbit::cutDue(r.vy, tuning_)) {
        // Cleared before the call, because jumpDown() may schedule the cut again and that must not
        // be lost.
        r.cutPending = false;
        jumpDown(r);
    }
    if (r.animSteps > 0) {
        if (r.animFresh)
            r.animFresh = false;
        else
            --r.animSteps;
    }
    return true;
}

// Dying in frame k reports k frames, the ones completed. Running out of frames counts as
// surviving, even in mid-air.
Forecast RunForecast::play(Rabbit& r, std::uint64_t& stomped, int from, const JumpPlan& plan,
                           int minFrames) const {
    const int last = plan.lastTouch();
    int settled = 0;
    for (int k = from; k < kFrames; ++k) {
        touch(r, plan, k);
        if (!step(r, stomped, k)) return {false, false, k};
        if (x_[k + 1] > knownEndX_) return {true, true, k + 1};
        // Any frame off the ground starts the count again. With the last touch at 20 and running
        // from frame 30 on, the tenth settled frame is 39 and the result says 40 frames.
        settled = (k >= last && r.state == STATE_RUN) ? settled + 1 : 0;
        if (settled >= kSettleFrames && k + 1 >= minFrames) return {true, false, k + 1};
    }
    return {true, true, kFrames};
}

Forecast RunForecast::follow(const JumpPlan& plan, int minFrames, bool lookBeyond) const {
    Rabbit r = start_;
    std::uint64_t stomped = 0;
    const Forecast landed = play(r, stomped, 0, plan, minFrames);
    if (!landed.survives || landed.onward || !lookBeyond) return landed;

    // Landed: is the way on open too, by running or by one more jump (every other frame)?
    Rabbit on = r;
    std::uint64_t onStomped = stomped;
    // Asking for all frames keeps a settled run from ending early: it must last to the end of the
    // forecast or reach unknown terrain.
    const Forecast running = play(on, onStomped, landed.frames, JumpPlan{}, kFrames);
    if (running.survives) return {true, true, running.frames};
    int longest = running.frames;
    // Landing at 40 and dying in frame 61 gives presses at 40, 42 and so on to 60, each once held
    // and once tapped, so up to 22 plans. Each starts from a fresh copy of the landing.
    for (int k = landed.frames; k <= running.frames; k += 2) {
        for (int release : {-1, k}) {
            Rabbit next = r;
            std::uint64_t nextStomped = stomped;
            const Forecast f = play(next, nextStomped, landed.frames, JumpPlan{k, release, -1}, 0);
            if (f.survives) return {true, true, f.frames};
            longest = std::max(longest, f.frames);
        }
    }
    // The plan itself still survives; the frame count tells how far the best attempt to go on
    // came.
    return {true, false, longest};
}
