#include "eng/Menu.h"

#include <utility>

#include "eng/Director.h"
#include "eng/MenuItem.h"
#include "eng/ScrollView.h"
#include "eng/TouchDispatcher.h"

namespace eng {

namespace {

// A menu takes touches only where the player can see it: every node up to the root visible,
// and the point inside the window of every scroll view around it (a button in a cell that is
// scrolled out of view gets nothing).
bool reachable(const Node* menu, const Vec2& location) {
    for (const Node* n = menu; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (n == menu) continue;
        if (auto* scroll = dynamic_cast<const ScrollView*>(n)) {
            if (!scroll->getViewRect().containsPoint(location)) return false;
        }
    }
    return true;
}

}  // namespace

Menu* Menu::create() {
    auto* menu = new Menu();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Menu* menu = create();
    if (!menu) return nullptr;
    for (MenuItem* item : items) {
        if (item) menu->addChild(item);
    }
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setAnchorPoint(Vec2());
    setPosition(Vec2());
    setContentSize(Director::instance().getWinSize());
    setTouchEnabled(true);
    return true;
}

void Menu::registerWithTouchDispatcher() {
    Director::instance().getTouchDispatcher().addTargetedDelegate(this, kMenuTouchPriority, true);
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    return itemAt(touch->getLocation());
}

MenuItem* Menu::itemAt(const Vec2& location) const {
    const Vec2 local = convertToNodeSpace(location);
    // Topmost first: children are kept in drawing order.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // One touch at a time: a second finger never steals a pressed button.
    if (selectedItem_ || !enabled_ || !isRunning()) return false;
    if (!reachable(this, touch->getLocation())) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    // Held until release: the item may be removed from the menu while pressed.
    item->retain();
    selectedItem_ = item;
    item->selected();
    return true;
}

bool Menu::wouldTakeTouchAt(const Vec2& location) const {
    return enabled_ && isRunning() && reachable(this, location) && itemAt(location);
}

void Menu::onTouchMoved(Touch* touch) {
    if (!selectedItem_) return;
    const bool over = itemForTouch(touch) == selectedItem_;
    if (over && !selectedItem_->isSelected()) {
        selectedItem_->selected();
    } else if (!over && selectedItem_->isSelected()) {
        selectedItem_->unselected();
    }
}

void Menu::onTouchEnded(Touch* touch) {
    if (!selectedItem_) return;
    // The callback may remove this menu (or the popup around it): the menu's state is
    // cleared before it and nothing of the menu is touched after it.
    MenuItem* item = std::exchange(selectedItem_, nullptr);
    const bool fire = itemForTouch(touch) == item && reachable(this, touch->getLocation());
    item->unselected();
    if (fire) item->activate();
    item->release();
}

void Menu::onTouchCancelled(Touch*) {
    if (!selectedItem_) return;
    MenuItem* item = std::exchange(selectedItem_, nullptr);
    item->unselected();
    item->release();
}

void Menu::onExit() {
    if (selectedItem_) {
        MenuItem* item = std::exchange(selectedItem_, nullptr);
        item->unselected();
        item->release();
    }
    Layer::onExit();
}

}  // namespace eng
