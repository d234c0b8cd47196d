/*
 * Loads animation definition files into the engine's caches and builds actions from them. Loading
 * parses a file, registers its sprite sheets, makes an animation from each record and remembers
 * the file's sheets and names, which freeing the same file then uses to remove them. The action
 * getters ask the animation cache first, so an unknown name gives null.
 */
#include "Animation/AnimationStore.h"

#include <cstdarg>
#include <cstdio>

#include "Animation/AnimationSaxHandler.h"
#include "eng/Animation.h"
#include "eng/AnimationCache.h"
#include "eng/FileUtils.h"
#include "eng/InstantActions.h"
#include "eng/IntervalActions.h"
#include "eng/Log.h"
#include "eng/MessageBox.h"
#include "eng/SpriteFrameCache.h"

void AnimationStore::loadAnimations(const std::string& file) {
    eng::FileUtils& files = eng::FileUtils::instance();
    const std::string fullPath = files.fullPathForFilename(file);

    AnimationSaxHandler handler;
    eng::SaxParser parser;
    if (!parser.init("UTF-8")) return;
    parser.setDelegator(&handler);
    // A failed parse is logged but does not stop the load: whatever the handler collected before
    // the failure is still registered below.
    if (fullPath.empty() || !parser.parse(fullPath))
        eng::log("animation file %s is missing or damaged", file.c_str());

    // The sheets go in before the animations, because the records name their frames and the lookup
    // below finds only registered ones.
    for (const std::string& sheet : handler.sheets()) {
        const std::string sheetPath = files.fullPathFromRelativeFile(sheet, fullPath);
        if (!sheetPath.empty())
            eng::SpriteFrameCache::instance().addSpriteFramesWithFile(sheetPath);
    }

    std::vector<eng::SpriteFrame*> frames;
    for (const Animate& record : handler.animations()) {
        frames.clear();
        for (const std::string& name : record.spriteFrames) {
            if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().spriteFrameByName(name))
                frames.push_back(frame);
            else
                eng::log("animation %s: unknown frame %s", record.name.c_str(), name.c_str());
        }
        // Unknown frames are left out and the animation is added with the rest, so three names
        // with one unknown give two frames.
        eng::AnimationCache::instance().addAnimation(eng::Animation::create(frames, record.delay),
                                                     record.name);
    }

    std::set<std::string>& names = namesByFile_[file];
    names.clear();
    for (const Animate& record : handler.animations()) {
        // When a name occurs twice in a file, the later record replaces the earlier one here.
        definitions_[record.name] = record;
        names.insert(record.name);
    }
    sheetsByFile_[file] = handler.sheets();
}

void AnimationStore::freeAnimations(const std::string& file) {
    eng::FileUtils& files = eng::FileUtils::instance();
    const std::string fullPath = files.fullPathForFilename(file);
    // The sheet paths are resolved just as in loadAnimations, so they match what was registered.
    // For a file that was never loaded, the lookup makes an empty list, which is erased again
    // below.
    for (const std::string& sheet : sheetsByFile_[file]) {
        const std::string sheetPath = files.fullPathFromRelativeFile(sheet, fullPath);
        if (!sheetPath.empty())
            eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheetPath);
    }
    sheetsByFile_.erase(file);
    for (const std::string& name : namesByFile_[file]) {
        eng::AnimationCache::instance().removeAnimationByName(name);
        definitions_.erase(name);
    }
    namesByFile_.erase(file);
}

eng::FiniteTimeAction* AnimationStore::getAnimate(const std::string& name) {
    eng::Animation* animation = eng::AnimationCache::instance().animationByName(name);
    return animation ? eng::Animate::create(animation) : nullptr;
}

eng::FiniteTimeAction* AnimationStore::getSequence(const std::string& name) {
    eng::Animation* animation = eng::AnimationCache::instance().animationByName(name);
    if (!animation) return nullptr;
    const Animate* record = definition(name);
    // Both flips run even when false, so a sprite left mirrored by an earlier animation is turned
    // back before the frames start.
    return eng::Sequence::create({eng::FlipX::create(record && record->flipX),
                                  eng::FlipY::create(record && record->flipY),
                                  eng::Animate::create(animation)});
}

eng::FiniteTimeAction* AnimationStore::createSequence(
    const std::vector<eng::FiniteTimeAction*>& actions) {
    // A chain needs two actions. With fewer, a message box appears and the caller gets the single
    // action back, or null for an empty list.
    if (actions.size() < 2) {
        char text[256];
        std::snprintf(text, sizeof text, "%s function:%s line:%d",
                      "Classes/Game/Animation/AnimationStore", "createSequence", 258);
        eng::messageBox(text, "Assert error");
        return actions.empty() ? nullptr : actions.front();
    }
    // Sequences are nested in pairs: a, b, c becomes ((a, b), c), which plays in the same order.
    eng::FiniteTimeAction* chain = eng::Sequence::createWithTwoActions(actions[0], actions[1]);
    for (std::size_t i = 2; i < actions.size(); ++i)
        chain = eng::Sequence::createWithTwoActions(chain, actions[i]);
    return chain;
}

// Arguments are read as action pointers until a null, so the closing null must itself be
// pointer-typed. A null first argument gives an empty list.
eng::FiniteTimeAction* AnimationStore::createSequence(eng::FiniteTimeAction* first, ...) {
    std::vector<eng::FiniteTimeAction*> actions;
    va_list args;
    va_start(args, first);
    for (eng::FiniteTimeAction* action = first; action;
         action = va_arg(args, eng::FiniteTimeAction*))
        actions.push_back(action);
    va_end(args);
    return createSequence(actions);
}

// The result points into the map: adding other names leaves it valid, freeing this name does not.
const Animate* AnimationStore::definition(const std::string& name) const {
    auto it = definitions_.find(name);
    return it == definitions_.end() ? nullptr : &it->second;
}
