/*
 * Moves spikes, missiles and walkers and settles what touching the rabbit means. An update tests
 * contact first, on the positions the previous frame left, then checks for removal, and only then
 * applies gravity and movement. Contact can end in a stomp, in nothing because of a prop or a
 * grace period, in a revival, or in a hit on the player.
 */
#include "Actor/Enemy.h"

#include "Actor/Player.h"
#include "Actor/RunContext.h"
#include "Frame/CameraManager.h"
#include "Map/MapFront.h"
#include "Model/RunCounters.h"

namespace {

constexpr float kGravity = 2000.f;

float speedFor(ActorType type) {
    switch (type) {
        case ACTOR_MISSILE:
            return -1000.f;
        case ACTOR_ENEMY_SLOW:
        case ACTOR_ENEMY_13:
        case ACTOR_ENEMY_15:
        case ACTOR_ENEMY_16:
        case ACTOR_ENEMY_17:
            return -150.f;
        case ACTOR_ENEMY_FAST:
        case ACTOR_ENEMY_14:
            return -300.f;
        case ACTOR_ENEMY_RIGHT:
            return 300.f;
        default:  // spikes and the still enemy
            return 0.f;
    }
}

}  // namespace

Enemy* Enemy::create() {
    auto* enemy = new Enemy();
    enemy->autorelease();
    return enemy;
}

bool Enemy::init() {
    Actor::init();
    speedX = speedFor(actorType);
    speedY = 0.f;
    return true;
}

bool Enemy::walks() const {
    switch (actorType) {
        case ACTOR_ENEMY_SLOW:
        case ACTOR_ENEMY_STILL:
        case ACTOR_ENEMY_FAST:
            return true;
        default:
            return actorType >= ACTOR_ENEMY_13 && actorType <= ACTOR_ENEMY_17;
    }
}

bool Enemy::stompable() const {
    return actorType >= ACTOR_ENEMY_SLOW && actorType <= ACTOR_ENEMY_17;
}

void Enemy::update(float dt) {
    checkCollisionWithPlayer(run::player());
    // A stomped enemy is only hidden here; it stays registered until checkDead finds it behind the
    // camera or fallen.
    if (state == STATE_DEAD) setVisible(false);
    if (checkDead()) die();
    updateSpeed(dt);
    updatePosition(dt);
}

void Enemy::updateSpeed(float dt) {
    // Gravity builds up frame by frame: with dt 0.02 a walker gains 40 units of downward speed,
    // which a landing in updatePosition sets back to zero.
    if (walks())
        speedY -= kGravity * dt;
    else
        speedY = 0.f;
}

void Enemy::updatePosition(float dt) {
    setPosition(getPositionX() + speedX * dt, getPositionY() + speedY * dt);
    if (walks()) {
        if (Map* map = run::map()) {
            const rabbit::Box shape{collideRect.origin.x, collideRect.origin.y,
                                    collideRect.size.width, collideRect.size.height};
            float toX = 0.f, toY = 0.f;
            // lastY still holds the height from the end of the previous update, so the map is
            // given both ends of this frame's vertical move.
            const rabbit::Contact contact =
                map->contact(getPositionX(), getPositionY(), shape, lastY, toX, toY);
            if (contact != rabbit::Contact::None) setPosition(toX, toY);
            if (contact == rabbit::Contact::Landing) speedY = 0.f;
        }
    }
    lastY = getPositionY();
    // Kept for the stomp test in the next update, which needs to know how high the rabbit was
    // before it touched the enemy.
    if (Player* player = run::player()) playerLastY = player->getLastPositionY();
}

bool Enemy::checkDead() const {
    const eng::Vec2& camera = CameraManager::instance()->getPosition();
    // With the camera at x 1000, an enemy is given up once it is left of 900.
    return getPositionX() < camera.x - 100.f || getPositionY() <= rabbit::kFallOutY;
}

void Enemy::attackedBy(ActorType) {
    if (auto* front = dynamic_cast<MapFront*>(getParent())) front->showDestroyEffect(getPosition());
    setState(STATE_DEAD, true);
}

void Enemy::die() {
    Actor::die();
}

void Enemy::checkCollisionWithPlayer(Player* player) {
    if (!player || state == STATE_DEAD || player->isDead() || player->isDying()) return;
    if (!worldRect().intersectsRect(player->worldRect())) return;

    GameInfo* info = GameInfo::instance();
    const eng::Rect& own = collideRect;
    const eng::Rect& rabbitRect = player->getCollideRect();
    const rabbit::Box enemyShape{own.origin.x, own.origin.y, own.size.width, own.size.height};
    const rabbit::Box rabbitShape{rabbitRect.origin.x, rabbitRect.origin.y, rabbitRect.size.width,
                                  rabbitRect.size.height};
    // Tested ahead of the props and the grace period, so a stomp counts whichever of them is
    // active.
    if (rabbit::stomps(playerLastY, rabbitShape, getPositionY(), enemyShape, stompable())) {
        attackedBy(ACTOR_PLAYER);
        player->bouncedBy(actorType);
        runCounters()[Counter::Stomp] += 1;
        run::playSound(SOUND_ENEMYBREAK);
        return;
    }

    const bool spike = actorType == ACTOR_SPIKE;
    // The cape lets only spikes hurt, the iron shoes below only the other enemies. Both return
    // before the grace period and the revival are looked at.
    if (info->currentProp == PROP_CAPE) {
        if (spike) player->attackedBy(ACTOR_SPIKE);
        return;
    }
    if (info->currentProp == PROP_IRON_SHOES) {
        if (!spike) player->attackedBy(actorType);
        return;
    }
    if (info->currentProp == PROP_GHOST || player->rocketing) return;

    // Zero means no grace period; otherwise this is the moment it began. Begun at 30, it swallows
    // contacts until the clock reaches 32, and the first contact from then on clears it and
    // counts.
    if (info->protectEndTime != 0.f) {
        if (info->timeElapsed - info->protectEndTime < 2.f) return;
        info->protectEndTime = 0.f;
    }

    // startRevival uses up tianshi, so this branch saves the rabbit once and a later contact goes
    // on to the checks below.
    if (run::layer() && info->loadout.tianshi) {
        player->startRevival(getParent());
        return;
    }
    if (player->reviving) return;
    player->attackedBy(actorType);
    if (actorType == ACTOR_MISSILE) {
        runCounters()[Counter::MissileHit] += 1;
        runCounters()[Counter::MissileDodge] -= 1;
    }
}
