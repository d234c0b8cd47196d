/*
 * Puts one still picture behind the scene: createMap() looks up the frame name in the theme's
 * terrain table and places the sprite by scene number. The frames must be loaded before, and
 * without a name or a sprite the layer stays empty.
 */
#include "Map/MapBack.h"

#include "Frame/GameInfo.h"
#include "Map/MapFront.h"
#include "Resource/CSVParse.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Sprite.h"

namespace {

constexpr int kBackMarker = 1;

}  // namespace

MapBack* MapBack::create() {
    auto* back = new MapBack();
    if (!back->init()) {
        back->release();
        return nullptr;
    }
    back->autorelease();
    return back;
}

void MapBack::createMap() {
    const int scene = GameInfo::instance()->sceneId;
    // An unknown theme still gets a back picture: the forest's.
    CSVParse* table = MapFront::terrainTable(scene >= 1 && scene <= 4 ? scene : 2);
    const int row = table ? table->findColsIntData(2, kBackMarker) : -1;
    const char* name = row >= 0 ? table->getData(row, 1) : "";
    if (name[0] == '\0') {
        eng::log("scene %d has no back picture", scene);
        return;
    }
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(name);
    if (!picture) return;

    const eng::Size screen = eng::Director::instance().getWinSize();
    // Goes by the real scene number, not by the table's fallback. On a screen 640 high, scene 2
    // puts its picture at 448 and scene 3 at 443.
    switch (scene) {
        case 1:
        case 4:
            picture->setPosition(screen.width / 2.f, screen.height / 2.f);
            break;
        case 2:
            picture->setPosition(screen.width / 2.f, 0.7f * screen.height);
            break;
        case 3:
            picture->setPosition(screen.width / 2.f, 0.7f * screen.height - 5.f);
            break;
        default:
            break;  // left at (0, 0)
    }
    addChild(picture, 0);
}
