#pragma once

#include "eng/Geometry.h"
#include "eng/Node.h"

namespace terrain {
class Cells;
}

// One platform: a left cap, middle pieces and a right cap laid edge to edge (2 px overlap).
// Its cells join the terrain that the contact test reads.
class MapFrontBlock : public eng::Node {
public:
    static MapFrontBlock* create();
    bool init() override { return true; }

    virtual float getStartBlockX() const { return startBlockX; }
    virtual void setStartBlockX(float x) { startBlockX = x; }
    virtual float getEndBlockX() const { return endBlockX; }
    virtual void setEndBlockX(float x) { endBlockX = x; }
    virtual bool getIsEnding() const { return isEnding; }
    virtual void setIsEnding(bool e) { isEnding = e; }
    virtual unsigned int getMapLengthInPixels() const { return mapLengthInPixels; }
    virtual void setMapLengthInPixels(const unsigned int& l) { mapLengthInPixels = l; }
    virtual unsigned int getMapHeightInPixels() const { return mapHeightInPixels; }
    virtual void setMapHeightInPixels(const unsigned int& h) { mapHeightInPixels = h; }
    void draw(eng::Renderer&, const eng::AffineTransform&) override {}

    // Lays the cells; each joins `terrain` (when given) as a cell of this block.
    void addBlock(bool flat, bool continues, bool unused, terrain::Cells* terrain = nullptr);
    void addCellBlock(eng::Node* cell);
    bool isWillEnd();
    bool isEnded() const;
    // The number of this block's cells in the terrain; -1 while it has none there.
    int terrainBlock() const { return terrainBlock_; }

    float startBlockX = 0.f;
    float endBlockX = 0.f;
    bool isEnding = false;
    unsigned int mapLengthInPixels = 0;
    unsigned int mapHeightInPixels = 0;

protected:
    MapFrontBlock() = default;

private:
    terrain::Cells* terrain_ = nullptr;
    int terrainBlock_ = -1;
};
