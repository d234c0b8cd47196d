/*
 * Drives the rabbit through a run. After advancing the shared clock, update gives the frame to one
 * mode, tried in this order: ghost flight, revival, rocket shoes, ordinary running. Running copies
 * position and speeds into a rabbit::Body, lets the motion rules step it, and writes it back
 * through takeMove. A fall reaches the layer through STATE_DEAD and followStateChain, an enemy's
 * hit through attackedBy and deadEffect. The clock in GameInfo also times the revival, the rockets
 * and the grace period that Enemy respects.
 */
#include "Actor/Player.h"

#include <algorithm>

#include "Actor/ActorManager.h"
#include "Actor/RunContext.h"
#include "Frame/CameraManager.h"
#include "Model/RabbitMotion.h"
#include "Model/RunCounters.h"
#include "Model/TableTuning.h"
#include "eng/Action.h"
#include "eng/InstantActions.h"
#include "eng/IntervalActions.h"
#include "eng/Log.h"
#include "eng/Sprite.h"

namespace {

constexpr int kLineRow = ACTOR_PLAYER_LINE;
constexpr int kCostumeLineRowOffset = 8;
// Fifty pixels make one metre: from the start at x 200, reaching x 1200 is 20 metres.
constexpr double kMetresPerPixel = 0.02;
constexpr float kStartX = 200.f;
constexpr float kFlightY = 380.f;
constexpr float kGhostSpeed = 1000.f;
constexpr int kPictureZ = 20;

bool hasCostumeLine(int costumeId) {
    return costumeId != 18 && costumeId != 19;
}

eng::Sprite* pictureWithAnimation(const char* frame, const char* animation) {
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(frame);
    if (!picture) return nullptr;
    if (eng::Action* action = ActorManager::instance()->createAnimation(animation, true))
        picture->runAction(action);
    return picture;
}

void runStateAnimation(eng::Sprite* target, StateAnimations& animations, int row, ActorState state,
                       bool loop) {
    if (!target) return;
    if (eng::Action* action = animations.get(row, state, loop)) {
        action->setTag(kStateAnimationTag);
        target->runAction(action);
    }
}

}  // namespace

// What differs between the low and the high pair in flyRocket. duration is a limit on the run
// clock, not a time since take-off, and clockBonus is added to that clock when the flight ends.
struct Player::RocketShoes {
    float duration;
    const char* picture;
    const char* animation;
    float pictureOffsetX;
    float clockBonus;
};

Player* Player::create() {
    auto* player = new Player();
    player->autorelease();
    return player;
}

bool Player::init() {
    Actor::init();
    deathHandled = 0;
    lineSprite = ActorManager::instance()->createFirstPicture(kLineRow);
    if (lineSprite) addChild(lineSprite, 2);
    if (sprite) reorderChild(sprite, 3);

    const rabbit::Tuning& tuning = tables::playerTuning();
    speeds[SPEED_BASE_X] = tuning.baseSpeedX;
    speeds[SPEED_MAX_X] = tuning.maxSpeedX;
    speeds[SPEED_JUMP] = tuning.jump;
    speeds[SPEED_DOUBLE_JUMP] = tuning.doubleJump;
    speeds[SPEED_GRAVITY] = tuning.gravity;
    speeds[SPEED_MAX_Y] = tuning.maxSpeedY;
    animations_.prepare(actorType);
    lineAnimations_.prepare(kLineRow);
    return true;
}

void Player::update(float dt) {
    // Set once the death has been reported, so neither the clock nor the rabbit moves afterwards.
    if (deathHandled == 1) return;
    GameInfo* info = GameInfo::instance();
    info->timeElapsed += dt;
    const float t = info->timeElapsed;

    if (info->currentProp == PROP_GHOST) {
        flyAsGhost(dt);
        return;
    }
    // A ghost picture that outlives the prop shows that the ghost flight has just ended. Removing
    // it makes this a one-time step: the rabbit hops out and its grace period starts.
    if (eng::Node* ghost = getChildByTag(kGhostTag)) {
        removeChild(ghost, true);
        hop();
        info->protectEndTime = t;
    }
    if (reviving) {
        updateRevival(t);
        return;
    }

    GameLayer* layer = run::layer();
    if (layer && info->isGameStart) {
        // While the low shoes are owned and not done they take the frame, so the high pair waits
        // for them.
        if (info->loadout.rocket1 && !lowRocketDone) {
            dressLowRocketShoes(dt);
            return;
        }
        if (info->loadout.rocket2 && !highRocketDone) {
            dressHighRocketShoes(dt);
            return;
        }
    }

    move(dt);
    // Runs before checkDead, so a fall found below sets STATE_DEAD now and is reported on the next
    // update, which then latches deathHandled.
    followStateChain(layer);
    if (checkDead()) setState(STATE_DEAD, true);
}

