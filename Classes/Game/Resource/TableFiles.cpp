/*
 * Walks rows of the animation table, turns the cell in one chosen column into a path under
 * Animation/ and passes it to the load or release function given at construction. Without an
 * animation table the row calls do nothing.
 */
#include "Resource/TableFiles.h"

#include <algorithm>

#include "Resource/ResourceManager.h"

std::string TableFiles::pathOf(int row) const {
    CSVParse* table = ResourceManager::instance()->getCsvData(CSV_ANIMATION);
    if (!table) return "";
    const std::string cell = table->getData(row, column_);
    return cell.empty() ? "" : "Animation/" + cell;
}

void TableFiles::loadAnimations(int group) {
    parseAnimations(10 * group + 1, 10 * group + 11);
}

void TableFiles::parseAnimations(int first, int end) {
    CSVParse* table = ResourceManager::instance()->getCsvData(CSV_ANIMATION);
    if (!table) return;
    // A group that runs past the last row is cut short there.
    end = std::min(end, table->getRows());
    for (int row = first; row < end; ++row) parseAnimation(row);
}

void TableFiles::parseAnimation(int row) {
    const std::string path = pathOf(row);
    if (!path.empty()) loadResource(path);
}

void TableFiles::removeAnimation(int row) {
    const std::string path = pathOf(row);
    if (!path.empty()) releaseResource(path);
}
