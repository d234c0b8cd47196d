/*
 * Opens the title screen's popups by tapping the buttons a player would use, then reads the result
 * back out of the node tree. Taps are aimed with centreOf, so a button has to be at rest and in
 * view first; the openers and row helpers therefore run frames or scroll before they return.
 * Readers find nodes by tag, type or picture path, and most give null or a marker text when
 * nothing matches. No node is kept between calls: each helper looks its popup up again through
 * layer(), so a closed or rebuilt popup is noticed. A test starts the scene, opens a popup, and
 * only then uses that popup's helpers.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "Shop/AvatarViewLayer.h"
#include "Shop/TableViewMenuLayer.h"
#include "eng/Label.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"

// The title screen's popups driven through their real buttons, plus readers for what they
// show: the pictures of sprites and the numbers drawn digit by digit.
class EconomyFixture : public GameTestFixture {
protected:
    // The centre of a node on the screen.
    static eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        // The point is given in the node's own space, where half the content size is the middle;
        // the conversion then adds the offsets of the parents, such as a scrolled list.
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    void tapNode(const eng::Node* node) {
        // A failed ASSERT leaves only this function, so the calling test goes on after a missing
        // node, with the failure recorded.
        ASSERT_NE(node, nullptr);
        const eng::Vec2 at = centreOf(node);
        tap(at.x, at.y);
    }

    // The picture file a sprite shows, relative to the asset pack ("" for none).
    static std::string pictureOf(const eng::Node* node) {
        auto* sprite = dynamic_cast<const eng::Sprite*>(node);
        if (!sprite || !sprite->getTexture()) return "";
        const std::string& path = sprite->getTexture()->getSourcePath();
        const std::string& root = eng::FileUtils::instance().getAssetRoot();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. A path outside the asset root is returned whole.
        return path.rfind(root, 0) == 0 ? path.substr(root.size()) : path;
    }
    static std::vector<eng::Node*> childrenTagged(const eng::Node* parent, int tag) {
        std::vector<eng::Node*> found;
        for (eng::Node* child : parent->getChildren())
            if (child->getTag() == tag) found.push_back(child);
        return found;
    }
    // The first match in child order wins, so a picture used several times under one parent needs
    // a check of its position as well.
    static eng::Node* childWithPicture(const eng::Node* parent, const std::string& picture) {
        for (eng::Node* child : parent->getChildren())
            if (pictureOf(child) == picture) return child;
        return nullptr;
    }
    // The number drawn by the digit sprites tagged `tag` under `parent`, read left to right.
    static std::string digitsShown(const eng::Node* parent, int tag) {
        std::vector<eng::Node*> digits;
        for (eng::Node* child : parent->getChildren())
            if (child->getTag() == tag &&
                pictureOf(child).find("ui_common_num_") != std::string::npos)
                digits.push_back(child);
        // Child order need not be reading order, so the digits are sorted by x before they are
        // joined.
        std::sort(digits.begin(), digits.end(),
                  [](eng::Node* a, eng::Node* b) { return a->getPositionX() < b->getPositionX(); });
        std::string text;
        for (eng::Node* digit : digits) {
            const std::string picture = pictureOf(digit);
            // The ending ".png" takes the last four characters, so the fifth from the end is the
            // digit. The filter above ensures that the name is long enough.
            text += picture[picture.size() - 5];  // "..._num_7.png"
        }
        return text;
    }
    // A null node or one of another type gives the marker text, so a missing label shows up as a
    // failed comparison rather than a crash.
    static std::string labelText(const eng::Node* node) {
        auto* label = dynamic_cast<const eng::Label*>(node);
        return label ? label->getString() : "<no label>";
    }

    eng::Node* popup(int tag) { return layer()->getChildByTag(tag); }

    // The title screen's item-store button: slides the shop and costume buttons in and opens
    // the shop.
    void pressItemStore() {
        eng::Node* menu = layer()->getChildByTag(TAG_ITEMSTORE_MENU);
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->getChildren().empty());
        tapNode(menu->getChildren().front());
        // The frames let the slide finish, so that later taps meet the buttons where they come to
        // rest.
        frames(30);
    }
    // The shop and costume button of menu 10018 (once slid into view); picture tells them apart.
    eng::Node* shopMenuButton(const std::string& picture) {
        eng::Node* menu = layer()->getChildByTag(TAG_SHOP_MENU);
        if (!menu) return nullptr;
        for (eng::Node* item : menu->getChildren()) {
            auto* image = dynamic_cast<eng::MenuItemImage*>(item);
            if (image && pictureOf(image->getNormalImage()) == picture) return item;
        }
        return nullptr;
    }
    void openShop() {
        pressItemStore();
        ASSERT_NE(popup(TAG_SHOP_LAYER), nullptr);
    }
    // The costume button comes into view only with the item-store press, so the way to the
    // costumes leads through the opened shop.
    void openCostumes() {
        pressItemStore();
        tapNode(shopMenuButton("ui_main/ui_main_avatar.png"));
        frames(2);
        ASSERT_NE(popup(TAG_AVATAR_LAYER), nullptr);
    }

    TableViewMenuLayer* shopList() {
        eng::Node* shop = popup(TAG_SHOP_LAYER);
        if (!shop) return nullptr;
        // The list is recognised by its type; the first child of that type is taken.
        for (eng::Node* child : shop->getChildren())
            if (auto* list = dynamic_cast<TableViewMenuLayer*>(child)) return list;
        return nullptr;
    }
    // Scrolls the shop list so that `row` is in view.
    void showShopRow(int row) {
        eng::TableView* table = shopList()->tableView;
        // One row is 108 high and row 15 belongs to offset 350. Row 12 gives 350 - 3 * 108 = 26
        // and row 6 gives 350 - 9 * 108 = -622; the clamp below keeps rows near the ends inside
        // the table's scroll range.
        const float y = 350.f - static_cast<float>(15 - row) * 108.f;
        table->setContentOffset(
            {0, std::clamp(y, table->minContainerOffset().y, table->maxContainerOffset().y)});
        frames(1);
    }
    eng::TableViewCell* shopCell(int row) {
        showShopRow(row);
        return shopList()->tableView->cellAtIndex(static_cast<unsigned>(row));
    }
    // Goes from the cell to its background (457) and then through the menus on it to the button
    // tagged 500 + row, so 506 for row 6. Rows without a button give null, which is how the
    // headings are told apart.
    eng::MenuItemImage* shopBuyButton(int row) {
        eng::TableViewCell* cell = shopCell(row);
        if (!cell) return nullptr;
        eng::Node* rowBackground = cell->getChildByTag(457);
        if (!rowBackground) return nullptr;
        for (eng::Node* menu : rowBackground->getChildren())
            if (eng::Node* button = menu->getChildByTag(500 + row))
                return dynamic_cast<eng::MenuItemImage*>(button);
        return nullptr;
    }
    // The button is looked up anew for every press, which also scrolls its row into view before
    // the tap.
    void pressBuy(int row) {
        eng::MenuItemImage* button = shopBuyButton(row);
        ASSERT_NE(button, nullptr) << "row " << row;
        tapNode(button);
        frames(1);
    }

    AvatarViewLayer* costumeList() {
        eng::Node* costumes = popup(TAG_AVATAR_LAYER);
        return costumes ? dynamic_cast<AvatarViewLayer*>(costumes->getChildByTag(2000)) : nullptr;
    }
    eng::Node* costumeButton(int tag) {
        eng::Node* menu = popup(TAG_AVATAR_LAYER)->getChildByTag(4000);
        return menu ? menu->getChildByTag(tag) : nullptr;
    }
    // Which of the four costume buttons are visible, as "equip unequip buy locked" bits.
    std::string costumeButtonsShown() {
        std::string shown;
        for (int tag :
             {BUTTON_AVATAR_EQUIP, BUTTON_AVATAR_UNEQUIP, BUTTON_AVATAR_BUY, BUTTON_AVATAR_LOCKED})
            shown += costumeButton(tag) && costumeButton(tag)->isVisible() ? '1' : '0';
        return shown;
    }
    eng::TableViewCell* costumeCell(int index) {
        eng::TableView* table = costumeList()->tableView;
        // Cells 0 to 4 need no scrolling; after that each index moves the list by one cell width
        // of 120, so index 7 gives -360.
        const float x = -120.f * static_cast<float>(std::max(0, index - 4));
        table->setContentOffset({x, 0});
        frames(1);
        return table->cellAtIndex(static_cast<unsigned>(index));
    }
    void touchCostume(int index) {
        eng::TableViewCell* cell = costumeCell(index);
        ASSERT_NE(cell, nullptr);
        eng::Node* background = cell->getChildren().empty() ? nullptr : cell->getChildren().front();
        tapNode(background ? background : cell);
        frames(1);
    }
    // Whether the selection frame of costume cell `index` shows.
    bool costumeHighlighted(int index) {
        // Unlike costumeCell this does not scroll, so asking leaves the list where it is. A cell
        // the table does not hold counts as not highlighted.
        eng::TableViewCell* cell =
            costumeList()->tableView->cellAtIndex(static_cast<unsigned>(index));
        eng::Node* frame = cell ? cell->getChildByTag(888) : nullptr;
        return frame && frame->isVisible();
    }
};
