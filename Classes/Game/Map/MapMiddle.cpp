/*
 * Scrolls two copies of one picture to the left and moves each behind the other as it leaves the
 * screen. createMap chooses the picture by scene, then places and tags the copies; update finds
 * them by tag, so without a successful createMap it moves nothing.
 */
#include "Map/MapMiddle.h"

#include "Actor/Player.h"
#include "Actor/RunContext.h"
#include "Map/MapFront.h"
#include "Resource/CSVParse.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Sprite.h"

namespace {

constexpr int kMiddleMarker = 2;
constexpr int kFirstCopyTag = 501;
constexpr int kSecondCopyTag = 502;
constexpr float kStep = 2.5f;      // pixels per frame, whatever the frame time
constexpr float kWrapEdge = 2.5f;  // a copy whose right edge reaches this x jumps behind the other

}  // namespace

MapMiddle* MapMiddle::create() {
    auto* middle = new MapMiddle();
    if (!middle->init()) {
        middle->release();
        return nullptr;
    }
    middle->autorelease();
    return middle;
}

void MapMiddle::createMap() {
    const int scene = GameInfo::instance()->sceneId;
    if (scene < 2 || scene > 4) return;  // the cave has no middle band
    CSVParse* table = MapFront::terrainTable(scene);
    const int row = table ? table->findColsIntData(2, kMiddleMarker) : -1;
    const char* name = row >= 0 ? table->getData(row, 1) : "";
    if (name[0] == '\0') {
        eng::log("scene %d has no middle picture", scene);
        return;
    }
    eng::Sprite* first = eng::Sprite::createWithSpriteFrameName(name);
    eng::Sprite* second = eng::Sprite::createWithSpriteFrameName(name);
    // Both copies are needed for the wrap, so if either is missing neither is added.
    if (!first || !second) return;

    const eng::Size screen = eng::Director::instance().getWinSize();
    const float w = first->getContentSize().width;
    if (scene == 2) {
        first->setPosition(0.f, 0.3f * screen.height);
        second->setPosition(screen.width, 0.3f * screen.height);
    } else if (scene == 3) {
        first->setPosition(0.f, 0.3f * screen.height - 110.f);
        second->setPosition(screen.width, 0.3f * screen.height - 110.f);
    } else {
        first->setPosition(0.f, 0.5f * screen.height);
        // One pixel less than the width makes the copies overlap by 1 px, which hides the seam.
        second->setPosition(w - 1.f, 0.5f * screen.height);
    }
    addChild(first, 0, kFirstCopyTag);
    addChild(second, 0, kSecondCopyTag);
}

void MapMiddle::update(float) {
    GameInfo* info = GameInfo::instance();
    if (info->sceneId == 1) return;
    // The band stands still while the player is being revived.
    if (Player* player = run::player(); player && player->reviving) return;
    // The capsule halves the step to 1.25 pixels per frame.
    const float step = info->currentProp == PROP_CAPSULE ? kStep / 2.f : kStep;
    for (int tag : {kFirstCopyTag, kSecondCopyTag}) {
        eng::Node* copy = getChildByTag(tag);
        if (!copy) continue;
        const float w = copy->getContentSize().width;
        float x = copy->getPositionX();
        // The position is the picture's centre, so half the width leads to its right edge.
        const float rightEdge = x + 0.5f * w;
        const bool wrap = tag == kFirstCopyTag ? rightEdge < kWrapEdge : rightEdge <= kWrapEdge;
        // Keeps the 1 px overlap of copies set w - 1 apart: with w = 1000 and copies at -498 and
        // 501, the first has its right edge at 2 and jumps to 1500, which is 999 past the second.
        // The step is taken off afterwards, so a wrapped copy moves in the same frame too.
        if (wrap) x += 2.f * w - 2.f;
        copy->setPositionX(x - step);
    }
}