void Player::flyAsGhost(float dt) {
    GameInfo* info = GameInfo::instance();
    // The ghost is a child of the rabbit: a rocket flight it interrupts had hidden the rabbit
    // behind the rocket picture, which waits hidden until the flight goes on.
    setVisible(true);
    if (eng::Node* parent = getParent())
        if (eng::Node* rocket = parent->getChildByTag(kRocketPictureTag)) rocket->setVisible(false);
    speeds[SPEED_X] = kGhostSpeed;
    setPosition(getPositionX() + kGhostSpeed * dt, kFlightY);
    // The ordinary move is skipped during the flight, so the distance has to be kept up here.
    info->meter = static_cast<float>((getPositionX() - kStartX) * kMetresPerPixel - meterOffset);
    // Raised when the ghost box is taken and lowered below, so the picture is built once and not
    // on each frame of the flight.
    if (!ghostPending) return;
    setState(STATE_JUMP, false);
    if (eng::Sprite* ghost =
            pictureWithAnimation("transform_cat_part2_1.png", "player_transform_run")) {
        ghost->setPosition(-95.f, 20.f);
        addChild(ghost, 10, kGhostTag);
    }
    ghostPending = false;
}

void Player::updateRevival(float t) {
    // Revived at 50, the rabbit stays hidden and still up to 52; the first update past that
    // removes the picture, hops and starts the grace period.
    if (t - reviveTime > 2.f) reviving = false;
    if (reviving) {
        setVisible(false);
        speeds[SPEED_X] = 0.f;
        return;
    }
    if (eng::Node* parent = getParent()) parent->removeChildByTag(kRevivePictureTag);
    setVisible(true);
    hop();
    GameInfo::instance()->protectEndTime = t;
}

void Player::followStateChain(GameLayer* layer) {
    if (state != STATE_DEAD) {
        // The motion rules choose the follow-up from the current state, whether its animation has
        // ended, and the vertical speed.
        const ActorState next = rabbit::chainedState(state, isActionEnd(), speeds[SPEED_Y]);
        if (next != state) setState(next, rabbit::loops(next));
        return;
    }
    MusicManager::instance()->stopSound();
    deathHandled = 1;
    if (layer) {
        layer->playerDead();
        layer->setState(GameLayer::LAYER_DEAD);
    }
}

int Player::framesUntilDone(double elapsed, float duration, float frameSeconds) {
    int steps = 0;
    // Counts at least one step, and the cap of 1000 ends the loop when frameSeconds is zero. With
    // 0.5 elapsed of 1.0 and frames of 0.25 the answer is 2.
    do {
        elapsed += frameSeconds;
        ++steps;
    } while (elapsed < static_cast<double>(duration) && steps < 1000);
    return steps;
}

int Player::animationFramesLeft(float frameSeconds) const {
    eng::Action* action = sprite ? sprite->getActionByTag(kStateAnimationTag) : nullptr;
    auto* timed = dynamic_cast<eng::ActionInterval*>(action);
    return timed ? framesUntilDone(timed->getElapsed(), timed->getDuration(), frameSeconds) : 0;
}

// Built afresh from speeds and collideRect, so a change to either applies from the next step. The
// values are positional and must keep the order of rabbit::Tuning.
rabbit::Tuning Player::tuning() const {
    const eng::Rect& shape = collideRect;
    return {speeds[SPEED_BASE_X],
            speeds[SPEED_MAX_X],
            speeds[SPEED_JUMP],
            speeds[SPEED_DOUBLE_JUMP],
            speeds[SPEED_GRAVITY],
            speeds[SPEED_MAX_Y],
            {shape.origin.x, shape.origin.y, shape.size.width, shape.size.height}};
}

rabbit::Body Player::body() const {
    return {getPositionX(), getPositionY(), speeds[SPEED_X], speeds[SPEED_Y], lastPositionY, state};
}

