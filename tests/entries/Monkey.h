#pragma once

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "LibraryFixture.h"
#include "Progress/SaveKeyInfo.h"
#include "eng/Clock.h"
#include "eng/Node.h"
#include "eng/Scene.h"

// Every save key that holds a value the game never writes, as "key = value" items.
inline std::string keysOutsideTheirRanges(RoleData& save) {
    std::string wrong;
    for (int key = 0; key < kSaveKeyInfoCount; ++key) {
        const int value = save.loadDataByKey(key);
        if (!saveKeyInfo(key)->accepts(value))
            wrong += "key " + std::to_string(key) + " = " + std::to_string(value) + " (" +
                     saveKeyInfo(key)->valuesText() + "); ";
    }
    return wrong;
}

// The centres of what a touch could hit: visible nodes with a size, on screen.
inline void collectTargets(const eng::Node* node, std::vector<eng::Vec2>& targets) {
    if (!node->isVisible()) return;
    const eng::Size& size = node->getContentSize();
    if (size.width > 0.f && size.height > 0.f) {
        const eng::Vec2 centre = node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
        if (centre.x >= 0.f && centre.x <= 960.f && centre.y >= 0.f && centre.y <= 640.f)
            targets.push_back(centre);
    }
    for (const eng::Node* child : node->getChildren()) collectTargets(child, targets);
}

// Random input from a seed, one frame at a time.
class Monkey {
public:
    // The game's own random numbers and its clock follow the seed and the frames, so that a
    // seed replays the same session.
    explicit Monkey(unsigned seed) : rng_(seed) {
        srand48(seed);
        auto clock = std::make_unique<eng::FakeClock>();
        clock_ = clock.get();
        eng::Clock::setInstance(std::move(clock));
    }
    ~Monkey() { eng::Clock::setInstance(nullptr); }
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // One frame's worth of input, then the frame.
    void step() {
        if (away_ > 0) {
            if (--away_ == 0) rabbitrun_enter_foreground();
        } else if (chance(0.002)) {
            rabbitrun_enter_background();
            away_ = uniform(5, 90);
        }
        if (dragLeft_ > 0) {
            continueDrag();
        } else if (chance(0.05)) {
            tapSomething();
        } else if (chance(0.02)) {
            tapAt(uniformPoint());
        } else if (chance(0.01)) {
            startDrag();
        } else if (chance(0.003)) {
            rabbitrun_key_menu();
        }
        clock_->advance(1.0 / 60.0);
        rabbitrun_frame(1.f / 60.f);
    }

    // `frames` steps; every `checkEvery` frames and at the end, the save keys are checked.
    // Returns the first problem ("by frame F: key K = V (allowed)"), empty when there is none.
    std::string play(int frames, int checkEvery, RoleData& save) {
        for (int frame = 1; frame <= frames; ++frame) {
            step();
            if (frame % checkEvery != 0 && frame != frames) continue;
            const std::string wrong = keysOutsideTheirRanges(save);
            if (!wrong.empty()) return "by frame " + std::to_string(frame) + ": " + wrong;
        }
        return {};
    }

private:
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    eng::Vec2 uniformPoint() {
        return {static_cast<float>(uniform(0, 959)), static_cast<float>(uniform(0, 639))};
    }

    // The centre of something on screen, or anywhere when nothing is.
    eng::Vec2 somethingOnScreen() {
        targets_.clear();
        if (const eng::Scene* scene = eng::Director::instance().getRunningScene())
            collectTargets(scene, targets_);
        if (targets_.empty()) return uniformPoint();
        return targets_[static_cast<std::size_t>(
            uniform(0, static_cast<int>(targets_.size()) - 1))];
    }
    void tapSomething() { tapAt(somethingOnScreen()); }
    void tapAt(const eng::Vec2& at) { tap(at.x, at.y, uniform(0, 1)); }

    void startDrag() {
        // Half the drags start on something: a list's cells scroll under them.
        dragAt_ = chance(0.5) ? somethingOnScreen() : uniformPoint();
        dragBy_ = {static_cast<float>(uniform(-40, 40)), static_cast<float>(uniform(-40, 40))};
        dragLeft_ = uniform(3, 40);
        touchDown(dragAt_.x, dragAt_.y, 2);
    }
    void continueDrag() {
        dragAt_ = dragAt_ + dragBy_;
        if (--dragLeft_ == 0)
            touchUp(dragAt_.x, dragAt_.y, 2);
        else
            touchMove(dragAt_.x, dragAt_.y, 2);
    }

    std::mt19937 rng_;
    eng::FakeClock* clock_ = nullptr;
    std::vector<eng::Vec2> targets_;
    int away_ = 0;
    int dragLeft_ = 0;
    eng::Vec2 dragAt_, dragBy_;
};
