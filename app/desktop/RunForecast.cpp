#include "RunForecast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Actor/ActorManager.h"
#include "Actor/Enemy.h"
#include "Actor/Player.h"
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Map/Map.h"
#include "Map/MapFront.h"
#include "Map/MapFrontBlock.h"
#include "Model/RunRules.h"
#include "Resource/CSVParse.h"
#include "Resource/ResourceManager.h"
#include "eng/Action.h"
#include "eng/Sprite.h"

namespace {

constexpr float kFrameSeconds = 1.f / 60.f;  // what the headless shell and the actions step by
constexpr float kWalkerGravity = 2000.f;
constexpr float kMissileSpeed = -1000.f;
constexpr float kScreenWidth = 960.f;  // missiles start this far ahead of the rabbit
constexpr int kSettleFrames = 10;      // running frames after the last touch that end a forecast
constexpr float kTerrainBehind = 400.f, kTerrainAhead = 1100.f;
constexpr float kHazardBehind = 300.f, kHazardAhead = 1000.f;

bool loops(ActorState state) {
    return state == STATE_RUN || state == STATE_RISE || state == STATE_FALL ||
           state == STATE_DOUBLE_FALL;
}

// Action steps of kFrameSeconds until an action `elapsed` into `duration` reports done.
int stepsLeft(double elapsed, float duration) {
    int steps = 0;
    do {
        elapsed += kFrameSeconds;
        ++steps;
    } while (elapsed < static_cast<double>(duration) && steps < 1000);
    return steps;
}

bool overlaps(float minA, float maxA, float minB, float maxB) {
    return !(maxA < minB || maxB < minA);
}

}  // namespace

int JumpPlan::lastTouch() const {
    return std::max(press, std::max(release, second));
}

bool RunForecast::canCutJump() const {
    const ActorState s = start_.state;
    return (s == STATE_JUMP || s == STATE_RISE || s == STATE_APEX) && start_.vy > 0.f &&
           !start_.cutPending;
}

bool RunForecast::canJumpAgain() const {
    return start_.state != STATE_DOUBLE_JUMP && start_.state != STATE_DOUBLE_FALL;
}

void RunForecast::loadAnimationSteps() {
    ActorManager* manager = ActorManager::instance();
    for (ActorState state : {STATE_JUMP, STATE_APEX, STATE_DOUBLE_JUMP, STATE_RUN_ONCE}) {
        auto* action = dynamic_cast<eng::FiniteTimeAction*>(
            manager->createAnimation(manager->getStateKey(ACTOR_PLAYER, state), false));
        // Without an animation the state counts as played out at once.
        animationSteps_[state] = action ? stepsLeft(0.0, action->getDuration()) : 0;
    }
    animationsLoaded_ = true;
}

void RunForecast::loadMissileShape() {
    missileShapeLoaded_ = true;
    std::vector<std::string> numbers;
    if (CSVParse* table = ResourceManager::instance()->getCsvData(CSV_ACTOR))
        table->getData(ACTOR_MISSILE, 3, numbers);
    if (numbers.size() == 4) {
        float v[4];
        for (int i = 0; i < 4; ++i) v[i] = std::strtof(numbers[i].c_str(), nullptr);
        missileShape_ = eng::Rect(v[0], v[1], v[2], v[3]);
    }
}

