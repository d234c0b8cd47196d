/*
 * Creates autoreleased table cells, giving null when a cell's init fails.
 */
#include "eng/TableViewCell.h"

namespace eng {

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

}  // namespace eng