rabbit::Body Player::startMove() {
    GameInfo* info = GameInfo::instance();
    // Must come before body(), which copies the horizontal speed into the snapshot that gets
    // moved.
    speeds[SPEED_X] = rabbit::runSpeedX(tuning(), info->timeElapsed, info->isGameStart);
    return body();
}

void Player::move(float dt) {
    rabbit::Body moving = startMove();
    const rabbit::Moved moved = rabbit::step(moving, tuning(), dt, run::map());
    takeMove(moving, moved);
}

// Together with updatePosition this is move in two halves. Only the vertical speed is stored here;
// the position follows when updatePosition takes a new snapshot, so the speed half has to be
// called first.
void Player::updateSpeed(float dt) {
    rabbit::Body moving = startMove();
    rabbit::stepSpeed(moving, tuning(), dt, run::map());
    speeds[SPEED_Y] = moving.vy;
}

void Player::updatePosition(float dt) {
    rabbit::Body moving = body();
    const rabbit::Moved moved = rabbit::stepPosition(moving, tuning(), dt, run::map());
    takeMove(moving, moved);
}

void Player::takeMove(const rabbit::Body& moved, const rabbit::Moved& outcome) {
    setPosition(moved.x, moved.y);
    speeds[SPEED_Y] = moved.vy;
    if (outcome.landed) {
        run::playSound(SOUND_JUMPDOWN);
        // Landing is what ends the jump cycle: the rabbit goes back to the looping run.
        setState(STATE_RUN, true);
    }
    lastPositionY = moved.lastY;
    updateMeter();
}

void Player::updateMeter() {
    GameInfo* info = GameInfo::instance();
    if (!info->isGameStart) {
        info->meter = 0.f;
        return;
    }
    const double metres = (getPositionX() - kStartX) * kMetresPerPixel;
    // The first call after the game starts only records where the rabbit is. Recorded at x 700,
    // the offset is 10 metres, so x 1200 later shows 10 and not 20.
    if (meterPending) {
        meterOffset = static_cast<float>(metres);
        meterPending = false;
        return;
    }
    info->meter = static_cast<float>(metres - meterOffset);
}

void Player::jumpUp() {
    const rabbit::TakeOff jump = rabbit::takeOff(state, tuning());
    // STATE_NONE is the answer when no jump is possible from the current state; state and speed
    // then stay untouched.
    if (jump.state == STATE_NONE) return;
    setState(jump.state, false);
    speeds[SPEED_Y] = jump.vy;
}

void Player::jumpDown() {
    // Letting go shortens a jump: either the speed is halved at once, or checkJumpSpeed is
    // scheduled to wait until the cut is due.
    switch (rabbit::release(state, speeds[SPEED_Y], tuning())) {
        case rabbit::Release::CutLater:
            schedule(&Player::checkJumpSpeed);
            break;
        case rabbit::Release::Halve:
            speeds[SPEED_Y] *= rabbit::kHalvedJump;
            break;
        case rabbit::Release::Nothing:
            break;
    }
}

void Player::checkJumpSpeed(float) {
    if (!rabbit::cutDue(speeds[SPEED_Y], tuning())) return;
    // Unscheduled first because jumpDown may schedule this check again; the other order would
    // cancel the new one.
    unschedule(&Player::checkJumpSpeed);
    jumpDown();
}

void Player::hop() {
    // A jump that is let go at once, so it gets the same shortening as a brief press. It does not
    // ask takeOff, and therefore works from any state.
    setState(STATE_JUMP, false);
    speeds[SPEED_Y] = speeds[SPEED_JUMP];
    jumpDown();
}

void Player::bouncedBy(ActorType) {
    hop();
}

bool Player::checkDead() {
    if (state == STATE_DEAD) return true;
    const eng::Vec2& camera = CameraManager::instance()->getPosition();
    if (getPositionX() >= camera.x - 100.f && getPositionY() > rabbit::kFallOutY) return false;
    GameInfo* info = GameInfo::instance();
    // Counted even when a revival follows, so Fall includes the falls the rabbit survived.
    runCounters()[Counter::Fall] += 1;
    if (!run::layer() || !info->loadout.tianshi) return true;
    startRevival(getParent());
    // The revival has already moved the rabbit back into view; returning true would make update
    // set STATE_DEAD all the same.
    return false;
}

