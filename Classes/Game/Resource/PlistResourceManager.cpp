/*
 * Points the shared table walker at column 100 of the animation table, so that a row's sprite
 * sheet is added to or removed from the engine's frame cache.
 */
#include "Resource/PlistResourceManager.h"

#include "eng/SpriteFrameCache.h"

namespace {
constexpr int kSheetColumn = 100;
}

PlistResourceManager::PlistResourceManager()
    : TableFiles(
          kSheetColumn,
          [](const std::string& file) {
              eng::SpriteFrameCache::instance().addSpriteFramesWithFile(file);
          },
          [](const std::string& file) {
              eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(file);
          }) {}

PlistResourceManager* PlistResourceManager::instance() {
    static PlistResourceManager manager;
    return &manager;
}
