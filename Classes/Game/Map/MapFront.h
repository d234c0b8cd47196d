#pragma once

#include <string>
#include <vector>

#include "Model/Terrain.h"
#include "eng/Geometry.h"
#include "eng/Node.h"

class Actor;
class CSVParse;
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

    void createMap();
    void addMapBlock(MapFrontBlock* block, bool flat, bool unused);
    void removeMapBlock(eng::Node* block);
    // The cells of the live blocks: what the rabbit and the walkers stand on.
    terrain::Cells& terrain() { return terrain_; }
    const terrain::Cells& terrain() const { return terrain_; }
    void showDestroyEffect(const eng::Vec2& p);
    void addSpriteIntoVector(eng::Sprite* sprite);
    void removeSprite(eng::Sprite* sprite);
    void updateDecorationSprites();

    // Per-scene constants.
    static float startHeight(int sceneId);
    static int spikeOffset(int sceneId);
    static int enemyDropHeight(int sceneId);
    // The terrain table of a scene (1 cave .. 4 palace); null for any other scene.
    static CSVParse* terrainTable(int sceneId);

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

private:
    void placeDecorations(int x0, int y0, unsigned length, unsigned height);
    void placeItems(int x0, int y0, unsigned length, unsigned height);
    void placeSpikePit(int x0, int y0, unsigned height, double pos, int spikes);
    void placeCoinRow(int x0, int y0, unsigned height, double pos, int yOffset);
    void placeGapCoins(int x0, int y0, unsigned length, unsigned height);
    void placeEnemies(int x0, int y0, double t, float metres, unsigned length);
    void placePropBox(int x0, int y0, unsigned length, unsigned height);
    Actor* placeActor(int type, float x, float y, int z);
    float decorationWidth(std::size_t index);
    void removeSpentEffects();

    // Live blocks in child order: the generator walks only these.
    std::vector<MapFrontBlock*> blocks_;
    terrain::Cells terrain_;
    // Destroy effects still on the layer; dropped once played and scrolled away.
    std::vector<Actor*> destroyEffects_;
    std::vector<float> decorationWidths_;  // frame widths, looked up on first use (-1: unknown)
    bool terrainBroken_ = false;           // a block without cells: generation stops
};
