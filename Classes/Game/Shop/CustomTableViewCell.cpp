/*
 * Builds a cell that the autorelease pool owns, or returns null when init fails.
 */
#include "Shop/CustomTableViewCell.h"

CustomTableViewCell* CustomTableViewCell::create() {
    auto* cell = new CustomTableViewCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}
