/*
 * Shows the item shop as a fifteen-row table and carries out its purchases. Rows 0, 5 and 11 are
 * headings, 1 to 4 start items, 6 to 10 prop upgrades and 12 to 14 missions. A buy button carries
 * 500 plus its row as tag, and buyitem turns that back into a row to choose the kind of purchase.
 * Coins, counts and missions live in the save, so a purchase stores them first and then redraws
 * the changed parts of the cell and the popup's coin digits. Redrawing finds the old nodes by tag,
 * so the tags used for building and for removing must agree.
 */
#include "Shop/TableViewMenuLayer.h"

#include <algorithm>
#include <cstdio>

#include "Frame/DigitSprites.h"
#include "Frame/GameInfo.h"
#include "Frame/GameLayerTags.h"
#include "Frame/TextColors.h"
#include "Model/RunCounters.h"
#include "Progress/GameMission.h"
#include "Progress/GameSave.h"
#include "Shop/CustomTableViewCell.h"
#include "Shop/EconomyHelpers.h"
#include "Shop/ShopCatalog.h"
#include "eng/Label.h"
#include "eng/Language.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/Sprite.h"

using namespace economy;

namespace {
constexpr const char* kDigitPattern = "ui_main/ui_common_num_%d.png";
constexpr int kRowCount = 15;
constexpr int kRowBackgroundTag = 457;
// Shared by the name label and the digits of an owned count, so removing by this tag clears both
// kinds of node.
constexpr int kNameTag = 123;
constexpr int kIconTag = 124;
constexpr int kPriceTag = 8888;
constexpr int kMissionDescriptionTag = 1900;
constexpr int kFirstMissionRow = 12;
constexpr int kMissionRowCount = 3;
constexpr int kMissionPricePerHundred = 500;
constexpr int kExperienceCap = 36000;

bool isHeading(int row) {
    return row == 0 || row == 5 || row == 11;
}

// Meant for heading rows: whatever is neither 0 nor 5 gets the third title.
const char* headingPicture(int row) {
    if (row == 0) return "ui_shop/ui_shop_title1.png";
    if (row == 5) return "ui_shop/ui_shop_title2.png";
    return "ui_shop/ui_shop_title3.png";
}

// Grades 1, 2 and 3 give the bronze, silver and gold mission names; addNameLabel passes them
// through eng::tr.
const char* gradeName(int grade) {
    switch (grade) {
        case 1:
            return "解锁铜牌任务";
        case 2:
            return "解锁银牌任务";
        case 3:
            return "解锁金牌任务";
        default:
            return "";  // a grade the file should not hold: no name
    }
}

// Anything missing from the mission file reads as no text and grade 0.
const char* missionDescription(const tinyxml2::XMLElement* element) {
    if (!element) return "";
    const char* text = GameMission::instance()->getMissionDescription(element);
    // A null text from the mission file becomes an empty string, so the label code gets a valid
    // pointer.
    return text ? text : "";
}

int missionGrade(const tinyxml2::XMLElement* element) {
    return element ? GameMission::instance()->getMissionGrade(element) : 0;
}

// Reads what selectThreeMission last left in the slot, so that call must come first whenever the
// saved missions may have changed. The slot is not range-checked here: callers pass 0 to 2. A null
// result is logged and must be tolerated by the caller.
tinyxml2::XMLElement* slotElement(int slot) {
    GameMission* missions = GameMission::instance();
    tinyxml2::XMLElement* element = missions->slotElement[slot];
    if (!element) eng::log("mission slot %d has no mission element", slot + 1);
    return element;
}

eng::Node* addPicture(eng::Node* parent, const char* file, eng::Vec2 position, int z,
                      int tag = eng::Node::kInvalidTag) {
    // A picture that cannot be loaded is left out and the rest of the row is still built; callers
    // that use the result must check it.
    eng::Sprite* sprite = eng::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite, z, tag);
    return sprite;
}

void addMissionIcon(eng::Node* cell, int grade) {
    // The fixed text takes 19 characters and an int at most 11, so the name fits with its
    // terminator.
    char icon[48];
    std::snprintf(icon, sizeof icon, "ui_shop/mission%d.png", grade);
    addPicture(cell, icon, {55, 50}, 11, kIconTag);
}

// The name fills the gap between the corner mark (x 98) and the level boxes (x 190), in at most
// two lines in the row's paper (y 20 to 97).
void addNameLabel(eng::Node* cell, const char* name) {
    eng::Label* label = eng::Label::create(eng::tr(name), "Impack", 20, eng::Size(88, 56));
    label->setColor(kPanelInk);
    label->setPosition(144, 58);
    cell->addChild(label, 12, kNameTag);
}