void Player::startRevival(eng::Node* pictureParent) {
    GameInfo* info = GameInfo::instance();
    const eng::Vec2& camera = CameraManager::instance()->getPosition();
    // Relative to the camera, so the rabbit reappears on screen: a camera at x 3000 puts it at
    // 3200, height 400.
    const eng::Vec2 spot(camera.x + 200.f, 400.f);
    if (pictureParent) {
        if (eng::Sprite* picture =
                pictureWithAnimation("player_relive_1.png", "player_relive_run")) {
            picture->setPosition(spot);
            pictureParent->addChild(picture, kPictureZ, kRevivePictureTag);
        }
    }
    setPosition(spot);
    reviveTime = info->timeElapsed;
    reviving = true;
    // Spent here for both callers, the fall and the enemy contact, so one tianshi gives one
    // revival.
    if (run::layer()) info->loadout.tianshi = false;
    runCounters()[Counter::Revive] += 1;
}

void Player::attackedBy(ActorType type) {
    // Two contacts in one frame (neighbouring spikes) must not end the run twice.
    if (hit_) return;
    hit_ = true;
    eng::log("Player Attacked By:%d", static_cast<int>(type));
    run::playSound(SOUND_BELL);
    // The layer switches to its dead state at once, but playerDead waits for deadEffect, after the
    // fall has been shown.
    if (GameLayer* layer = run::layer()) layer->setState(GameLayer::LAYER_DEAD);
    setVisible(false);

    eng::FiniteTimeAction* finished = eng::CallFunc::create(this, &Player::deadEffect);
    eng::Node* parent = getParent();
    // The picture hangs on the parent because the rabbit has just been hidden, and its children
    // would be hidden with it.
    deathSprite = parent ? eng::Sprite::createWithSpriteFrameName("pibo_death_1.png") : nullptr;
    if (!deathSprite) {
        // No picture: keep the timing so that the run still ends after the fall.
        runAction(eng::Sequence::create({eng::DelayTime::create(1.2f), finished}));
        return;
    }
    // Up 100 units in 0.2 s, then down 1000 in 1.0 s. The 1.2 s delay in the branch without a
    // picture matches this sum, so both must change together.
    eng::FiniteTimeAction* fall = eng::Sequence::create(
        {eng::MoveBy::create(0.2f, eng::Vec2(0.f, 100.f)),
         eng::MoveBy::create(1.0f, eng::Vec2(0.f, -1000.f)), eng::Hide::create()});
    deathSprite->setPosition(getPosition());
    parent->addChild(deathSprite, kPictureZ, kDeathPictureTag);
    auto* animation = dynamic_cast<eng::FiniteTimeAction*>(
        ActorManager::instance()->createAnimation("pibo_death_run", false));
    // The spawn lasts as long as its longer part, so the run ends only when both the fall and the
    // animation are over.
    eng::FiniteTimeAction* both = animation ? eng::Spawn::create({animation, fall}) : fall;
    deathSprite->runAction(eng::Sequence::create({both, finished}));
}

void Player::deadEffect() {
    if (eng::Node* parent = getParent()) parent->removeChildByTag(kDeathPictureTag);
    // The parent's child was removed above, so the pointer must not be kept.
    deathSprite = nullptr;
    if (GameLayer* layer = run::layer()) layer->playerDead();
}

void Player::dressLowRocketShoes(float dt) {
    static const RocketShoes kLow{6.f, "low_rocket_1.png", "low_rocket_run", 100.f, 30.f};
    flyRocket(dt, kLow, lowRocketPending, lowRocketDone, lowRocketSprite);
    runCounters()[Counter::LowRocketShoes] = 1;
}

void Player::dressHighRocketShoes(float dt) {
    static const RocketShoes kHigh{10.f, "high_rocket_1.png", "high_rocket_run", 150.f, 46.f};
    flyRocket(dt, kHigh, highRocketPending, highRocketDone, highRocketSprite);
    runCounters()[Counter::HighRocketShoes] = 1;
}

