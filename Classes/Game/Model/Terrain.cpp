/*
 * Tests a placed shape against the run's terrain cells and works out the corrected position.
 * contact() walks the cells once and remembers just the last block decided, so the cells of one
 * block must lie next to each other. add() appends and dropBlock() keeps the order of what
 * remains, which preserves that layout.
 */
#include "Model/Terrain.h"

#include <algorithm>

#include "eng/Saturate.h"

namespace terrain {

namespace {

// Rectangles that only touch along an edge or at a corner overlap.
bool overlaps(const rabbit::Box& a, const rabbit::Box& b) {
    return !(a.x + a.w < b.x || b.x + b.w < a.x || a.y + a.h < b.y || b.y + b.h < a.y);
}

}  // namespace

rabbit::Box cellBox(float x, float y, float width, float height, int adjust) {
    const auto whole = [](float v) { return static_cast<float>(eng::saturatingCast<int>(v)); };
    return {whole(x), whole(y), whole(width), whole(height) + static_cast<float>(adjust)};
}

rabbit::Contact contact(const Cell* begin, const Cell* end, float x, float y,
                        const rabbit::Box& shape, float lastY, float& toX, float& toY) {
    const rabbit::Box placed{x + shape.x, y + shape.y, shape.w, shape.h};
    rabbit::Contact result = rabbit::Contact::None;
    float landedY = 0.f;  // a side contact is pushed no lower than this
    bool decided = false;
    int decidedBlock = 0;
    for (const Cell* cell = begin; cell != end; ++cell) {
        if (decided && cell->block == decidedBlock) continue;
        const rabbit::Box& c = cell->box;
        if (!overlaps(placed, c)) continue;
        decided = true;
        decidedBlock = cell->block;
        const float top = c.y + c.h;
        // The bottom edge of the frame before decides. For a shape with y -46 and a cell top of
        // 100, lastY 150 gives 104, a landing, and toY becomes at least 146.
        if (lastY + shape.y >= top) {
            toX = x;
            toY = std::max(y, top - shape.y);
            landedY = toY;
            result = rabbit::Contact::Landing;
            continue;
        }
        // With shape x -22 and width 44, a cell starting at 500 allows x up to 478.
        toX = std::min(x, c.x - (shape.w + shape.x));
        toY = y < landedY ? landedY : y;
        return rabbit::Contact::Side;
    }
    return result;
}

void Cells::add(const Cell& cell) {
    cells_.push_back(cell);
}

void Cells::dropBlock(int block) {
    cells_.erase(std::remove_if(cells_.begin(), cells_.end(),
                                [block](const Cell& c) { return c.block == block; }),
                 cells_.end());
}

}  // namespace terrain
