// The prop upgrade rows of the item shop: level bar, description, price and the upgrade.
#include <cstdio>

#include "Frame/DigitSprites.h"
#include "Frame/GameInfo.h"
#include "Frame/TextColors.h"
#include "Model/RunCounters.h"
#include "Progress/GameSave.h"
#include "Shop/EconomyHelpers.h"
#include "Shop/ShopCatalog.h"
#include "Shop/TableViewMenuLayer.h"
#include "eng/Director.h"
#include "eng/InstantActions.h"
#include "eng/IntervalActions.h"
#include "eng/Label.h"
#include "eng/Language.h"
#include "eng/Log.h"
#include "eng/MenuItemImage.h"
#include "eng/Sprite.h"

using namespace economy;

namespace {
// Stored levels run from 0 to this value, one box per level.
constexpr int kLevelCount = 5;
constexpr int kDescriptionTag = 1987;
constexpr int kNoticeTag = 213;
constexpr int kPriceTag = 8888;

// Anchors the box at its bottom left corner, so x is its left edge. A picture that fails to load
// leaves a gap in the row, not a crash.
void addBox(eng::Node* cell, const char* picture, float x, int z, int tag) {
    eng::Sprite* box = eng::Sprite::create(picture);
    if (!box) return;
    box->setAnchorPoint({0, 0});
    box->setPosition(x, 60);
    cell->addChild(box, z, tag);
}

// Each digit carries kPriceTag, which lets propsToStrengthen clear the old price before it draws
// the next one.
void drawPrice(eng::Node* button, int price) {
    addDigitSprites(button, "ui_main/ui_common_num_%d.png", price, {58, 32}, 13.f, 0.7f, 0,
                    kPriceTag);
}
}  // namespace

int TableViewMenuLayer::levelToCoin(Key key, int level) {
    return propLevelPrice(key, level);
}

// Lays five boxes of one picture, then covers the levels not yet bought with a second picture one
// z step higher. Covers are numbered from the right: at level 2, j runs from 0 to 2 and covers x
// 470, 400 and 330, leaving 190 and 260 open. At level 5 the loop adds none.
void TableViewMenuLayer::productProps(Key key, int boxTagBase, eng::TableViewCell* cell) {
    if (!cell) return;
    for (int slot = 0; slot < kLevelCount; ++slot)
        addBox(cell, "ui_shop/ui_shop_box2.png", 190.f + 70.f * slot, 9, eng::Node::kInvalidTag);
    const int level = storedPropLevel(key);
    for (int j = 0; j <= kLevelCount - 1 - level; ++j)
        addBox(cell, "ui_shop/ui_shop_box.png", 470.f - 70.f * j, 10, boxTagBase + j);
}

// Also called after an upgrade, so the old label goes first; otherwise two texts would overlap.
// The seconds shown come from GameInfo, whose PropType is the save key minus 8.
void TableViewMenuLayer::propDescriptionInGame(Key key, eng::TableViewCell* cell) {
    if (!cell) return;
    cell->removeChildByTag(kDescriptionTag);
    const PropRow* prop = propForKey(key);
    if (!prop) return;
    const int seconds = GameInfo::instance()->valueOfPropLevel(static_cast<PropType>(key - 8));
    eng::Label* label =
        eng::Label::create(formatText(eng::tr(prop->descriptionFormat).c_str(), seconds),
                           "Thonburi", 23, eng::Size(350, 34), eng::TextHAlignment::Left);
    label->setColor(kPanelInk);
    // One line on the row's paper under the level boxes (y 60).
    label->setPosition(365, 40);
    cell->addChild(label, 50, kDescriptionTag);
}

// Buys one level if the coins suffice and the level is 0 to 4. In other cases, apart from the
// costume refusal, level and coins are written back unchanged and the row is redrawn as it was.
void TableViewMenuLayer::propsToStrengthen(Key key, int boxTagTop, eng::MenuItemImage* button) {
    const PropRow* prop = propForKey(key);
    if (!prop || !button) {
        eng::log("no prop upgrade for key %d", static_cast<int>(key));
        return;
    }
    // button → menu → row background → cell
    eng::Node* menu = button->getParent();
    eng::Node* rowBackground = menu ? menu->getParent() : nullptr;
    auto* cell =
        dynamic_cast<eng::TableViewCell*>(rowBackground ? rowBackground->getParent() : nullptr);
    int level = storedPropLevel(key);
    int coins = save::get(KEY_COIN);
    const int price = nextLevelPrice(key, level);

    if (coins >= price && level >= 0 && level <= kLevelCount - 1) {
        // The last step, from level 4 to 5, also needs the prop's costume. Returning here leaves
        // the save and the row untouched.
        if (level == kLevelCount - 1 && !GameInfo::instance()->avatarBought[prop->costumeIndex]) {
            tellCannotUpdateProp(key);
            return;
        }
        // Uses the level before it is raised. At level 2 the tag is boxTagTop - 2, the cover at x
        // 330, which is the third box.
        if (cell) cell->removeChildByTag(boxTagTop - level);
        coins -= price;
        level += 1;
        runCounters()[Counter::UpgradesBought] += 1;
    }
    save::set(key, level);
    save::set(KEY_COIN, coins);
    totalCoinUpdate();
    removeChildrenByTag(button, kPriceTag);
    // The level has already been raised here, so this is the price of the following step, not the
    // one just paid.
    drawPrice(button, nextLevelPrice(key, level));
    propDescriptionInGame(key, cell);
}

void TableViewMenuLayer::tellCannotUpdateProp(Key key) {
    const PropRow* prop = propForKey(key);
    if (!prop) return;
    eng::Sprite* notice = eng::Sprite::create("ui_round/ui_round_result_des.png");
    if (!notice) return;
    // Over the rows right of their names (which end at list x 186), its two lines inside the
    // notice's rim.
    const eng::Size win = eng::Director::instance().getWinSize();
    notice->setPosition(win.width / 2 - 110, win.height / 2 - 150);
    addChild(notice, 50, kNoticeTag);
    eng::Label* label =
        eng::Label::create(eng::tr(prop->notice), "Thonburi", 23, eng::Size(310, 80));
    label->setColor({36, 36, 46});
    const eng::Size size = notice->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    notice->addChild(label, 10);
    // The delay runs on the layer, which then removes the notice itself through finishTishi.
    runAction(
        eng::Sequence::create({eng::DelayTime::create(1.0f),
                               eng::CallFunc::create(this, &TableViewMenuLayer::finishTishi)}));
}

// Finds the notice by its tag, so no pointer to it has to be kept during the delay.
void TableViewMenuLayer::finishTishi() {
    removeChildrenByTag(this, kNoticeTag);
}