// pending and done are references to the flags of the pair being flown, so one routine serves
// both. pending asks for the picture once; done keeps update from coming back here.
void Player::flyRocket(float dt, const RocketShoes& shoes, bool& pending, bool& done,
                       eng::Sprite*& rocketSprite) {
    GameInfo* info = GameInfo::instance();
    eng::Node* parent = getParent();
    // Compared with the run clock: the low pair flies while the clock is under 6.
    if (info->timeElapsed < shoes.duration) {
        rocketing = true;
        speeds[SPEED_X] = 2500.f;
        setPosition(getPositionX() + 2500.f * dt, kFlightY);
        updateMeter();
        if (pending) {
            setVisible(false);
            rocketSprite = parent ? pictureWithAnimation(shoes.picture, shoes.animation) : nullptr;
            if (rocketSprite) parent->addChild(rocketSprite, kPictureZ, kRocketPictureTag);
            pending = false;
        }
        if (rocketSprite) {
            // Again after a ghost flight, which showed the rabbit and hid the rocket.
            setVisible(false);
            rocketSprite->setVisible(true);
            rocketSprite->setPosition(getPositionX() - shoes.pictureOffsetX, getPositionY());
        }
        return;
    }
    rocketing = false;
    if (parent) parent->removeChildByTag(kRocketPictureTag);
    rocketSprite = nullptr;
    setVisible(true);
    hop();
    done = true;
    // Ending at 6, the low pair moves the clock to 36, and startMove then derives the running
    // speed from that later time. The grace period is set afterwards so that it starts on the new
    // clock.
    info->timeElapsed += shoes.clockBonus;
    info->protectEndTime = info->timeElapsed;
}

void Player::initAvatar(int id) {
    costumeId = id;
    ActorManager* manager = ActorManager::instance();
    costumeSprite = manager->createFirstPicture(id);
    if (costumeSprite) addChild(costumeSprite, 4, kCostumeTag);
    costumeAnimations_.prepare(id);
    if (hasCostumeLine(id)) {
        costumeLineAnimations_.prepare(id + kCostumeLineRowOffset);
        costumeLineSprite = manager->createFirstPicture(id + kCostumeLineRowOffset);
        if (costumeLineSprite) addChild(costumeLineSprite, 1, kCostumeLineTag);
    }

    static const eng::Vec2 kOffsets[] = {{2.f, -1.f}, {20.f, 15.f}, {8.f, -3.f},  {-12.f, -1.f},
                                         {7.f, 0.f},  {5.f, 2.f},   {-25.f, 3.f}, {-25.f, 3.f}};
    if (id < 18 || id > 25) return;
    // The table covers ids 18 to 25, so id 21 takes entry 3, (-12, -1). Other ids returned above
    // and keep the default position.
    const eng::Vec2& offset = kOffsets[id - 18];
    if (costumeSprite) costumeSprite->setPosition(offset);
    if (costumeLineSprite && hasCostumeLine(id)) costumeLineSprite->setPosition(offset);
}

void Player::setState(ActorState newState, bool loop) {
    // The same test as in Actor::setState, and the two must agree. It has to run before the base
    // call at the end, which overwrites state and stateLoops.
    const bool restart =
        newState != state || loop != stateLoops || state == STATE_NONE || state == STATE_DEAD;
    // Entering idle leaves the line and costume pictures running what they had.
    if (restart && newState != STATE_IDLE) {
        const bool costumeLine = hasCostumeLine(costumeId);
        if (lineSprite) lineSprite->stopAllActions();
        if (wearsCostume) {
            if (costumeSprite) costumeSprite->stopAllActions();
            if (costumeLine && costumeLineSprite) costumeLineSprite->stopAllActions();
        }
        eng::Action* line = lineAnimations_.get(kLineRow, newState, loop);
        if (line && lineSprite) {
            line->setTag(kStateAnimationTag);
            lineSprite->runAction(line);
        }
        // The costume follows the line: a state with no line animation starts none on the costume
        // either, so the layers do not drift apart.
        if (line && wearsCostume) {
            runStateAnimation(costumeSprite, costumeAnimations_, costumeId, newState, loop);
            if (costumeLine)
                runStateAnimation(costumeLineSprite, costumeLineAnimations_,
                                  costumeId + kCostumeLineRowOffset, newState, loop);
        }
    }
    Actor::setState(newState, loop);
}

// Called by Actor::setState for the main sprite. Actor::init already enters idle this way before
// init prepares animations_, so get has to cope with a set that is not prepared yet.
eng::Action* Player::stateAnimation(ActorState newState, bool loop) {
    return animations_.get(actorType, newState, loop);
}

void Player::die() {
    Actor::die();
}
