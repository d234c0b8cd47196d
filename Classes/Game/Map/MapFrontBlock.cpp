#include "Map/MapFrontBlock.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Frame/CameraManager.h"
#include "Frame/GameInfo.h"
#include "Map/MapFront.h"
#include "Model/RunRules.h"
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

MapFrontBlock* MapFrontBlock::create() {
    auto* block = new MapFrontBlock();
    if (!block->init()) {
        block->release();
        return nullptr;
    }
    block->autorelease();
    return block;
}

void MapFrontBlock::addBlock(bool flat, bool continues, bool) {
    endBlockX = startBlockX;
    const int scene = GameInfo::instance()->sceneId;
    CSVParse* table = MapFront::terrainTable(scene);
    const int row = table ? table->findColsIntData(2, kCellMarker) : -1;
    if (row < 0) {
        eng::log("terrain table of scene %d has no cell rows", scene);
        return;
    }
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
        const int middles = static_cast<int>(k % 9) + 2;
        if (!continues) add(left);
        for (int i = 0; i < middles; ++i) add(middle);
        const eng::Size cap = add(right);
        mapHeightInPixels = eng::saturatingCast<unsigned>(cap.height);
    }
    mapLengthInPixels = eng::saturatingCast<unsigned>(length);
}

eng::Rect MapFrontBlock::cellBox(float x, float y, const eng::Size& size, int adjust) {
    const auto whole = [](float v) { return static_cast<float>(eng::saturatingCast<int>(v)); };
    return {whole(x), whole(y), whole(size.width), whole(size.height) + static_cast<float>(adjust)};
}

void MapFrontBlock::addCellBlock(eng::Node* cell) {
    cell->setAnchorPoint(eng::Vec2(0.f, 0.f));
    cell->setPosition(endBlockX - kCellOverlap, 0.f);
    addChild(cell);
    endBlockX += cell->getContentSize().width - kCellOverlap;
}

bool MapFrontBlock::isWillEnd() {
    const float cameraX = CameraManager::instance()->getPosition().x;
    const float screenWidth = eng::Director::instance().getWinSize().width;
    if (getPositionX() + endBlockX < cameraX + screenWidth) {
        isEnding = true;
        return true;
    }
    return false;
}

bool MapFrontBlock::isEnded() const {
    return CameraManager::instance()->getPosition().x > getPositionX() + endBlockX;
}

int MapFrontBlock::checkMapBlock(const eng::Vec2& position, const eng::Rect& collideRect,
                                 float lastY) {
    const eng::Rect actor(position.x + collideRect.origin.x, position.y + collideRect.origin.y,
                          collideRect.size.width, collideRect.size.height);
    const int adjust = runrules::surfaceAdjustment(GameInfo::instance()->sceneId);
    const eng::Vec2& base = getPosition();
    for (eng::Node* cell : getChildren()) {
        const eng::Size& size = cell->getContentSize();
        const eng::Rect c =
            cellBox(base.x + cell->getPositionX(), base.y + cell->getPositionY(), size, adjust);
        if (!actor.intersectsRect(c)) continue;
        if (lastY + collideRect.origin.y >= c.getMaxY()) {
            blockMinPoint =
                eng::Vec2(position.x, std::max(position.y, c.getMaxY() - collideRect.origin.y));
            return 1;
        }
        blockMinPoint = eng::Vec2(
            std::min(position.x, c.getMinX() - (collideRect.size.width + collideRect.origin.x)),
            position.y);
        return 2;
    }
    return 0;
}
