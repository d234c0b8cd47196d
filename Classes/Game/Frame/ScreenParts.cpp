/*
 * Builds the pieces that the screens and popups share: backgrounds, pictures, close buttons and a
 * touch test. The builders attach what they make to the node they are given, so a caller needs the
 * returned pointer only for further changes. A picture that fails to load costs only its own
 * piece, and the rest of the screen is still built.
 */
#include "Frame/ScreenParts.h"

#include "Frame/GameLayer.h"
#include "Frame/PopupHost.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"

namespace screen {

eng::Node* addBackground(eng::Node* layer, const char* picture, float x, float y, int z, int tag) {
    eng::Node* background = eng::Sprite::create(picture);
    if (!background) {
        eng::log("popup %d has no background picture %s", tag, picture);
        background = eng::Node::create();
    }
    background->setPosition(x, y);
    layer->addChild(background, z, tag);
    return background;
}

void addCloseButton(eng::Node* background, const eng::Vec2& position, eng::ActionCallback handler) {
    auto* close =
        eng::MenuItemImage::create("ui_shop/ui_common_close.png", "ui_shop/ui_common_close.png",
                                   [handler = std::move(handler)](eng::Ref*) { handler(); });
    if (!close) return;
    close->setPosition(position);
    if (eng::Menu* menu = eng::Menu::create({close})) {
        menu->setPosition(0.f, 0.f);
        background->addChild(menu);
    }
}

void addPopupCloseButton(GameLayer* layer, eng::Node* background) {
    const eng::Vec2 b = background->getPosition();
    eng::MenuItemImage* close =
        eng::MenuItemImage::create("ui_shop/ui_common_close.png", "ui_shop/ui_common_close.png",
                                   [layer](eng::Ref*) { layer->popups().closeByButton(); });
    if (!close) return;
    // The background's position in its layer is reused as an offset inside the background: one at
    // (480, 320) gets its button at (850, 460) in its own space.
    close->setPosition(b + eng::Vec2(370, 140));
    eng::Menu* menu = eng::Menu::create({close});
    menu->setPosition(0, 0);
    background->addChild(menu, 1);
}

eng::Sprite* addPicture(eng::Node* parent, const char* file, float x, float y, int z, int tag) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(x, y);
    parent->addChild(sprite, z, tag);
    return sprite;
}

bool contains(const eng::Node* node, const eng::Touch* touch) {
    if (!node || !node->getParent()) return false;
    const eng::Vec2 local = node->getParent()->convertToNodeSpace(touch->getLocation());
    return node->boundingBox().containsPoint(local);
}

}  // namespace screen
