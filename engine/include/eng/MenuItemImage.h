#pragma once

#include <string>

#include "eng/MenuItem.h"

namespace eng {

class Sprite;

// A button made of a normal and a selected picture; its content size is the normal
// picture's. create() returns null when the normal picture cannot be loaded.
class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 MenuCallback callback) {
        MenuItemImage* item = create(normalImage, selectedImage);
        if (item) item->setCallback(std::move(callback));
        return item;
    }
    template <class T, class M>
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 T* target, M member) {
        MenuItemImage* item = create(normalImage, selectedImage);
        if (item) item->setCallback(target, member);
        return item;
    }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selectedImage_; }

protected:
    MenuItemImage() = default;
    bool initWithImages(const std::string& normalImage, const std::string& selectedImage);

private:
    Sprite* normal_ = nullptr;         // child
    Sprite* selectedImage_ = nullptr;  // child, shown while pressed
};

}  // namespace eng
