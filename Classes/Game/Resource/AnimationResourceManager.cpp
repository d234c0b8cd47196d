#include "Resource/AnimationResourceManager.h"

#include <algorithm>

#include "Animation/AnimationStore.h"
#include "Resource/ResourceManager.h"

namespace {

constexpr int kDefinitionColumn = 1;

std::string definitionPath(int row) {
    CSVParse* table = ResourceManager::instance()->getCsvData(CSV_ANIMATION);
    if (!table) return "";
    const std::string cell = table->getData(row, kDefinitionColumn);
    return cell.empty() ? "" : "Animation/" + cell;
}

}  // namespace

AnimationResourceManager* AnimationResourceManager::instance() {
    static AnimationResourceManager manager;
    return &manager;
}

void AnimationResourceManager::loadResource(const std::string& file) {
    Singleton<AnimationStore>::getInstance()->loadAnimations(file);
}

void AnimationResourceManager::releaseResource(const std::string& file) {
    Singleton<AnimationStore>::getInstance()->freeAnimations(file);
}

void AnimationResourceManager::loadAnimations(int group) {
    parseAnimations(10 * group + 1, 10 * group + 11);
}

void AnimationResourceManager::parseAnimations(int first, int end) {
    CSVParse* table = ResourceManager::instance()->getCsvData(CSV_ANIMATION);
    if (!table) return;
    end = std::min(end, table->getRows());
    for (int row = first; row < end; ++row) parseAnimation(row);
}

void AnimationResourceManager::parseAnimation(int row) {
    const std::string path = definitionPath(row);
    if (!path.empty()) loadResource(path);
}

void AnimationResourceManager::removeAnimation(int row) {
    const std::string path = definitionPath(row);
    if (!path.empty()) releaseResource(path);
}