bool RunForecast::capture(GameLayer& layer, const MissileWarning& missile) {
    GameInfo* info = GameInfo::instance();
    Player* player = layer.getPlayer();
    if (!player || !info->isGameStart || layer.getState() != GameLayer::LAYER_PLAYING) return false;
    // Flights, the revival pause and a hit take the rabbit out of the player's hands.
    if (player->reviving || player->rocketing || player->isDying() || player->isDead() ||
        info->currentProp == PROP_GHOST || player->getChildByTag(kGhostTag))
        return false;
    if ((info->loadout.rocket1 && !player->lowRocketDone) ||
        (info->loadout.rocket2 && !player->highRocketDone))
        return false;
    // Read once, at the first forecast: the frames of a run afterwards read no tables.
    if (!animationsLoaded_) loadAnimationSteps();
    if (!missileShapeLoaded_) loadMissileShape();

    tuning_ = player->tuning();
    rabbitShape_ = player->getCollideRect();
    dt_ = kFrameSeconds;
    if (info->currentProp == PROP_CAPSULE) dt_ *= static_cast<float>(runrules::kSlowMotion);

    start_ = Rabbit{};
    start_.y = player->getPositionY();
    start_.vy = player->getSpeed(SPEED_Y);
    start_.state = player->state;
    start_.cutPending = player->isScheduled(&Player::checkJumpSpeed);
    start_.animSteps = -1;
    if (!loops(start_.state)) {
        eng::Action* action =
            player->sprite ? player->sprite->getActionByTag(kStateAnimationTag) : nullptr;
        auto* timed = dynamic_cast<eng::ActionInterval*>(action);
        start_.animSteps = timed ? stepsLeft(timed->getElapsed(), timed->getDuration()) : 0;
    }

    // The rabbit's x does not depend on its jumps: it runs at the run clock's speed.
    float t = info->timeElapsed;
    x_[0] = player->getPositionX();
    for (int k = 0; k < kFrames; ++k) {
        t += dt_;
        vx_[k] = rabbit::runSpeedX(tuning_, t, true);
        x_[k + 1] = x_[k] + vx_[k] * dt_;
    }

    if (!captureTerrain(layer, x_[0] - kTerrainBehind, x_[kFrames] + kTerrainAhead)) return false;
    captureHazards(layer, missile);
    indexFrames();
    return true;
}

bool RunForecast::captureTerrain(GameLayer& layer, float fromX, float toX) {
    auto* map = dynamic_cast<Map*>(layer.getMap());
    MapFront* front = map ? map->front : nullptr;
    if (!front) return false;
    const terrain::Cells& ground = front->terrain();
    if (ground.size() == 0) return false;
    const int adjust = runrules::surfaceAdjustment(GameInfo::instance()->sceneId);
    cellCount_ = 0;
    for (const terrain::Cell& cell : ground) {
        if (cell.box.x + cell.box.w < fromX || cell.box.x > toX || cellCount_ == kMaxCells)
            continue;
        cells_[cellCount_++] = cell;
    }
    knownEndX_ = ground.builtEnd();

    // The next block's place and height are already drawn; its length is not. Expect the
    // shortest block (left cap, two middle pieces, right cap) with the newest block's cells.
    const terrain::Cell* newest = ground.end();
    while (newest != ground.begin() && (newest - 1)->block == (ground.end() - 1)->block) --newest;
    if (ground.end() - newest < 2 || front->nextBlockX <= ground.builtEnd()) return true;
    const terrain::Cell* shape[] = {newest, newest + 1, newest + 1, ground.end() - 1};
    float x = front->nextBlockX;
    for (const terrain::Cell* cell : shape) {
        if (cellCount_ == kMaxCells) break;
        terrain::Cell next = *cell;
        next.box = terrain::cellBox(x - 2.f, front->nextBlockY, cell->pictureWidth,
                                    cell->pictureHeight, adjust);
        next.block = cell->block + 1;
        cells_[cellCount_++] = next;
        x += cell->pictureWidth - 2.f;
    }
    knownEndX_ = x;
    return true;
}

void RunForecast::captureHazards(GameLayer& layer, const MissileWarning& missile) {
    hazardCount_ = 0;
    const float fromX = x_[0] - kHazardBehind, toX = x_[kFrames] + kHazardAhead;
    // Actors added between frames join the update pass only after the next frame's.
    int firstFrame = 0;
    for (const auto* list : {&layer.actorList, &layer.addList}) {
        for (ModuleActor* actor : *list) {
            auto* enemy = dynamic_cast<Enemy*>(actor);
            if (!enemy || enemy->state == STATE_DEAD) continue;
            const eng::Vec2& p = enemy->getPosition();
            if (p.x < fromX || p.x > toX) continue;
            addHazard(p, enemy->getCollideRect(), enemy->speedX, enemy->speedY, enemy->lastY,
                      enemy->playerLastY, enemy->walks(), enemy->stompable(), firstFrame);
        }
        firstFrame = 1;
    }
    if (missile.launchFrame < 0 || missile.launchFrame >= kFrames) return;
    if (!missileShapeLoaded_) loadMissileShape();
    // Launched in the timers after the frame's moves; it first moves two frames later.
    const int launch = missile.launchFrame;
    addHazard(eng::Vec2(x_[launch + 1] + kScreenWidth, missile.y), missileShape_, kMissileSpeed,
              0.f, missile.y, 0.f, false, false, launch + 2);
}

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
        active_[h][k] = moves;
        paths_[h][k] = p;
        if (!moves) continue;
        // Enemy::update: contact with the rabbit, the death test, then the move.
        if (p.y <= rabbit::kFallOutY) alive = false;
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
        lastY = p.y;
    }
}

