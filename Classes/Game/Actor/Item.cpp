/*
 * Runs coins, tickets and prop boxes from waiting in the map to being collected. Touching the
 * rabbit books the reward and sets STATE_DEAD, which in the same update starts the fly-off for
 * coins and tickets and removes other items at once. Until then a ticket drifts and bobs around
 * the rabbit's path, while a coin rests until a magnet, ghost or rocket flight pulls it in.
 * Counters and the current prop are shared through runCounters and GameInfo.
 */
#include "Actor/Item.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Actor/Player.h"
#include "Actor/RunContext.h"
#include "Frame/CameraManager.h"
#include "Map/MapFront.h"
#include "Map/MapUI.h"
#include "Model/RunCounters.h"
#include "eng/InstantActions.h"
#include "eng/IntervalActions.h"

namespace {

constexpr int kHideTag = 198;
constexpr float kPullRange = 600.f;

// Where a collected item flies to, relative to the camera, and how fast it closes in.
struct FlyOff {
    eng::Vec2 target;
    float moveTime;
    float hideAfter;
};

FlyOff flyOffFor(ActorType type, bool rocketing) {
    if (type == ACTOR_COIN)
        return {rocketing ? eng::Vec2(1770.f, 790.f) : eng::Vec2(1100.f, 715.f), 0.2f, 0.2f};
    // Ticket: to the middle of the screen, growing, then a pause before it hides.
    return {eng::Vec2(500.f, 350.f), 0.1f, 0.8f};
}

// One step of a move toward `to` that is restarted every frame with `duration`.
float approach(float from, float to, float dt, float duration) {
    // With dt 0.05 and duration 0.2 a quarter of the remaining way is covered, so the move slows
    // as it nears the target. The cap at 1 keeps a long frame from overshooting.
    const float progress = std::min(1.f, dt / duration);
    return from + (to - from) * progress;
}

}  // namespace

Item* Item::create() {
    auto* item = new Item();
    item->autorelease();
    return item;
}

bool Item::init() {
    Actor::init();
    if (actorType == ACTOR_TICKET) {
        // Gives a drift of 100 to 499 units per second and, below, a bob of 4 to 8 units per
        // frame.
        driftSpeed = static_cast<int>(lrand48() % 400) + 100;
        bobAmplitude = static_cast<int>(lrand48() % 5) + 4;
    }
    if (actorType == ACTOR_COIN || actorType == ACTOR_TICKET) {
        // Passing false is enough here because rocketing changes only a coin's target, not its
        // delay.
        hideAfterFlyOff_ = eng::Sequence::create(
            {eng::DelayTime::create(flyOffFor(actorType, false).hideAfter), eng::Hide::create()});
        hideAfterFlyOff_->setTag(kHideTag);
    }
    return true;
}

void Item::update(float dt) {
    Player* player = run::player();
    checkCollisionWithPlayer(player);
    if (state == STATE_RUN) {
        age += dt;
        if (actorType == ACTOR_TICKET && player) {
            // The x position is recomputed from the rabbit, so the ticket approaches at driftSpeed
            // however fast the rabbit runs: at 200 it draws level after 4 seconds. The y position
            // instead adds a sine step to the current height each frame.
            setPosition(player->getPositionX() + 800.f - static_cast<float>(driftSpeed) * age,
                        getPositionY() + static_cast<float>(bobAmplitude) * std::sin(4.f * age));
        }
    } else if (state == STATE_DEAD) {
        flyOff(dt);
    }
    // die sets STATE_DEAD, so an item dropped here also skips the movement below.
    if (checkDead()) die();
    if (state != STATE_DEAD) {  // a collected coin follows its fly-off, not the pull
        updateSpeed(dt);
        updatePosition(dt);
    }
    lastY = getPositionY();
}

// The collected item keeps heading for a point fixed on the screen while the camera moves;
// once it has hidden itself it leaves the actor pass and the scene graph.
void Item::flyOff(float dt) {
    if (actorType != ACTOR_COIN && actorType != ACTOR_TICKET) {
        setVisible(false);
        die();
        return;
    }
    Player* player = run::player();
    const FlyOff plan = flyOffFor(actorType, player && player->rocketing);
    if (!flyOffStarted_) {
        flyOffStarted_ = true;
        runAction(hideAfterFlyOff_.get());
    } else if (!getActionByTag(kHideTag)) {
        // The hide sequence was started on an earlier frame; its tag being gone means it has
        // finished and the item is hidden, so it can be removed.
        die();
        return;
    }
    const eng::Vec2 target = CameraManager::instance()->getPosition() + plan.target;
    setPosition(approach(getPositionX(), target.x, dt, plan.moveTime),
                approach(getPositionY(), target.y, dt, plan.moveTime));
    if (actorType == ACTOR_TICKET) setScale(approach(getScaleX(), 2.f, dt, 0.2f));
}

