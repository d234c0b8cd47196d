/*
 * Builds an animation from sprite frames and a delay, dropping null frames, so it may hold fewer
 * frames than were passed in, or none.
 */
#include "eng/Animation.h"

#include <cmath>

#include "eng/Log.h"

namespace eng {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    auto* animation = new Animation();
    animation->frames_.reserve(frames.size());
    for (SpriteFrame* frame : frames) {
        if (frame)
            animation->frames_.emplace_back(frame);
        else
            log("Animation: a missing frame is left out");
    }
    // The finite test is needed for NaN, which the comparison with 0 lets through.
    if (!std::isfinite(delayPerUnit) || delayPerUnit < 0.f) {
        log("Animation: delay %g per frame is not usable, 0 is used", double(delayPerUnit));
        delayPerUnit = 0.f;
    }
    animation->delay_ = delayPerUnit;
    animation->autorelease();
    return animation;
}

}  // namespace eng