// Right of the name and left of the buy button, in the middle of the row's paper.
void addMissionDescription(eng::Node* cell, int slot, const char* text, int z) {
    eng::Label* label = eng::Label::create(eng::tr(text), "Thonburi", 25, eng::Size(340, 74));
    label->setColor(kPanelInk);
    label->setPosition(365, 58);
    // The slot is part of the tag, giving 1900 to 1902, and displayMission uses the same sum to
    // find the label it replaces.
    cell->addChild(label, z, kMissionDescriptionTag + slot);
}

// What completing a mission costs: 500 coins per whole hundred of its experience. The button
// shows this price, the one that is charged.
int missionPrice(const tinyxml2::XMLElement* element) {
    int experience = element ? GameMission::instance()->getMissionExp(element) : 0;
    if (experience < 0) {
        eng::log("mission experience %d read as 0", experience);
        experience = 0;
    }
    // The integer division drops the rest before multiplying: 350 experience gives 3 · 500 = 1500
    // coins, and 99 gives 0.
    return (experience / 100) * kMissionPricePerHundred;
}

void drawMissionPrice(eng::Node* button, const tinyxml2::XMLElement* element) {
    addDigitSprites(button, kDigitPattern, missionPrice(element), {62, 28}, 15.f, 0.8f, 0,
                    kPriceTag);
}

void drawItemCount(eng::Node* cell, int count, int z) {
    addDigitSprites(cell, kDigitPattern, count, {128, 41}, 14.f, 0.7f, z, kNameTag);
}

// A buy button at R + (610, 35) in a menu at (0, 0) on the row background.
eng::MenuItemImage* addBuyButton(TableViewMenuLayer* list, eng::Node* rowBackground,
                                 const char* picture, int row, int menuZ) {
    eng::MenuItemImage* button =
        eng::MenuItemImage::create(picture, picture, list, &TableViewMenuLayer::buyitem);
    if (!button) return nullptr;
    // The row background sits at (5, 10), so the button lands at (615, 45) within it.
    button->setPosition(rowBackground->getPosition() + eng::Vec2(610, 35));
    // buyitem and unlockMission recover the row from this tag; row 13, the second mission, gets
    // 513.
    button->setTag(kButtonTagBase + row);
    eng::Menu* menu = eng::Menu::create({button});
    menu->setPosition(0, 0);
    rowBackground->addChild(menu, menuZ);
    return button;
}

// The cell of a row's buy button: button → menu → row background → cell.
eng::Node* cellOfButton(eng::Node* button) {
    // Depends on the nesting that addBuyButton and tableCellAtIndex create; another node in
    // between would make this return the wrong parent. Returns null as soon as a level is missing.
    eng::Node* menu = button->getParent();
    eng::Node* rowBackground = menu ? menu->getParent() : nullptr;
    return rowBackground ? rowBackground->getParent() : nullptr;
}

}  // namespace

