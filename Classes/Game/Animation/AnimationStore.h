#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Animation/Animate.h"
#include "Animation/Singleton.h"
#include "eng/Action.h"

// Frame animations by name, loaded from definition files into the engine's caches.
// Reached through Singleton<AnimationStore>::getInstance().
class AnimationStore {
public:
    void loadAnimations(const std::string& file);
    void freeAnimations(const std::string& file);

    eng::FiniteTimeAction* getAnimate(const std::string& name);   // null when unknown
    eng::FiniteTimeAction* getSequence(const std::string& name);  // flips, then the frames
    eng::FiniteTimeAction* createSequence(const std::vector<eng::FiniteTimeAction*>& actions);
    // The list ends with a null action.
    eng::FiniteTimeAction* createSequence(eng::FiniteTimeAction* first, ...);

    const Animate* definition(const std::string& name) const;  // null when unknown

private:
    friend class Singleton<AnimationStore>;
    AnimationStore() = default;

    std::map<std::string, Animate> definitions_;
    std::map<std::string, std::vector<std::string>> sheetsByFile_;
    std::map<std::string, std::set<std::string>> namesByFile_;
};
