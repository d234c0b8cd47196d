#pragma once

#include <vector>

#include "Model/RabbitMotion.h"

// The ground of a run as plain data: the cells of the live blocks, and the contact rule that the
// rabbit, the walkers and the built-in player's forecast all test against.
namespace terrain {

// One cell of a block.
struct Cell {
    rabbit::Box box;  // what is hit: whole pixels, the top moved by the theme's surface
    float pictureWidth = 0.f, pictureHeight = 0.f;  // the picture's own size, as laid out
    int block = 0;  // the block it belongs to, numbered in the order the blocks were built
};

// The box hit for a cell picture of `width` x `height` whose bottom-left corner is at (x, y):
// whole pixels, the top moved by the theme's surface adjustment.
rabbit::Box cellBox(float x, float y, float width, float height, int adjust);

// What `shape` placed at (x, y), at height lastY the frame before, touches among the cells
// [begin, end) (in block order): the first cell of a block that it overlaps decides for that
// block. Coming from above that cell's top it lands on it (a later block's landing counts over
// an earlier one); otherwise it is pushed out to the cell's left, no lower than a landing found
// before, and the test ends. (toX, toY) is the corrected position on a contact.
rabbit::Contact contact(const Cell* begin, const Cell* end, float x, float y,
                        const rabbit::Box& shape, float lastY, float& toX, float& toY);

// The cells of the live blocks of a run, oldest block first.
class Cells final : public rabbit::Terrain {
public:
    // Room for this many cells (many screens of blocks) is taken once: building and dropping
    // blocks during a run allocates nothing.
    static constexpr std::size_t kCapacity = 512;

    Cells() { cells_.reserve(kCapacity); }

    // A new block starts; its cells follow with add().
    int beginBlock() { return nextBlock_++; }
    void add(const Cell& cell);
    // The oldest cells of block `block` leave.
    void dropBlock(int block);
    void clear() { cells_.clear(); }
    // Where the newest block ends (its right edge, the overlap of the next cell taken off).
    float builtEnd() const { return builtEnd_; }
    void setBuiltEnd(float x) { builtEnd_ = x; }

    const Cell* begin() const { return cells_.data(); }
    const Cell* end() const { return cells_.data() + cells_.size(); }
    std::size_t size() const { return cells_.size(); }

    rabbit::Contact contact(float x, float y, const rabbit::Box& shape, float lastY, float& toX,
                            float& toY) override {
        return terrain::contact(begin(), end(), x, y, shape, lastY, toX, toY);
    }

private:
    std::vector<Cell> cells_;
    int nextBlock_ = 0;
    float builtEnd_ = 0.f;
};

}  // namespace terrain
