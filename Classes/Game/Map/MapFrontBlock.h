#pragma once

#include "eng/Geometry.h"
#include "eng/Node.h"

// One platform: a left cap, middle pieces and a right cap laid edge to edge (2 px overlap),
// answering the landing and side-contact test for an actor's rectangle.
class MapFrontBlock : public eng::Node {
public:
    static MapFrontBlock* create();
    // What the rabbit collides with for a cell of `size` whose bottom-left corner is at (x, y):
    // whole pixels, the top moved by the scene's surface adjustment.
    static eng::Rect cellBox(float x, float y, const eng::Size& size, int adjust);
    bool init() override { return true; }

    virtual float getStartBlockX() const { return startBlockX; }
    virtual void setStartBlockX(float x) { startBlockX = x; }
    virtual float getEndBlockX() const { return endBlockX; }
    virtual void setEndBlockX(float x) { endBlockX = x; }
    virtual bool getIsEnding() const { return isEnding; }
    virtual void setIsEnding(bool e) { isEnding = e; }
    virtual eng::Vec2 getBlockMinPoint() const { return blockMinPoint; }
    virtual void setBlockMinPoint(const eng::Vec2& p) { blockMinPoint = p; }
    virtual unsigned int getMapLengthInPixels() const { return mapLengthInPixels; }
    virtual void setMapLengthInPixels(const unsigned int& l) { mapLengthInPixels = l; }
    virtual unsigned int getMapHeightInPixels() const { return mapHeightInPixels; }
    virtual void setMapHeightInPixels(const unsigned int& h) { mapHeightInPixels = h; }
    void draw(eng::Renderer&, const eng::AffineTransform&) override {}

    void addBlock(bool flat, bool continues, bool unused);
    void addCellBlock(eng::Node* cell);
    bool isWillEnd();
    bool isEnded() const;
    int checkMapBlock(const eng::Vec2& position, const eng::Rect& collideRect, float lastY);

    float startBlockX = 0.f;
    float endBlockX = 0.f;
    bool isEnding = false;
    eng::Vec2 blockMinPoint;
    unsigned int mapLengthInPixels = 0;
    unsigned int mapHeightInPixels = 0;

protected:
    MapFrontBlock() = default;
};
