#pragma once

#include "eng/Geometry.h"

namespace eng {

// The drawing surface as the engine sees it: the device frame size and the design
// resolution stretched over it in both directions (the aspect ratio is not kept).
class View {
public:
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height);
    const Size& getDesignResolutionSize() const { return design_; }
    // Device pixel (origin top-left, y down) to design point (origin bottom-left, y up).
    Vec2 deviceToDesign(const Vec2& devicePoint) const;
    Vec2 designScale() const;  // device pixels per design pixel, per axis

private:
    Size frame_{960.f, 640.f};
    Size design_{960.f, 640.f};
};

}  // namespace eng