TableViewMenuLayer* TableViewMenuLayer::create() {
    auto* list = new TableViewMenuLayer();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool TableViewMenuLayer::init() {
    if (!eng::Layer::init()) return false;
    tableView = eng::TableView::create(this, eng::Size(740, 350));
    if (!tableView) {
        eng::log("shop list: no table view");
        // The layer counts as created even without its table; tableView then stays null and the
        // popup shows an empty list.
        return true;
    }
    tableView->setDirection(eng::ScrollDirection::Vertical);
    tableView->setPosition(0, 0);
    tableView->setDelegate(this);
    tableView->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    addChild(tableView);
    // Comes last, so that the delegate, direction and fill order are in place when the cells are
    // laid out.
    tableView->reloadData();
    return true;
}

eng::Size TableViewMenuLayer::cellSizeForTable(eng::TableView*) {
    return {1000, 108};
}

unsigned TableViewMenuLayer::numberOfCellsInTableView(eng::TableView*) {
    return kRowCount;
}

eng::TableViewCell* TableViewMenuLayer::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) cell = CustomTableViewCell::create();
    // A reused cell may have shown any kind of row, so its old children must go before new ones
    // are added; otherwise texts and buttons would pile up.
    cell->removeAllChildren();
    const int row = static_cast<int>(idx);

    if (isHeading(row)) {
        if (eng::Sprite* heading = eng::Sprite::create(headingPicture(row))) {
            heading->setAnchorPoint({0, 0});
            heading->setPosition(0, 10);
            cell->addChild(heading);
        }
        return cell;
    }

    eng::Node* rowBackground = eng::Sprite::create("ui_shop/listitem2.png");
    if (!rowBackground) rowBackground = eng::Node::create();  // keeps the buttons' parent chain
    rowBackground->setAnchorPoint({0, 0});
    rowBackground->setPosition(5, 10);
    cell->addChild(rowBackground, 0, kRowBackgroundTag);

    const StartItemRow* item = startItemForRow(row);
    const PropRow* prop = propForRow(row);
    const char* name = "";
    const char* icon = nullptr;
    // Declared outside the branch because icon may point into it until the picture is added at the
    // end.
    char missionIcon[48];
    int grade = 0;
    if (prop) {
        fillPropRow(cell, rowBackground, *prop);
        name = prop->name;
        icon = prop->icon;
    } else if (item) {
        fillStartItemRow(cell, *item);
        // Leaves name as it is: a start item is described by its text and count.
        icon = item->icon;
    } else {
        // Reached by rows 12 to 14, which become slots 0 to 2. It must run before the price is
        // drawn below, because it refreshes the slots that slotElement reads.
        grade = fillMissionRow(cell, row - kFirstMissionRow);
        name = gradeName(grade);
        std::snprintf(missionIcon, sizeof missionIcon, "ui_shop/mission%d.png", grade);
        icon = missionIcon;
    }

    addPicture(cell, "ui_shop/ui_shop_jiao.png", {90, 50}, 10);

    // Prop rows already got their button in fillPropRow; the other two kinds get theirs here.
    if (item) {
        if (eng::MenuItemImage* button =
                addBuyButton(this, rowBackground, "ui_shop/btn03.png", row, 2))
            addDigitSprites(button, kDigitPattern, item->price, {item->priceX0, 28},
                            item->priceStep, 0.8f, 0, eng::Node::kInvalidTag);
    } else if (!prop) {
        if (eng::MenuItemImage* button =
                addBuyButton(this, rowBackground, "ui_shop/btn02.png", row, 2))
            drawMissionPrice(button, slotElement(row - kFirstMissionRow));
    }

    addNameLabel(cell, name);
    if (icon) addPicture(cell, icon, {55, 50}, 11, kIconTag);
    return cell;
}

// An upgrade row: its buy button with the next level's price, the level boxes and the duration.
void TableViewMenuLayer::fillPropRow(eng::TableViewCell* cell, eng::Node* rowBackground,
                                     const PropRow& prop) {
    eng::MenuItemImage* button =
        addBuyButton(this, rowBackground, "ui_shop/btn01.png", prop.row, 0);
    const Key key = prop.levelKey;
    productProps(key, prop.boxTagBase, cell);
    propDescriptionInGame(key, cell);
    // Without a button there is nowhere to put the price, but the boxes and the duration are still
    // shown. A prop at level 5 has no next level, so the number passed is 0.
    if (button)
        addDigitSprites(button, kDigitPattern, nextLevelPrice(key, storedPropLevel(key)), {58, 32},
                        13.f, 0.7f, 0, kPriceTag);
}

// A start-item row: the count owned and what the item does.
void TableViewMenuLayer::fillStartItemRow(eng::TableViewCell* cell, const StartItemRow& item) {
    if (eng::Node* times = addPicture(cell, "ui_shop/X.png", {113, 42}, 20)) times->setScale(0.7f);
    removeChildrenByTag(cell, kNameTag);
    drawItemCount(cell, startItems::count(startItems::of(item.item)), 20);
    eng::Label* description =
        eng::Label::create(eng::tr(item.description), "Thonburi", 23, eng::Size(350, 100));
    description->setColor(kPanelInk);
    // Level with the mission rows' descriptions: lower, the line crosses the row's bottom edge.
    description->setPosition(350, 35);
    cell->addChild(description, 15);
}

// A mission row: the slot's mission text; returns the mission's grade.
int TableViewMenuLayer::fillMissionRow(eng::TableViewCell* cell, int slot) {
    // Brings the slots in line with the saved missions before this row reads its own.
    GameMission::instance()->selectThreeMission();
    const tinyxml2::XMLElement* element = slotElement(slot);
    const int grade = missionGrade(element);
    addMissionDescription(cell, slot, missionDescription(element), slot == 0 ? 15 : 10);
    return grade;
}

