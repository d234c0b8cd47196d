#pragma once

#include <cstdint>
#include <string>

#include "eng/Geometry.h"
#include "eng/Label.h"

namespace eng {

class Texture2D;

// One textured quad: the source rectangle of `texture` (texture pixels, top-left origin;
// rotated = packed turned 90° clockwise) drawn onto the rectangle `dest` of the node's
// local space, which `transform` maps to design space (origin bottom-left).
struct QuadCommand {
    Texture2D* texture = nullptr;
    Rect source;
    bool rotated = false;
    Rect dest;
    AffineTransform transform;
    bool flipX = false, flipY = false;
    std::uint8_t opacity = 255;
    Color3B color;
};

struct TextCommand {
    const std::string* text = nullptr;
    const std::string* fontName = nullptr;
    float fontSize = 12.f;
    Size box;  // local box with its bottom-left at (0, 0); zero = one unwrapped line
    TextHAlignment hAlign = TextHAlignment::Center;
    TextVAlignment vAlign = TextVAlignment::Center;
    AffineTransform transform;
    Color3B color;
    std::uint8_t opacity = 255;
};

// Receives what the director's visit produces, once per frame between beginFrame and
// endFrame. Clip rectangles are in design space and nest (intersection).
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    virtual void drawQuad(const QuadCommand& quad) = 0;
    virtual void drawText(const TextCommand& text) = 0;
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;
    // Size of one unwrapped line of text.
    virtual Size measureText(const std::string& text, const std::string& fontName, float fontSize);
    // Writes the last finished frame as a design-size PNG; false when this renderer cannot.
    virtual bool saveScreenshot(const std::string& path);
    // Forget every device object (a new drawing surface); textures are uploaded again.
    virtual void invalidateDeviceObjects() {}
};

}  // namespace eng
