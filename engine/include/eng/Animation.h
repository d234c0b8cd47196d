/*
 * Keeps an ordered list of sprite frames with one delay common to them, and derives the total
 * length on demand.
 */
#pragma once

#include <vector>

#include "eng/Ref.h"
#include "eng/SpriteFrame.h"

namespace eng {

// Frames shown one after another, `delayPerUnit` seconds each.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    // Five frames at 0.1 give 0.5; no frames give 0.
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0.f;
};

}  // namespace eng
