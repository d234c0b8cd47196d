/*
 * A node that remembers which table index it shows; kInvalidIndex, the initial value and the one
 * reset() restores, means none.
 */
#pragma once

#include "eng/Node.h"

namespace eng {

class TableViewCell : public Node {
public:
    static constexpr unsigned kInvalidIndex = 0xFFFFFFFFu;
    static TableViewCell* create();

    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned idx) { idx_ = idx; }
    void reset() { idx_ = kInvalidIndex; }

protected:
    TableViewCell() = default;

private:
    unsigned idx_ = kInvalidIndex;
};

}  // namespace eng
