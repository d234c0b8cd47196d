/*
 * Lays a platform's cell sprites from left to right and registers a terrain cell for each one.
 * addBlock takes the picture names from the scene's terrain table and passes each sprite to
 * addCellBlock, which moves endBlockX on; isWillEnd and isEnded compare that edge with the camera.
 * Position and startBlockX have to be set before addBlock, because the terrain boxes are computed
 * from them as the cells are laid.
 */
#include "Map/MapFrontBlock.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Frame/CameraManager.h"
#include "Frame/GameInfo.h"
#include "Map/MapFront.h"
#include "Model/RunRules.h"
#include "Model/Terrain.h"
#include "Resource/CSVParse.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Saturate.h"
#include "eng/Sprite.h"

namespace {

constexpr int kCellMarker = 4;
constexpr int kFlatMiddleCells = 6;
constexpr float kCellOverlap = 2.f;

eng::Sprite* createCell(const std::string& name) {
    if (name.empty()) return nullptr;
    return eng::Sprite::createWithSpriteFrameName(name);
}

}  // namespace

// On a failed init the new block is released here. A returned block is autoreleased, so the caller
// has to add it to a parent or retain it.
MapFrontBlock* MapFrontBlock::create() {
    auto* block = new MapFrontBlock();
    if (!block->init()) {
        block->release();
        return nullptr;
    }
    block->autorelease();
    return block;
}

void MapFrontBlock::addBlock(bool flat, bool continues, bool, terrain::Cells* terrain) {
    endBlockX = startBlockX;
    terrain_ = terrain;
    if (terrain_) terrainBlock_ = terrain_->beginBlock();
    const int scene = GameInfo::instance()->sceneId;
    CSVParse* table = MapFront::terrainTable(scene);
    const int row = table ? table->findColsIntData(2, kCellMarker) : -1;
    // Leaves the block without cells: endBlockX equals startBlockX, although a terrain block
    // number may already be taken.
    if (row < 0) {
        eng::log("terrain table of scene %d has no cell rows", scene);
        return;
    }
    // The matched row is the left cap; the next two rows have to be the middle and the right cap.
    const std::string left = table->getData(row, 1);
    const std::string middle = table->getData(row + 1, 1);
    const std::string right = table->getData(row + 2, 1);

    float length = 0.f;
    // Appends one cell; answers its size (zero when the picture is missing).
    auto add = [&](const std::string& name) {
        eng::Sprite* cell = createCell(name);
        if (!cell) return eng::Size();
        addCellBlock(cell);
        length += cell->getContentSize().width;
        return cell->getContentSize();
    };

    if (flat) {
        for (int i = 0; i < kFlatMiddleCells; ++i) {
            const eng::Size size = add(middle);
            if (size.width > 0.f) mapHeightInPixels = eng::saturatingCast<unsigned>(size.height);
        }
    } else {
        const long k = lrand48();
        // The remainder is 0 to 8, so there are 2 to 10 middles: k = 13 gives 4 + 2 = 6.
        const int middles = static_cast<int>(k % 9) + 2;
        if (!continues) add(left);
        for (int i = 0; i < middles; ++i) add(middle);
        const eng::Size cap = add(right);
        mapHeightInPixels = eng::saturatingCast<unsigned>(cap.height);
    }
    mapLengthInPixels = eng::saturatingCast<unsigned>(length);
}

void MapFrontBlock::addCellBlock(eng::Node* cell) {
    cell->setAnchorPoint(eng::Vec2(0.f, 0.f));
    // With 100 px cells from 0, the first covers -2 to 98 and the second 96 to 196, so endBlockX
    // (98, then 196) is the exact right edge.
    cell->setPosition(endBlockX - kCellOverlap, 0.f);
    addChild(cell);
    if (terrain_) {
        const int adjust = runrules::surfaceAdjustment(GameInfo::instance()->sceneId);
        const eng::Vec2& base = getPosition();
        const eng::Size& size = cell->getContentSize();
        terrain::Cell c;
        c.box = terrain::cellBox(base.x + cell->getPositionX(), base.y + cell->getPositionY(),
                                 size.width, size.height, adjust);
        c.pictureWidth = size.width;
        c.pictureHeight = size.height;
        c.block = terrainBlock_;
        terrain_->add(c);
    }
    endBlockX += cell->getContentSize().width - kCellOverlap;
    if (terrain_) terrain_->setBuiltEnd(endBlockX);
}

bool MapFrontBlock::isWillEnd() {
    const float cameraX = CameraManager::instance()->getPosition().x;
    const float screenWidth = eng::Director::instance().getWinSize().width;
    // Compares the block's right edge with the screen's: camera 1000 and width 960 make it true
    // below 1960. isEnding is set here and not cleared again.
    if (getPositionX() + endBlockX < cameraX + screenWidth) {
        isEnding = true;
        return true;
    }
    return false;
}

bool MapFrontBlock::isEnded() const {
    return CameraManager::instance()->getPosition().x > getPositionX() + endBlockX;
}
