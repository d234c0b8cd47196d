#include "Autoplay.h"

#include <cmath>

#include "Actor/Enemy.h"
#include "Actor/Player.h"
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Map/Map.h"
#include "Map/MapFront.h"
#include "Map/MapFrontBlock.h"
#include "Progress/ResultLayer.h"
#include "eng/Director.h"
#include "eng/Menu.h"
#include "eng/MenuItem.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"

namespace {

constexpr long kMenuTapInterval = 30;  // frames between taps on buttons, so screens can settle
constexpr float kJumpX = 480.f, kJumpY = 330.f;

template <class T>
T* childOfType(eng::Node* parent) {
    if (!parent) return nullptr;
    for (eng::Node* child : parent->getChildren())
        if (auto* typed = dynamic_cast<T*>(child)) return typed;
    return nullptr;
}

// The screen position of the first enabled, visible menu item under `node`.
bool firstButton(eng::Node* node, eng::Vec2& at) {
    if (!node || !node->isVisible()) return false;
    if (auto* item = dynamic_cast<eng::MenuItem*>(node); item && item->isEnabled()) {
        const eng::Size size = item->getContentSize();
        at = item->convertToWorldSpace({size.width / 2, size.height / 2});
        return true;
    }
    for (eng::Node* child : node->getChildren())
        if (firstButton(child, at)) return true;
    return false;
}

eng::Vec2 centreOf(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

struct Ground {
    const MapFrontBlock* under = nullptr;  // block whose span holds x
    const MapFrontBlock* next = nullptr;   // first block starting after x
};

Ground groundAround(MapFront* front, float x) {
    Ground g;
    if (!front) return g;
    for (eng::Node* child : front->getChildren()) {
        auto* block = dynamic_cast<MapFrontBlock*>(child);
        if (!block || block->getChildrenCount() == 0) continue;
        if (block->startBlockX - 2 <= x && x <= block->endBlockX) g.under = block;
        if (block->startBlockX > x && (!g.next || block->startBlockX < g.next->startBlockX)) g.next = block;
    }
    return g;
}

float surfaceOf(const MapFrontBlock* block) {
    return block->getPositionY() + static_cast<float>(block->mapHeightInPixels);
}

// Something dangerous ahead within `reach` pixels at about the rabbit's height.
bool dangerAhead(GameLayer* layer, const Player* player, float reach) {
    const eng::Rect me = player->worldRect();
    for (ModuleActor* actor : layer->actorList) {
        auto* enemy = dynamic_cast<Enemy*>(actor);
        if (!enemy || enemy->state == STATE_DEAD || !enemy->isVisible()) continue;
        const eng::Rect r = enemy->worldRect();
        const float ahead = r.getMinX() - me.getMaxX();
        if (ahead < -r.size.width || ahead > reach) continue;
        if (r.getMaxY() < me.getMinY() - 10 || r.getMinY() > me.getMaxY() + 40) continue;
        return true;
    }
    return false;
}

}  // namespace

void Autoplay::beforeFrame(DesignInput& input) {
    ++frame_;
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene || eng::Director::instance().hasPendingScene()) return;

    if (childOfType<ResultLayer>(scene)) {
        if (frame_ >= nextMenuTap_) {
            input.tap(750, 150);  // restart
            nextMenuTap_ = frame_ + kMenuTapInterval;
        }
        return;
    }
    auto* layer = childOfType<GameLayer>(scene);
    if (!layer) return;
    GameInfo* info = GameInfo::instance();

    auto tapSlowly = [&](eng::Vec2 at) {
        if (frame_ < nextMenuTap_) return;
        input.tap(at.x, at.y);
        nextMenuTap_ = frame_ + kMenuTapInterval;
    };

    if (layer->wheelOpen) {
        if (layer->wheelSpinning) return;
        if (layer->ticketsAvailable() > 0 && layer->wheelDisc)
            tapSlowly(centreOf(layer->wheelDisc));
        else
            tapSlowly({660, 140});  // end button
        return;
    }
    if (layer->popupOpen) {
        eng::Vec2 close;
        for (int tag : {TAG_HELP_LAYER, TAG_ABOUT_LAYER, TAG_SHOP_LAYER, TAG_RANK_LAYER,
                        TAG_MISSION_LAYER, TAG_AVATAR_LAYER}) {
            if (firstButton(layer->getChildByTag(tag), close)) {
                tapSlowly(close);
                return;
            }
        }
        return;
    }
    if (layer->getisGamePause()) {
        if (layer->pauseBack) tapSlowly(centreOf(layer->pauseBack));
        return;
    }
    if (!info->getIsGameStart()) {
        if (layer->playSprite && layer->getChildByTag(TAG_PLAY)) tapSlowly(centreOf(layer->playSprite));
        return;
    }

    Player* player = layer->getPlayer();
    if (!player || layer->getState() != GameLayer::LAYER_PLAYING || player->reviving) return;
    if (holding_) {
        // Hold a full jump until the rabbit stops rising.
        if (player->getSpeed(SPEED_Y) <= 0.f || frame_ >= holdUntil_) {
            input.touchUp(kJumpX, kJumpY);
            holding_ = false;
        }
        return;
    }
    auto* map = dynamic_cast<Map*>(layer->getMap());
    MapFront* front = map ? map->front : nullptr;
    const float x = player->getPositionX();
    const float vx = std::max(player->getSpeed(SPEED_X), 1.f);
    const Ground ground = groundAround(front, x + player->collideRect.getMaxX());
    const ActorState s = player->state;
    const bool onGround = s == STATE_RUN || s == STATE_RUN_ONCE;

    bool jump = false;
    if (onGround) {
        const float edge = ground.under ? ground.under->endBlockX : x;
        const bool gapAhead = ground.under && edge - (x + player->collideRect.getMaxX()) < vx * 0.09f;
        const bool wallAhead =
            ground.next && ground.next->startBlockX - x < vx * 0.35f &&
            surfaceOf(ground.next) > player->getPositionY() + player->collideRect.getMinY() + 4;
        jump = gapAhead || wallAhead || dangerAhead(layer, player, vx * 0.28f);
    } else if (s == STATE_APEX || s == STATE_FALL || s == STATE_RISE) {
        // Second jump when falling towards a gap or below the next platform's surface.
        const bool overGap = !ground.under;
        const bool low = ground.next && player->getPositionY() + player->collideRect.getMinY() <
                                            surfaceOf(ground.next) + 20;
        jump = player->getSpeed(SPEED_Y) < 0.f && (overGap || low);
    }
    if (jump) {
        input.touchDown(kJumpX, kJumpY);
        holding_ = true;
        holdUntil_ = frame_ + 40;
    }
}
