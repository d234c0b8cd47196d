/*
 * Creates sprite frames that describe a region of a texture, with null textures logged and
 * refused; the whole-texture form goes through the general one.
 */
#include "eng/SpriteFrame.h"

#include "eng/Log.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    if (!texture) {
        log("SpriteFrame: no texture");
        return nullptr;
    }
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    // The caller receives no reference of its own, so whoever keeps the frame must retain it.
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (!texture) {
        log("SpriteFrame: no texture");
        return nullptr;
    }
    const Size size = texture->getContentSize();
    // Nothing is trimmed: the region and the original size are equal, and the offset is zero.
    return create(texture, Rect({0.f, 0.f}, size), false, {}, size);
}

}  // namespace eng
