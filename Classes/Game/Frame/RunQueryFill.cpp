// The built-in player's copy of the run, taken from the live game scene.
#include "Actor/ActorManager.h"
#include "Actor/Enemy.h"
#include "Actor/Player.h"
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Map/Map.h"
#include "Map/MapFront.h"
#include "Model/RunQuery.h"
#include "Model/RunRules.h"
#include "Model/TableTuning.h"
#include "eng/Action.h"
#include "eng/Director.h"
#include "eng/Scene.h"

namespace {

// The game layer of the running scene, if it is a game scene.
GameLayer* runningGameLayer() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<GameLayer*>(child)) return layer;
    return nullptr;
}

// Whether the rabbit is out of the player's hands: a flight, the revival pause or a hit.
bool outOfHands(const Player& player, const GameInfo& info) {
    if (player.reviving || player.rocketing || player.isDying() || player.isDead() ||
        info.currentProp == PROP_GHOST || player.getChildByTag(kGhostTag))
        return true;
    // A chosen rocket keeps control away until its done flag is set, even in frames when rocketing
    // is false. With both rockets chosen, both must be done.
    return (info.loadout.rocket1 && !player.lowRocketDone) ||
           (info.loadout.rocket2 && !player.highRocketDone);
}

rabbit::Box box(const eng::Rect& r) {
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

void readHazards(GameLayer& layer, runquery::Run& run) {
    bool joinsLater = false;  // actors added between frames join the update pass a frame late
    for (const auto* list : {&layer.actorList, &layer.addList}) {
        for (ModuleActor* actor : *list) {
            auto* enemy = dynamic_cast<Enemy*>(actor);
            if (!enemy || enemy->state == STATE_DEAD) continue;
            // A full array ends the whole read. Since actorList is walked first, enemies still
            // waiting in addList are the first to be left out.
            if (run.hazardCount == runquery::Run::kMaxHazards) return;
            runquery::Hazard& h = run.hazards[static_cast<std::size_t>(run.hazardCount++)];
            h.x = enemy->getPositionX();
            h.y = enemy->getPositionY();
            h.shape = box(enemy->getCollideRect());
            h.speedX = enemy->speedX;
            h.speedY = enemy->speedY;
            h.lastY = enemy->lastY;
            h.seenY = enemy->playerLastY;
            h.walks = enemy->walks();
            h.stompable = enemy->stompable();
            h.joinsLater = joinsLater;
        }
        // Set after the first list, so only enemies from addList carry the mark.
        joinsLater = true;
    }
}

}  // namespace

namespace runquery {

// Clears the result first, so an early false leaves steerable false, no hazards and no terrain.
// Metres and elapsed time are filled even then, and so is a pending missile once a game layer is
// found. Fields not reset here, such as body and tuning, keep their old values after a false and
// must not be read.
bool read(Run& run, float frameSeconds) {
    run.steerable = false;
    run.hazardCount = 0;
    run.missilePending = false;
    run.terrain = nullptr;
    GameInfo* info = GameInfo::instance();
    run.metres = info->meter;
    run.timeElapsed = info->timeElapsed;
    GameLayer* layer = runningGameLayer();
    if (!layer) return false;
    auto* map = dynamic_cast<Map*>(layer->getMap());
    // A missile counts as pending while createMissile is still scheduled on the map; missileY is
    // copied only then.
    if (map && map->isScheduled(&Map::createMissile)) {
        run.missilePending = true;
        run.missileY = map->missileY;
    }

    Player* player = layer->getPlayer();
    if (!player || !info->isGameStart || layer->getState() != GameLayer::LAYER_PLAYING)
        return false;
    if (outOfHands(*player, *info)) return false;
    if (!map || !map->front) return false;

    run.dt = frameSeconds;
    // Only dt is slowed by the capsule; the animation count below uses the unscaled frameSeconds.
    if (info->currentProp == PROP_CAPSULE) run.dt *= static_cast<float>(runrules::kSlowMotion);
    run.tuning = player->tuning();
    run.body = player->body();
    run.cutPending = player->jumpCutPending();
    // A looping state has no last frame, so it is marked with -1 instead of a count.
    run.animationSteps =
        rabbit::loops(player->state) ? -1 : player->animationFramesLeft(frameSeconds);

    const MapFront& front = *map->front;
    // Borrowed, not copied: valid only as long as the map's front keeps this terrain.
    run.terrain = &front.terrain();
    run.nextBlockX = front.nextBlockX;
    run.nextBlockY = front.nextBlockY;
    run.surfaceAdjust = runrules::surfaceAdjustment(info->sceneId);
    readHazards(*layer, run);
    // Set last, so a steerable run has all its fields filled.
    run.steerable = true;
    return true;
}

int oneShotFrames(ActorState state, float frameSeconds) {
    ActorManager* manager = ActorManager::instance();
    auto* action = dynamic_cast<eng::FiniteTimeAction*>(
        manager->createAnimation(manager->getStateKey(ACTOR_PLAYER, state), false));
    // Without an animation the state counts as played out at once.
    return action ? Player::framesUntilDone(0.0, action->getDuration(), frameSeconds) : 0;
}

bool actorShape(ActorType type, rabbit::Box& shape) {
    return tables::collisionBox(type, shape);
}

}  // namespace runquery
