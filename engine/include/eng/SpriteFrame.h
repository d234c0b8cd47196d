#pragma once

#include "eng/Geometry.h"
#include "eng/Ref.h"
#include "eng/Texture2D.h"

namespace eng {

// A rectangle of a texture as a sprite-sheet packer left it: `rect` is the packed area in
// texture pixels (top-left origin, as packers write it); when `rotated`, the picture was
// turned 90° clockwise when packed and `rect` holds its unrotated width and height.
// `originalSize` is the untrimmed picture size and `offset` the trimmed area's centre
// relative to the untrimmed centre (y up), so a sprite draws the frame as it was before
// packing.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture);  // the whole texture

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace eng
