#pragma once

#include <string>
#include <vector>

#include "eng/Geometry.h"
#include "eng/Node.h"

class MapFrontBlock;

namespace eng {
class Sprite;
}

// The front layer of the world and the endless terrain generator.
class MapFront : public eng::Node {
public:
    static MapFront* create();
    bool init() override;
    void update(float dt) override;

    virtual eng::Vec2 getBlockMinPoint() const { return blockMinPoint; }
    virtual void setBlockMinPoint(const eng::Vec2& p) { blockMinPoint = p; }

    void createMap();
    void addMapBlock(MapFrontBlock* block, bool flat, bool unused);
    void removeMapBlock(eng::Node* block);
    int checkMapBlock(const eng::Vec2& position, const eng::Rect& collideRect, float lastY);
    void showDestroyEffect(const eng::Vec2& p);
    void addSpriteIntoVector(eng::Sprite* sprite);
    void removeSprite(eng::Sprite* sprite);
    void updateDecorationSprites();

    // Per-scene constants.
    static float startHeight(int sceneId);
    static int spikeOffset(int sceneId);
    static int enemyDropHeight(int sceneId);

    eng::Vec2 blockMinPoint;
    float nextBlockX = 0.f;
    float nextBlockY = 0.f;
    std::vector<MapFrontBlock*> createRequests;
    std::vector<eng::Node*> removeRequests;
    bool previousFlat = false;
    std::vector<std::string> decorationNames;
    std::vector<unsigned int> decorationValues;
    std::vector<eng::Sprite*> decorationSprites;
    std::vector<eng::Sprite*> decorationRemovals;

protected:
    MapFront() = default;
};
