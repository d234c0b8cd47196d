/*
 * Builds the four layers of a game scene and updates them together, while timers bring in tickets
 * and missiles ahead of the player. init() creates the layers, and load() fills them once it has
 * asked for the scene's picture sheet. The timers run from the beginning but do nothing until the
 * game has started, and their chances follow the run clock. A missile comes in two steps, a
 * warning and then the actor, joined by missileY.
 */
#include "Map/Map.h"

#include <cstdlib>
#include <string>

#include "Actor/ActorManager.h"
#include "Actor/Player.h"
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Map/MapBack.h"
#include "Map/MapFront.h"
#include "Map/MapMiddle.h"
#include "Map/MapUI.h"
#include "Model/RunCounters.h"
#include "Model/RunRules.h"
#include "Resource/PlistResourceManager.h"
#include "Resource/ResourceManager.h"
#include "eng/Director.h"
#include "eng/Log.h"

namespace {

constexpr int kBackZ = 0;
constexpr int kMiddleZ = 1;
constexpr int kFrontZ = 2;
constexpr int kOverlayZ = 60;
constexpr int kTicketZ = 3;
constexpr int kMissileZ = 5;

Player* runPlayer() {
    GameLayer* layer = GameInfo::instance()->getGameLayer();
    return layer ? layer->getPlayer() : nullptr;
}

float screenWidth() {
    return eng::Director::instance().getWinSize().width;
}

}  // namespace

// The map is handed out autoreleased, so the caller has to add it to a node or retain it to keep
// it.
Map* Map::create() {
    auto* map = new Map();
    if (!map->init()) {
        map->release();
        return nullptr;
    }
    map->autorelease();
    return map;
}

bool Map::init() {
    front = MapFront::create();
    middle = MapMiddle::create();
    back = MapBack::create();
    overlay = MapUI::create();
    addChild(front, kFrontZ);
    addChild(middle, kMiddleZ);
    addChild(back, kBackZ);
    addChild(overlay, kOverlayZ);
    load();
    schedule(&Map::checkTicket, 2.0f);
    schedule(&Map::checkMissile, 3.0f);
    GameInfo::instance()->setMapUILayer(overlay);
    return true;
}

void Map::load() {
    const int scene = GameInfo::instance()->sceneId;
    CSVParse* table = ResourceManager::instance()->getCsvData(CSV_SCENE);
    const int row = table ? table->findMatchColsIntData(0, 1, 1, scene) : -1;
    const std::string sheet = row >= 0 ? table->getData(row, 2) : "";
    if (sheet.empty()) {
        // The layers are still built: the overlay's pictures are plain files, and the terrain
        // uses whatever frames are already loaded.
        eng::log("scene table names no picture sheet for scene %d", scene);
    } else {
        // Has to come before the createMap() calls, since the back picture and the decorations are
        // looked up by frame name.
        PlistResourceManager::instance()->loadResource("Animation/" + sheet);
    }
    back->createMap();
    middle->createMap();
    front->createMap();
    overlay->createMapUI();
}

void Map::update(float dt) {
    front->update(dt);
    middle->update(dt);
    back->update(dt);
    if (GameInfo::instance()->isGameStart) overlay->dispplayUI();
}

rabbit::Contact Map::contact(float x, float y, const rabbit::Box& shape, float lastY, float& toX,
                             float& toY) {
    return front->terrain().contact(x, y, shape, lastY, toX, toY);
}

void Map::addMapChild(Actor* actor, int z) {
    if (actor) front->addChild(actor, z);
}

void Map::checkTicket(float) {
    GameInfo* info = GameInfo::instance();
    if (!info->isGameStart) return;
    const long r = lrand48() % 100;
    // A factor of 2 would let only 0 and 1 of the 100 rolls pass, a 2% chance every 2 s.
    if (r >= runrules::runClockFactor(info->timeElapsed)) return;
    Player* player = runPlayer();
    if (!player) return;
    Actor* ticket = ActorManager::instance()->addActorToLayer(ACTOR_TICKET);
    if (!ticket) return;
    ticket->setState(STATE_RUN, true);
    ticket->setPosition(player->getPositionX() + screenWidth(), player->getPositionY());
    front->addChild(ticket, kTicketZ);
}

void Map::checkMissile(float) {
    GameInfo* info = GameInfo::instance();
    if (!info->isGameStart || info->meter <= 500.f) return;
    const long r = lrand48() % 100;
    // Ten times the ticket's chance: a factor of 2 lets rolls 0 to 19 pass, or 20%.
    if (r >= 10.0 * runrules::runClockFactor(info->timeElapsed)) return;
    Player* player = runPlayer();
    if (!player) return;
    // The height is fixed now and used 2 s later, so the player has time to leave that line.
    // Checks are 3 s apart, so one pending height is enough.
    missileY = player->getPositionY();
    overlay->showMissileWarning(missileY);
    scheduleOnce(&Map::createMissile, 2.0f);
}

void Map::createMissile(float) {
    GameInfo* info = GameInfo::instance();
    Player* player = runPlayer();
    // Asked again, as the run may have stopped in the 2 s since the warning.
    if (!info->isGameStart || !player) return;
    Actor* missile = ActorManager::instance()->addActorToLayer(ACTOR_MISSILE);
    if (!missile) return;
    missile->setState(STATE_RUN, true);
    missile->setPosition(player->getPositionX() + screenWidth(), missileY);
    front->addChild(missile, kMissileZ);
    runCounters()[Counter::MissileDodge] += 1;
}
