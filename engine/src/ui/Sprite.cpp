/*
 * Draws one sprite frame as a single textured quad. The create functions all end in
 * createWithSpriteFrame: a file is loaded through the texture cache and its texture wrapped in a
 * frame, while a frame name is looked up in the frame cache. A picture, name or frame that cannot
 * be had is logged and gives null. The frame can be exchanged later, and the node's size follows
 * it.
 */
#include "eng/Sprite.h"

#include "eng/Log.h"
#include "eng/Renderer.h"
#include "eng/SpriteFrameCache.h"
#include "eng/TextureCache.h"

namespace eng {

Sprite::Sprite() {
    anchor_ = Vec2(0.5f, 0.5f);
}

Sprite* Sprite::create(const std::string& pictureFile) {
    Texture2D* texture = TextureCache::instance().addImage(pictureFile);
    if (!texture) {
        log("Sprite: cannot load picture '%s'", pictureFile.c_str());
        return nullptr;
    }
    return createWithTexture(texture);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(frameName);
    if (!frame) {
        log("Sprite: unknown sprite frame '%s'", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        log("Sprite: no texture");
        return nullptr;
    }
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    if (!sprite->initWithSpriteFrame(frame)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!Node::init()) return false;
    if (!frame) {
        log("Sprite: no sprite frame");
        return false;
    }
    anchor_ = Vec2(0.5f, 0.5f);
    setDisplayFrame(frame);
    return true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: ignoring a null display frame");
        return;
    }
    frame_ = frame;
    // The size is that of the untrimmed picture, so frames trimmed differently still share one box
    // and anchor point.
    setContentSize(frame->getOriginalSize());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // A sprite made with the plain constructor has no frame until one is set.
    if (!frame_) return;
    // The packed (trimmed) area sits inside the untrimmed box with its centre displaced by
    // the frame offset; a flip mirrors the whole untrimmed picture, so the offset too.
    const Rect& packed = frame_->getRect();
    const Vec2& offset = frame_->getOffset();
    // With a box 100 wide, a packed area 60 wide and an offset of 5, the centre is 55 and the quad
    // spans 25 to 85. Flipped, the centre is 45 and the span 15 to 75, its exact mirror.
    const float cx = contentSize_.width * 0.5f + (flipX_ ? -offset.x : offset.x);
    const float cy = contentSize_.height * 0.5f + (flipY_ ? -offset.y : offset.y);

    QuadCommand quad;
    quad.texture = frame_->getTexture();
    quad.source = packed;
    quad.rotated = frame_->isRotated();
    quad.dest = Rect(cx - packed.size.width * 0.5f, cy - packed.size.height * 0.5f,
                     packed.size.width, packed.size.height);
    quad.transform = nodeToWorld;
    quad.flipX = flipX_;
    quad.flipY = flipY_;
    quad.opacity = opacity_;
    quad.color = color_;
    renderer.drawQuad(quad);
}

}  // namespace eng
