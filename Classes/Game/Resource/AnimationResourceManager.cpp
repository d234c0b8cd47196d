/*
 * Points the shared table walker at column 1 of the animation table, so that loading a row hands
 * its file to the animation store and releasing it frees that file's animations.
 */
#include "Resource/AnimationResourceManager.h"

#include "Animation/AnimationStore.h"

namespace {
constexpr int kDefinitionColumn = 1;
}

AnimationResourceManager::AnimationResourceManager()
    : TableFiles(
          kDefinitionColumn,
          [](const std::string& file) {
              Singleton<AnimationStore>::getInstance()->loadAnimations(file);
          },
          [](const std::string& file) {
              Singleton<AnimationStore>::getInstance()->freeAnimations(file);
          }) {}

AnimationResourceManager* AnimationResourceManager::instance() {
    static AnimationResourceManager manager;
    return &manager;
}
