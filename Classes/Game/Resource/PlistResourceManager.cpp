#include "Resource/PlistResourceManager.h"

#include <algorithm>

#include "Resource/ResourceManager.h"
#include "eng/SpriteFrameCache.h"

namespace {

constexpr int kSheetColumn = 100;

std::string sheetPath(int row) {
    CSVParse* table = ResourceManager::instance()->getCsvData(CSV_ANIMATION);
    if (!table) return "";
    const std::string cell = table->getData(row, kSheetColumn);
    return cell.empty() ? "" : "Animation/" + cell;
}

}  // namespace

PlistResourceManager* PlistResourceManager::instance() {
    static PlistResourceManager manager;
    return &manager;
}

void PlistResourceManager::loadResource(const std::string& file) {
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(file);
}

void PlistResourceManager::releaseResource(const std::string& file) {
    eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(file);
}

void PlistResourceManager::loadAnimations(int group) {
    parseAnimations(10 * group + 1, 10 * group + 11);
}

void PlistResourceManager::parseAnimations(int first, int end) {
    CSVParse* table = ResourceManager::instance()->getCsvData(CSV_ANIMATION);
    if (!table) return;
    end = std::min(end, table->getRows());
    for (int row = first; row < end; ++row) parseAnimation(row);
}

void PlistResourceManager::parseAnimation(int row) {
    const std::string path = sheetPath(row);
    if (!path.empty()) loadResource(path);
}

void PlistResourceManager::removeAnimation(int row) {
    const std::string path = sheetPath(row);
    if (!path.empty()) releaseResource(path);
}
