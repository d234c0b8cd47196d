/*
 * Builds a menu item from one or two pictures, both held as children, and shows a press by
 * swapping which of them is visible. The item takes its size from the normal picture, and
 * disabling it also puts that picture back.
 */
#include "eng/MenuItemImage.h"

#include "eng/Log.h"
#include "eng/Sprite.h"

namespace eng {

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage) {
    auto* item = new MenuItemImage();
    if (!item->initWithImages(normalImage, selectedImage)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithImages(const std::string& normalImage,
                                   const std::string& selectedImage) {
    if (!Node::init()) return false;
    normal_ = Sprite::create(normalImage);
    if (!normal_) {
        log("MenuItemImage: cannot load normal picture '%s'", normalImage.c_str());
        return false;
    }
    // The item is placed by its centre, while each picture is anchored at its own corner so that
    // it fills the item's box from the origin.
    anchor_ = Vec2(0.5f, 0.5f);
    setContentSize(normal_->getContentSize());
    normal_->setAnchorPoint(Vec2());
    addChild(normal_);

    // Without a usable pressed picture the normal one stays up while pressed.
    if (!selectedImage.empty()) {
        selectedImage_ = Sprite::create(selectedImage);
        if (selectedImage_) {
            selectedImage_->setAnchorPoint(Vec2());
            selectedImage_->setVisible(false);
            addChild(selectedImage_);
        }
    }
    return true;
}

void MenuItemImage::selected() {
    MenuItem::selected();
    if (selectedImage_) {
        normal_->setVisible(false);
        selectedImage_->setVisible(true);
    }
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    normal_->setVisible(true);
    if (selectedImage_) selectedImage_->setVisible(false);
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // An item disabled in mid-press would otherwise keep its pressed picture up.
    if (!enabled) unselected();
}

}  // namespace eng