void TableViewMenuLayer::buyitem(eng::Ref* sender) {
    // The sender must be the button itself, since its tag names the row and its parents lead to
    // the cell. Another kind of sender, or a tag outside the three row ranges, changes nothing.
    auto* button = dynamic_cast<eng::MenuItemImage*>(sender);
    if (!button) return;
    const int coins = save::get(KEY_COIN);
    const int tag = button->getTag();
    const int row = tag - kButtonTagBase;

    if (const StartItemRow* item = startItemForRow(row)) {
        // Exactly the price is enough, and the balance cannot fall below 0. Tag 502 is row 2,
        // priced 1000: 1000 coins buy it and leave 0, while 999 do nothing.
        if (coins < item->price) return;
        const StartItem& bought = startItems::of(item->item);
        const int count = addClamped(startItems::count(bought), 1);
        save::set(bought.countKey, count);
        runCounters()[Counter::ItemsBought] += 1;
        save::set(KEY_COIN, coins - item->price);
        // The new balance must be stored by now, because the digits are drawn from the save.
        totalCoinUpdate();
        // The first piece arms the item.
        if (count == 1) startItems::arm(bought);
        // The purchase is already complete here; if the cell cannot be found, just the visible
        // count stays old until the row is rebuilt.
        if (eng::Node* cell = cellOfButton(button)) {
            removeChildrenByTag(cell, kNameTag);
            drawItemCount(cell, count, 10);
        }
    } else if (const PropRow* prop = propForRow(row)) {
        // The prop branch passes the tag base plus 4, which is 904 for the magnet, and leaves
        // price check and payment to propsToStrengthen.
        propsToStrengthen(prop->levelKey, prop->boxTagBase + 4, button);
    } else if (row >= kFirstMissionRow && row < kFirstMissionRow + kMissionRowCount) {
        unlockMission(tag, button);
    }
}

void TableViewMenuLayer::totalCoinUpdate() {
    eng::Node* popup = getParent();  // the shop popup that shows this list
    if (!popup) return;
    // The old digits must go first, or the new number would be drawn over them.
    removeChildrenByTag(popup, kBankDigitTag);
    drawCoinDigits(popup);
}

void TableViewMenuLayer::unlockMission(int tag, eng::MenuItemImage* button) {
    // The full button tag is expected, not the row: 513 - 512 gives slot 1.
    const int slot = tag - (kButtonTagBase + kFirstMissionRow);
    if (slot < 0 || slot >= kMissionRowCount) return;
    // Relies on the three mission keys being consecutive: slot 1 is KEY_MISSION_2.
    const Key slotKey = static_cast<Key>(KEY_MISSION_1 + slot);
    const int next = save::get(KEY_NEXT_MISSION);
    const int coins = save::get(KEY_COIN);
    GameMission* missions = GameMission::instance();

    if (next > GameMission::kMissionCount) {
        // Every mission has been handed out: start again from the first three, free.
        save::set(KEY_MISSION_1, 1);
        save::set(KEY_MISSION_2, 2);
        save::set(KEY_MISSION_3, 3);
    } else if (const tinyxml2::XMLElement* element = slotElement(slot)) {
        // Negative experience counts as 0, as in missionPrice, so that a damaged entry cannot
        // lower the player's total.
        const int experience = std::max(missions->getMissionExp(element), 0);
        const int price = missionPrice(element);
        // With too few coins nothing is saved; the row is merely redrawn with the same mission.
        if (coins >= price) {
            // The completed mission's slot takes the next one in line. Price and experience were
            // worked out above, while element still stood for the completed mission.
            save::set(slotKey, next);
            const int total =
                std::min(addClamped(save::get(KEY_PLAYER_EXP), experience), kExperienceCap);
            save::set(KEY_PLAYER_EXP, total);
            save::set(KEY_COIN, coins - price);
            missions->playerLevelUpdate(total);
            totalCoinUpdate();
            // Moves the counter on, so that the next purchase in any slot hands out a different
            // mission.
            save::set(KEY_NEXT_MISSION, next + 1);
            if (tag == kButtonTagBase + kFirstMissionRow + 2) eng::log("total exp is %d", total);
        }
    }
    // Must follow the saves and precede displayMission, which reads the slot's new element.
    missions->selectThreeMission();
    if (button) displayMission(tag, button);
}

void TableViewMenuLayer::displayMission(int tag, eng::MenuItemImage* button) {
    const int slot = tag - (kButtonTagBase + kFirstMissionRow);
    eng::Node* cell = button ? cellOfButton(button) : nullptr;
    // The slot is checked before slotElement uses it as an index.
    if (!cell || slot < 0 || slot >= kMissionRowCount) return;
    const tinyxml2::XMLElement* element = slotElement(slot);

    // One label carries this tag, so a single removal is enough; the name, icon and price are
    // cleared with removeChildrenByTag, which matters for a price made of several digit sprites.
    cell->removeChildByTag(kMissionDescriptionTag + slot);
    addMissionDescription(cell, slot, missionDescription(element), 15);
    removeChildrenByTag(cell, kNameTag);
    removeChildrenByTag(cell, kIconTag);
    const int grade = missionGrade(element);
    // The price digits are children of the button, not of the cell, so they are removed there.
    removeChildrenByTag(button, kPriceTag);
    drawMissionPrice(button, element);
    addNameLabel(cell, gradeName(grade));
    addMissionIcon(cell, grade);
}
