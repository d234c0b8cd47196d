/*
 * Converts device points into design coordinates through the ratio of two sizes; a refused size
 * leaves the earlier one in force.
 */
#include "eng/View.h"

#include "eng/Log.h"

namespace eng {

void View::setFrameSize(float width, float height) {
    // Negated so that NaN is refused too.
    if (!(width > 0.f && height > 0.f)) {
        log("View: ignoring frame size %gx%g", width, height);
        return;
    }
    frame_ = Size(width, height);
}

void View::setDesignResolutionSize(float width, float height) {
    if (!(width > 0.f && height > 0.f)) {
        log("View: ignoring design size %gx%g", width, height);
        return;
    }
    design_ = Size(width, height);
}

Vec2 View::deviceToDesign(const Vec2& p) const {
    const Vec2 s = designScale();
    // With heights 1600 and 800 the scale is 2, so y 400 flips to 800 - 200 = 600.
    return Vec2(p.x / s.x, design_.height - p.y / s.y);
}

Vec2 View::designScale() const {
    return Vec2(frame_.width / design_.width, frame_.height / design_.height);
}

}  // namespace eng
