#pragma once

#include <optional>
#include <string>
#include <vector>

#include "eng/Geometry.h"

namespace eng {

// The frames of a property-list sprite sheet, before any texture is loaded. Every number is
// bounded, so a hostile sheet yields nullopt rather than odd geometry.
struct SpriteSheet {
    struct Frame {
        std::string name;
        Rect rect;  // packed area, top-left origin, unrotated width and height
        bool rotated = false;
        Vec2 offset;  // trimmed centre minus untrimmed centre, y up
        Size originalSize;
        std::vector<std::string> aliases;
    };

    std::vector<std::string> textureNames;  // candidates in order of preference
    std::vector<Frame> frames;

    static constexpr float kMaxCoordinate = 16384.f;

    // `error` receives the reason when nullopt is returned.
    static std::optional<SpriteSheet> parse(const std::string& bytes, std::string& error);
};

}  // namespace eng
