/*
 * Builds the ground ahead of the camera block by block, fills it with decorations, coins, spikes,
 * enemies and prop boxes, and clears away what is left behind. update() moves the layer against
 * the camera, asks the blocks whether they are about to end or have ended, and creates or removes
 * blocks accordingly. createMap() places a block at nextBlockX and nextBlockY, which then move on
 * to the next start, and fills it. terrain_ is handed to each block as it is built, so a removed
 * block must be dropped there too.
 */
#include "Map/MapFront.h"

#include <algorithm>
#include <cstdlib>

#include "Actor/ActorManager.h"
#include "Actor/Item.h"
#include "Frame/CameraManager.h"
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/PropPictures.h"
#include "Map/MapFrontBlock.h"
#include "Model/RunCounters.h"
#include "Model/RunRules.h"
#include "Resource/ResourceManager.h"
#include "eng/Log.h"
#include "eng/Saturate.h"
#include "eng/Sprite.h"
#include "eng/SpriteFrameCache.h"

namespace {

constexpr int kDecorationZ = 0;
constexpr int kPropZ = 0;
constexpr int kEffectZ = 0;
constexpr int kBlockZ = 1;
constexpr int kEnemyZ = 2;
constexpr int kCoinZ = 3;
constexpr int kSpikeZ = 4;
constexpr float kLeftBehind = 1100.f;  // decorations and effects this far left of the camera go

long randomMod(long n) {
    return lrand48() % n;
}

template <class T>
void eraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

MapFront* MapFront::create() {
    auto* front = new MapFront();
    if (!front->init()) {
        front->release();
        return nullptr;
    }
    front->autorelease();
    return front;
}

float MapFront::startHeight(int sceneId) {
    switch (sceneId) {
        case 1:
            return 35.f;
        case 2:
            return -230.f;
        case 3:
            return -180.f;
        case 4:
            return -300.f;
        default:
            return 0.f;
    }
}

int MapFront::spikeOffset(int sceneId) {
    switch (sceneId) {
        case 1:
            return 5;
        case 2:
        case 3:
            return 17;
        case 4:
            return 22;
        default:
            return 0;
    }
}

int MapFront::enemyDropHeight(int sceneId) {
    return sceneId == 1 ? 250 : 500;
}

CSVParse* MapFront::terrainTable(int sceneId) {
    if (sceneId < 1 || sceneId > 4) return nullptr;
    return ResourceManager::instance()->getCsvData(CSV_ALICE_CAVE + sceneId - 1);
}

bool MapFront::init() {
    GameInfo* info = GameInfo::instance();
    previousFlat = info->isGameStart;
    nextBlockY = startHeight(info->sceneId);
    if (info->sceneId == 1) return true;
    CSVParse* table = terrainTable(info->sceneId);
    if (!table) return true;
    for (int row : table->findAllColsIntData(2, 3)) {
        decorationNames.emplace_back(table->getData(row, 1));
        const int value = table->getIntData(row, 3);
        if (value < 0) eng::log("decoration row %d has no width value", row);
        // A negative width would turn into a huge unsigned number and, as the last row's value,
        // keep placeDecorations() from placing anything; 0 avoids that. Pushing a value in either
        // case keeps names and values paired by index.
        decorationValues.push_back(value < 0 ? 0u : static_cast<unsigned>(value));
    }
    return true;
}

void MapFront::update(float) {
    const eng::Vec2& camera = CameraManager::instance()->getPosition();
    setPosition(-camera.x, -camera.y);

    // Only collects here, because creating or removing a block changes blocks_, which would break
    // this loop.
    for (MapFrontBlock* block : blocks_) {
        if (!block->getIsEnding() && block->isWillEnd())
            createRequests.push_back(block);
        else if (block->isEnded())
            removeRequests.push_back(block);
    }
    for (std::size_t i = 0; i < createRequests.size(); ++i) createMap();
    for (eng::Node* block : removeRequests) removeMapBlock(block);
    createRequests.clear();
    removeRequests.clear();

    updateDecorationSprites();
    removeSpentEffects();
}

void MapFront::createMap() {
    if (terrainBroken_) return;
    GameInfo* info = GameInfo::instance();
    const bool started = info->isGameStart;
    // Read before addMapBlock(), which moves nextBlockX and nextBlockY on to the following block.
    const int x0 = eng::saturatingCast<int>(nextBlockX);
    const int y0 = eng::saturatingCast<int>(nextBlockY);

    MapFrontBlock* block = MapFrontBlock::create();
    addMapBlock(block, !started, false);
    const unsigned length = block->getMapLengthInPixels();
    const unsigned height = block->getMapHeightInPixels();
    if (length == 0) {
        // Without cells the next block would start at the same place, frame after frame.
        eng::log("terrain of scene %d has no cells: no more ground is built", info->sceneId);
        terrainBroken_ = true;
        return;
    }

    if (info->sceneId >= 2 && info->sceneId <= 4) placeDecorations(x0, y0, length, height);

    // After a restart new blocks stay without items until more than 2 seconds have passed; the
    // flag is looked at only when a block is built.
    if (info->isRestart && GameLayer::secondNow() - info->restartTime > 2) info->isRestart = false;
    if (started && !info->isRestart) placeItems(x0, y0, length, height);

    // Set last, since addMapBlock() needs the value of the block before.
    previousFlat = !started;
}

void MapFront::addMapBlock(MapFrontBlock* block, bool flat, bool unused) {
    block->setAnchorPoint(eng::Vec2(0.f, 0.f));
    block->setPosition(0.f, nextBlockY);
    block->setStartBlockX(nextBlockX);
    addChild(block, kBlockZ);
    blocks_.push_back(block);
    block->addBlock(flat, previousFlat, unused, &terrain_);

    const int scene = GameInfo::instance()->sceneId;
    if (scene < 1 || scene > 4) return;
    if (flat) {
        nextBlockX = block->getEndBlockX();
        nextBlockY = startHeight(scene);
        return;
    }
    // A gap of 150 to 299: a block that ends at 2000 is followed by one that starts between 2150
    // and 2299.
    nextBlockX = block->getEndBlockX() + 150.f + static_cast<float>(randomMod(150));
    const long k = lrand48();
    switch (scene) {
        case 1:
            nextBlockY = static_cast<float>(120 - k % 95);
            break;
        case 2:
            nextBlockY = static_cast<float>(-150 - k % 150);
            break;
        case 3:
            nextBlockY = static_cast<float>(-150 - k % 100);
            break;
        default:
            nextBlockY = static_cast<float>(-250 - k % 150);
            break;
    }
}

// Looks a width up once and keeps it. -1 stands for not yet known; a missing frame stays at -1 and
// is asked for again on the next call, so frames loaded later still count.
float MapFront::decorationWidth(std::size_t index) {
    if (decorationWidths_.size() != decorationNames.size())
        decorationWidths_.assign(decorationNames.size(), -1.f);
    if (decorationWidths_[index] < 0.f) {
        if (eng::SpriteFrame* frame =
                eng::SpriteFrameCache::instance().spriteFrameByName(decorationNames[index]))
            decorationWidths_[index] = frame->getOriginalSize().width;
    }
    return decorationWidths_[index];
}

// Sets random decorations side by side along the block's top until the room left is no more than
// the last row's value. With length 1000, a last value of 200 and pieces 300 wide, they start at
// 0, 300 and 600, and the loop stops at 900.
void MapFront::placeDecorations(int x0, int y0, unsigned length, unsigned height) {
    if (decorationNames.empty()) return;
    const double last = decorationValues.back();
    double used = 0.0;
    while (static_cast<double>(length) - last > used) {
        const double room = static_cast<double>(length) - used;
        bool anyFits = false;
        for (std::size_t i = 0; i < decorationNames.size() && !anyFits; ++i) {
            const float w = decorationWidth(i);
            anyFits = w > 0.f && w <= room;
        }
        if (!anyFits) {
            // Data that cannot fill the block would keep the picking loop going forever.
            eng::log("no decoration fits into %.0f pixels", room);
            return;
        }
        std::size_t index = 0;
        float width = 0.f;
        do {
            index = static_cast<std::size_t>(randomMod(static_cast<long>(decorationNames.size())));
            width = decorationWidth(index);
        } while (width <= 0.f || width > room);

        eng::Sprite* decoration = eng::Sprite::createWithSpriteFrameName(decorationNames[index]);
        if (!decoration) return;
        decoration->setAnchorPoint(eng::Vec2(0.f, 0.f));
        decoration->setPosition(static_cast<float>(x0 + used),
                                static_cast<float>(y0) + static_cast<float>(height) - 15.f);
        addChild(decoration, kDecorationZ);
        addSpriteIntoVector(decoration);
        used += width;
    }
}

void MapFront::placeItems(int x0, int y0, unsigned length, unsigned height) {
    GameInfo* info = GameInfo::instance();
    const float metres = info->meter;
    const double t = info->timeElapsed;

    int spikes = 3;
    if (metres > 1000.f) {
        const long r = randomMod(100);
        // Past 1000 metres 15% of the blocks use pits of 9 spikes, 35% of 6 and the rest of 3;
        // above 300 and up to 1000 it is 30% for 6.
        if (r <= 14)
            spikes = 9;
        else if (r <= 49)
            spikes = 6;
    } else if (metres > 300.f) {
        if (randomMod(100) <= 29) spikes = 6;
    }

    double pos = 300.0;
    int misses = 0;
    while (static_cast<double>(length) - pos > 300.0) {
        const long r = randomMod(100);
        // The chance starts at 9% and grows with the run time toward 54%: at t = 110 the limit is
        // 9 * (1 + 110 / 132) = 16.5, so rolls 0 to 16 pass.
        if (r < 9.0 * (1.0 + t / (0.2 * t + 110.0))) {
            placeSpikePit(x0, y0, height, pos, spikes);
            pos += (spikes - 1) * 30 + 150 + 50.0 * runrules::runClockFactor(t);
            misses = 0;
            continue;
        }
        pos += 200.0;
        misses += 1;
        const int yOffset = static_cast<int>(randomMod(180));
        // From the fourth miss in a row there is a 60% chance of a coin row, which starts 440 back
        // over the empty stretch.
        if (misses > 3 && randomMod(100) <= 59) {
            placeCoinRow(x0, y0, height, pos, yOffset);
            misses = 0;
        }
    }

    placeGapCoins(x0, y0, length, height);
    placeEnemies(x0, y0, t, metres, length);
    // Restarts the sequence that randomMod() draws from, so the box roll and the rolls after it
    // follow from the clock.
    srand48(GameLayer::secondNow());
    placePropBox(x0, y0, length, height);
}

// Places the spikes 30 apart and one coin more than spikes, 65 apart, in an arc centred over them.
// For 3 spikes the arc is 195 wide against 60 for the spikes, so it starts at (60 - 195) / 2 =
// -67.5.
void MapFront::placeSpikePit(int x0, int y0, unsigned height, double pos, int spikes) {
    GameInfo* info = GameInfo::instance();
    const double arcHeight = static_cast<double>(randomMod(100) + 260);
    const double width = 65.0 * spikes;
    const double shift = ((spikes - 1) * 30.0 - width) / 2.0;
    const double surface = static_cast<double>(y0) + height;
    for (int k = 0; k <= spikes; ++k) {
        const double i = 65.0 * k;
        // A parabola from 0 at both ends to 1 in the middle. With width 195 and i = 65 it is
        // (38025 - 4225) / 38025 = 0.89; an arcHeight of 300 then puts the coin about 163 above
        // the surface.
        const double rise = (width * width - (2 * i - width) * (2 * i - width)) / (width * width);
        placeActor(ACTOR_COIN, static_cast<float>(x0 + pos + shift + i),
                   static_cast<float>(surface + rise * arcHeight / 2.0 + 30.0), kCoinZ);
    }
    const float spikeY = static_cast<float>(surface + spikeOffset(info->sceneId));
    for (int l = 0; l < spikes; ++l) {
        placeActor(ACTOR_SPIKE, static_cast<float>(x0 + pos + 30.0 * l), spikeY, kSpikeZ);
        runCounters()[Counter::SpikeSpawn] += 1;
    }
}

void MapFront::placeCoinRow(int x0, int y0, unsigned height, double pos, int yOffset) {
    const float y =
        static_cast<float>(y0) + static_cast<float>(height) + 30.f + static_cast<float>(yOffset);
    for (int j = 0;; ++j) {
        // The bound is rolled anew for each coin, so a row has 5 to 9: the first five always pass,
        // and the ninth is reached in about 4% of the rows.
        const long bound = randomMod(5) + 5;
        if (j >= bound) break;
        placeActor(ACTOR_COIN, static_cast<float>(x0 + pos - 440.0 + 65.0 * j), y, kCoinZ);
    }
}

void MapFront::placeGapCoins(int x0, int y0, unsigned length, unsigned height) {
    if (randomMod(100) > 49) return;
    const int steps = eng::saturatingCast<int>(
        (static_cast<double>(nextBlockX) - x0 - static_cast<double>(length)) / 65.0);
    // At least 3 coins or none: a gap of 150 gives 2 steps and stays empty, one of 200 gives 3.
    if (steps <= 2) return;
    const float y = static_cast<float>(y0) + static_cast<float>(height) +
                    static_cast<float>(randomMod(130) + 180);
    for (int i = 0; i < steps; ++i)
        placeActor(ACTOR_COIN, static_cast<float>(x0 + static_cast<double>(length) + 65.0 * i), y,
                   kCoinZ);
}

// Rolls for enemies along the block and drops them from above. pos only paces the rolls, 250 on
// for an enemy and 300 for a miss; the place itself is drawn between 500 and 999 from the block's
// start.
void MapFront::placeEnemies(int x0, int y0, double t, float metres, unsigned length) {
    GameInfo* info = GameInfo::instance();
    const float dropY = static_cast<float>(y0 + enemyDropHeight(info->sceneId));
    double pos = 400.0;
    int streak = 0;
    while (static_cast<double>(length) - pos > 100.0) {
        const long r = randomMod(100);
        // 15% at the start, 24% at t = 110 and never above 37%, so the repeated roll after two
        // enemies ends with a miss sooner or later.
        if (r >= 15.0 * (1.0 + t / (0.7 * t + 110.0))) {
            pos += 300.0;
            streak = 0;
            continue;
        }
        if (streak > 1) continue;  // a third enemy in a row is rolled again at the same place
        const long r2 = randomMod(100);
        ActorType type = ACTOR_ENEMY_SLOW;
        // Up to 300 metres each enemy is slow; beyond that 30% are fast, and past 1000 another 20%
        // are of the still type.
        if (r2 <= 19 && metres > 1000.f)
            type = ACTOR_ENEMY_STILL;
        else if (r2 >= 20 && r2 <= 49 && metres > 300.f)
            type = ACTOR_ENEMY_FAST;
        placeActor(type, static_cast<float>(x0 + 500 + randomMod(500)), dropY, kEnemyZ);
        pos += 250.0;
        streak += 1;
        runCounters()[Counter::EnemySpawn] += 1;
    }
}

void MapFront::placePropBox(int x0, int y0, unsigned length, unsigned height) {
    if (randomMod(100) > 19) return;
    // Keeps the box 100 away from both ends: a block of 900 gives offsets 0 to 699. A block of 200
    // or less gets offset 0, as a remainder by zero is not allowed.
    const long span = static_cast<long>(length) - 200;
    const long offset = span > 0 ? randomMod(span) : 0;
    Actor* box = placeActor(ACTOR_PROP, static_cast<float>(x0 + 100 + offset),
                            static_cast<float>(y0) + static_cast<float>(height) + 50.f, kPropZ);
    // Pairs of rolls give the kinds 1 to 5 evenly: a roll of 7 makes 7 / 2 + 1 = 4.
    const int kind = static_cast<int>(randomMod(10)) / 2 + 1;
    auto* item = dynamic_cast<Item*>(box);
    if (!item) return;
    const char* file = propPictureFile(static_cast<PropType>(kind));
    if (eng::Sprite* picture = file ? eng::Sprite::create(file) : nullptr) {
        const eng::Size& size = item->getContentSize();
        picture->setPosition(size.width / 2.f, size.height / 2.f + 5.f);
        item->addChild(picture);
    }
    item->propKind = kind;
}

Actor* MapFront::placeActor(int type, float x, float y, int z) {
    Actor* actor = ActorManager::instance()->addActorToLayer(static_cast<ActorType>(type));
    if (!actor) return nullptr;
    actor->setPosition(x, y);
    actor->setState(STATE_RUN, true);
    addChild(actor, z);
    return actor;
}

// Takes the block out of the terrain, the list and the layer. removeChild() comes last because it
// may free the block that the lines before still use.
void MapFront::removeMapBlock(eng::Node* block) {
    block->removeAllChildrenWithCleanup(true);
    auto* terrainBlock = static_cast<MapFrontBlock*>(block);
    if (terrainBlock->terrainBlock() >= 0) terrain_.dropBlock(terrainBlock->terrainBlock());
    // The emptied block itself goes too, so the layer's children do not pile up over a run.
    eraseValue(blocks_, terrainBlock);
    removeChild(block, true);
}

void MapFront::showDestroyEffect(const eng::Vec2& p) {
    Actor* effect = ActorManager::instance()->addActorToLayer(ACTOR_DESTROY_EFFECT);
    if (!effect) return;
    effect->setPosition(p);
    effect->setState(STATE_RUN, false);
    addChild(effect, kEffectZ);
    destroyEffects_.push_back(effect);
}

void MapFront::addSpriteIntoVector(eng::Sprite* sprite) {
    decorationSprites.push_back(sprite);
}

void MapFront::removeSprite(eng::Sprite* sprite) {
    if (std::find(decorationRemovals.begin(), decorationRemovals.end(), sprite) ==
        decorationRemovals.end())
        decorationRemovals.push_back(sprite);
}

void MapFront::updateDecorationSprites() {
    const float limit = CameraManager::instance()->getPosition().x - kLeftBehind;
    for (eng::Sprite* decoration : decorationSprites) {
        if (decoration->getPositionX() < limit) removeSprite(decoration);
    }
    if (decorationRemovals.empty()) return;
    for (eng::Sprite* decoration : decorationRemovals) {
        eraseValue(decorationSprites, decoration);
        decoration->removeFromParentAndCleanup(true);
    }
    decorationRemovals.clear();
}

// A destroy effect plays once where it was shown and scrolls away with the terrain; once it is
// far behind the camera it leaves the actor pass like every other actor.
void MapFront::removeSpentEffects() {
    if (destroyEffects_.empty()) return;
    const float limit = CameraManager::instance()->getPosition().x - kLeftBehind;
    GameLayer* layer = GameInfo::instance()->getGameLayer();
    for (std::size_t i = 0; i < destroyEffects_.size();) {
        Actor* effect = destroyEffects_[i];
        if (effect->getPositionX() >= limit) {
            ++i;
            continue;
        }
        // i stays where it is, since the next effect moves into this slot.
        destroyEffects_.erase(destroyEffects_.begin() + static_cast<long>(i));
        if (layer)
            effect->die();
        else
            removeChild(effect, true);
    }
}