void RunForecast::indexFrames() {
    // Cells across the rabbit's x at each position x_[j]: a run of the x-sorted list.
    int begin = 0;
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

void RunForecast::setState(Rabbit& r, ActorState state, bool betweenFrames) const {
    if (state == r.state) return;  // each state keeps one looping mode: no restart
    r.state = state;
    r.animSteps = loops(state) ? -1 : animationSteps_[state];
    r.animFresh = !betweenFrames;
}

void RunForecast::jumpUp(Rabbit& r) const {
    const rabbit::TakeOff jump = rabbit::takeOff(r.state, tuning_);
    if (jump.state == STATE_NONE) return;
    setState(r, jump.state, true);
    r.vy = jump.vy;
}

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
        const int j = x == f.x_[k] ? k : k + 1;
        return terrain::contact(f.cells_.data() + f.frameCellBegin_[j],
                                f.cells_.data() + f.frameCellEnd_[j], x, y, shape, lastY, toX, toY);
    }
    const RunForecast& f;
    int k;
};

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
    const bool ended = r.animSteps == 0;
    if (r.state == STATE_JUMP && ended)
        setState(r, STATE_RISE, false);
    else if (r.state == STATE_RISE && rabbit::atApex(r.vy))
        setState(r, STATE_APEX, false);
    else if (r.state == STATE_APEX && ended)
        setState(r, STATE_FALL, false);
    else if (r.state == STATE_DOUBLE_JUMP && ended)
        setState(r, STATE_DOUBLE_FALL, false);
    else if (r.state == STATE_RUN_ONCE && ended)
        setState(r, STATE_RUN, false);
    if (r.y <= rabbit::kFallOutY) return false;

    // The enemies' contact rules: from above a walker is stomped, anything else hurts.
    const float bottom = r.y + rabbitShape_.getMinY(), top = bottom + rabbitShape_.size.height;
    for (int i = 0; i < frameHitCount_[k]; ++i) {
        const Hit& hit = frameHits_[k][i];
        const std::uint64_t bit = std::uint64_t{1} << hit.hazard;
        if (stomped & bit) continue;
        const eng::Rect& shape = hazards_[hit.hazard].shape;
        const float enemyBottom = hit.at.y + shape.getMinY();
        const float enemyTop = enemyBottom + shape.size.height;
        if (!overlaps(bottom, top, enemyBottom, enemyTop)) continue;
        const float seen = k == 0 ? hazardLastSeenY_[hit.hazard] : lastY;
        if (!hazards_[hit.hazard].stompable || seen + rabbitShape_.getMinY() < enemyTop)
            return false;
        stomped |= bit;
        setState(r, STATE_JUMP, false);  // Player::bouncedBy
        r.vy = tuning_.jump;
        jumpDown(r);
    }

    // Timers (the jump cut), then the actions (the animations).
    if (r.cutPending && rabbit::cutDue(r.vy, tuning_)) {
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

Forecast RunForecast::play(Rabbit& r, std::uint64_t& stomped, int from, const JumpPlan& plan,
                           int minFrames) const {
    const int last = plan.lastTouch();
    int settled = 0;
    for (int k = from; k < kFrames; ++k) {
        touch(r, plan, k);
        if (!step(r, stomped, k)) return {false, false, k};
        if (x_[k + 1] > knownEndX_) return {true, true, k + 1};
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
    const Forecast running = play(on, onStomped, landed.frames, JumpPlan{}, kFrames);
    if (running.survives) return {true, true, running.frames};
    int longest = running.frames;
    for (int k = landed.frames; k <= running.frames; k += 2) {
        for (int release : {-1, k}) {
            Rabbit next = r;
            std::uint64_t nextStomped = stomped;
            const Forecast f = play(next, nextStomped, landed.frames, JumpPlan{k, release, -1}, 0);
            if (f.survives) return {true, true, f.frames};
            longest = std::max(longest, f.frames);
        }
    }
    return {true, false, longest};
}