void Item::checkCollisionWithPlayer(Player* player) {
    // Setting STATE_DEAD at the end of this method makes this guard stop a second reward while the
    // item flies off.
    if (!player || state == STATE_DEAD) return;
    if (!worldRect().intersectsRect(player->worldRect())) return;

    GameInfo* info = GameInfo::instance();
    switch (actorType) {
        case ACTOR_TICKET:
            // The counter takes its last step from 9 to 10; later tickets still play the sound and
            // fly off.
            if (runCounters()[Counter::Ticket] <= 9) runCounters()[Counter::Ticket] += 1;
            run::playSound(SOUND_PAGE2);
            break;
        case ACTOR_PROP:
            if (auto* front = dynamic_cast<MapFront*>(getParent()))
                front->showDestroyEffect(getPosition());
            getPropInfo();
            run::playSound(SOUND_BOXBREAK);
            break;
        case ACTOR_COIN: {
            GameLayer* layer = run::layer();
            runCounters()[Counter::Coin] += (layer && info->loadout.bigStar) ? 4 : 2;
            if (layer) layer->show_coin();
            if (MapUI* overlay = info->getMapUILayer()) overlay->coinBoost();
            run::playSound(SOUND_COIN);
            break;
        }
        default:
            break;
    }
    setState(STATE_DEAD, true);
}

void Item::getPropInfo() {
    GameInfo* info = GameInfo::instance();
    switch (propKind) {
        case PROP_MAGNET:
            runCounters()[Counter::Magnet] += 1;
            break;
        case PROP_CAPE:
            runCounters()[Counter::Cape] += 1;
            break;
        case PROP_IRON_SHOES:
            runCounters()[Counter::IronShoes] += 1;
            break;
        case PROP_GHOST:
            // Asks Player::flyAsGhost to build the ghost picture on its next pass.
            if (Player* player = run::player()) player->ghostPending = true;
            runCounters()[Counter::Ghost] += 1;
            break;
        default:
            break;
    }
    // Other kinds leave the current prop as it was, but the overlay is still notified.
    if (propKind >= PROP_MAGNET && propKind <= PROP_GHOST)
        info->currentProp = static_cast<PropType>(propKind);
    if (MapUI* overlay = info->getMapUILayer()) overlay->showTd();
}

void Item::updateSpeed(float) {
    if (actorType != ACTOR_COIN) return;
    Player* player = run::player();
    if (!player) return;
    GameInfo* info = GameInfo::instance();
    const float dx = player->getPositionX() - getPositionX();
    const float dy = player->getPositionY() - getPositionY();
    const float d = std::sqrt(dx * dx + dy * dy);

    const bool magnet = info->currentProp == PROP_MAGNET;
    // pullStart is set once and not cleared here, so a coin caught within range keeps coming after
    // the prop ends or the distance grows.
    if (pullStart == 0.f && d <= kPullRange &&
        (magnet || info->currentProp == PROP_GHOST || player->rocketing)) {
        pullStart = info->timeElapsed;
        if (magnet) runCounters()[Counter::MagnetCoin] += 1;
    }
    // A distance of zero would divide by zero below, so a coin exactly on the rabbit stands still.
    if (pullStart == 0.f || d == 0.f) {
        speedX = speedY = 0.f;
        return;
    }
    const float s = info->timeElapsed - pullStart;
    // The pull grows with the square of the time since it began: 100 units per second after 0.1 s,
    // 400 after 0.2 s, and four times that during a rocket flight so the coin can keep up.
    const float w = (player->rocketing ? 40000.f : 10000.f) * s * s;
    speedX = w * dx / d;  // dx, dy carry the sign that points to the rabbit
    speedY = w * dy / d;
}

void Item::updatePosition(float dt) {
    if (actorType != ACTOR_COIN) return;
    setPosition(getPositionX() + speedX * dt, getPositionY() + speedY * dt);
}

bool Item::checkDead() const {
    const eng::Vec2& camera = CameraManager::instance()->getPosition();
    return getPositionX() < camera.x - 100.f || getPositionY() <= rabbit::kFallOutY;
}

void Item::die() {
    Actor::die();
}
