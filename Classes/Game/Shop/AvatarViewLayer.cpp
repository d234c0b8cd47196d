/*
 * Shows the costumes as a horizontal strip of cells and, on a touch, previews the chosen one on
 * the parent node. tableCellTouched drives the work: it replaces the texts, dresses the parent's
 * rabbit, records the costume's id in avaType, moves the frame and lets unlockAvatarLogic pick the
 * button to show. That last step reads avaType, so the id must be set before it. The rabbit and
 * the button menu belong to the parent, and without a parent both steps are skipped.
 */
#include "Shop/AvatarViewLayer.h"

#include <tinyxml2.h>

#include <array>
#include <string>

#include "Animation/AnimationStore.h"
#include "Frame/GameInfo.h"
#include "Frame/GameLayerTags.h"
#include "Progress/GameSave.h"
#include "Progress/RoleData.h"
#include "Shop/CostumeCatalog.h"
#include "Shop/EconomyHelpers.h"
#include "eng/FileUtils.h"
#include "eng/Label.h"
#include "eng/Language.h"
#include "eng/Log.h"
#include "eng/Sprite.h"

using namespace economy;

namespace {
constexpr int kTextTag = 20001;
constexpr int kTextCount = 4;
constexpr int kFrameTag = 888;
// This tag and the two below must match those that the parent gives to its button menu and to the
// plain rabbit's line and body.
constexpr int kButtonMenuTag = 4000;
constexpr int kPlainLineTag = 1111;
constexpr int kPlainBodyTag = 1112;
constexpr const char* kCostumeFile = "Data/avatar.xml";

// The four texts of costume `index` from the costume file: title and three lines. Whatever
// the file lacks stays empty.
std::array<std::string, kTextCount> readCostumeTexts(int index) {
    std::array<std::string, kTextCount> texts;
    // The file is read and parsed again on each call, and the texts are copied out before the
    // document goes.
    const auto bytes = eng::FileUtils::instance().getStringFromFile(kCostumeFile);
    if (!bytes) {
        eng::log("costume file %s is missing", kCostumeFile);
        return texts;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(bytes->data(), bytes->size()) != tinyxml2::XML_SUCCESS) {
        eng::log("costume file %s does not parse: %s", kCostumeFile, doc.ErrorStr());
        return texts;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    const tinyxml2::XMLElement* costume = root ? root->FirstChildElement() : nullptr;
    // The costume is found by its place among the root's children, whatever the elements are
    // called, so the file must keep the catalog's order.
    for (int i = 0; costume && i < index; ++i) costume = costume->NextSiblingElement();
    if (!costume) {
        eng::log("costume file %s has no costume %d", kCostumeFile, index);
        return texts;
    }
    const tinyxml2::XMLElement* line = costume->FirstChildElement();
    // A missing element ends the loop and leaves the remaining texts empty; an element without
    // text leaves only its own empty.
    for (int k = 0; k < kTextCount; ++k) {
        if (!line) {
            eng::log("costume %d has only %d texts", index, k);
            break;
        }
        const char* text = line->GetText();
        // GetText gives null for an element with no text, and a string must not be built from
        // null.
        texts[k] = text ? text : "";
        line = line->NextSiblingElement();
    }
    return texts;
}

void showButton(eng::Node* menu, int tag, bool visible) {
    if (eng::Node* button = menu->getChildByTag(tag)) button->setVisible(visible);
}

// Sets all four buttons each time, so none stays visible from the costume picked before. Callers
// pass exactly one true.
void showButtons(eng::Node* menu, bool equip, bool unequip, bool buy, bool locked) {
    showButton(menu, BUTTON_AVATAR_EQUIP, equip);
    showButton(menu, BUTTON_AVATAR_UNEQUIP, unequip);
    showButton(menu, BUTTON_AVATAR_BUY, buy);
    showButton(menu, BUTTON_AVATAR_LOCKED, locked);
}

// The plain rabbit and an overlay start their loops together.
void playPlainRabbit(eng::Node* preview) {
    AnimationStore* store = Singleton<AnimationStore>::getInstance();
    runForever(preview->getChildByTag(kPlainLineTag), store->getSequence("pibo_line_run"));
    runForever(preview->getChildByTag(kPlainBodyTag), store->getSequence("pibo_run"));
}

void addOverlay(eng::Node* parent, const char* frame, const char* animation, eng::Vec2 position,
                int z, int tag) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    // Without a sprite only this overlay is left out; the rest of the preview goes on.
    if (!sprite) return;
    sprite->setPosition(position);
    parent->addChild(sprite, z, tag);
    runForever(sprite, Singleton<AnimationStore>::getInstance()->getSequence(animation));
}
}  // namespace

AvatarViewLayer* AvatarViewLayer::create() {
    auto* list = new AvatarViewLayer();
    if (!list->init()) {
        // autorelease has not been called yet, so the failed layer is still deleted by hand.
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool AvatarViewLayer::init() {
    avaType = 0;
    // Must be false before reloadData, because tableCellAtIndex reads it to decide whether to
    // frame the worn costume.
    cellTouched = false;
    if (!eng::Layer::init()) return false;
    tableView = eng::TableView::create(this, eng::Size(600, 150));
    if (!tableView) {
        eng::log("costume list: no table view");
        // The layer counts as created even without its list, so create does not return null for
        // this.
        return true;
    }
    tableView->setDirection(eng::ScrollDirection::Horizontal);
    tableView->setPosition(0, 0);
    tableView->setDelegate(this);
    tableView->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    addChild(tableView);
    tableView->reloadData();
    return true;
}

eng::Size AvatarViewLayer::cellSizeForTable(eng::TableView*) {
    // Five cells of 120 fill the 600-wide view; the others are reached by scrolling.
    return {120, 120};
}

unsigned AvatarViewLayer::numberOfCellsInTableView(eng::TableView*) {
    return kCostumeCount;
}

eng::TableViewCell* AvatarViewLayer::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) cell = eng::TableViewCell::create();
    // A reused cell still holds its earlier costume's pictures, which would otherwise lie under
    // the new ones.
    cell->removeAllChildren();
    const CostumeInfo* costume = costumeByIndex(static_cast<int>(idx));
    // An index without a costume gets a blank cell, not null.
    if (!costume) return cell;

    eng::Sprite* background = eng::Sprite::create("ui_avatar/avatar_bg.png");
    if (background) {
        background->setFocusTarget(true);  // touching it picks the costume: so do keys and pads
        background->setAnchorPoint({0, 0});
        background->setPosition(0, 20);
        cell->addChild(background);
    }
    eng::Sprite* frame = eng::Sprite::create("ui_avatar/avatar_kuang.png");
    if (frame) {
        frame->setAnchorPoint({0, 0});
        frame->setPosition(-4, 14);
        // Added hidden and under a fixed tag, so that tableCellTouched can find it later and
        // switch it on or off.
        frame->setVisible(false);
        cell->addChild(frame, 0, kFrameTag);
    }
    if (background) {
        if (eng::Sprite* picture = eng::Sprite::create(costume->listPicture)) {
            picture->setAnchorPoint({0, 0});
            picture->setPosition(background->getPosition() + eng::Vec2(5, 10));
            background->addChild(picture);
        }
    }
    // A saved 0 counts as the first costume. After the first touch the worn costume is no longer
    // framed here, so a cell built later does not show a second frame beside the touched one.
    const int worn = save::get(KEY_AVATAR);
    if (frame && !cellTouched && (worn == costume->id || (costume->index == 0 && worn == 0)))
        frame->setVisible(true);
    return cell;
}

void AvatarViewLayer::tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) {
    if (!cell) return;
    const int index = static_cast<int>(cell->getIdx());
    // Refused before anything changes, so the earlier texts and preview stay.
    if (!costumeByIndex(index)) return;
    cellTouched = true;
    // The old texts go before addAvatarTexts runs: the new labels use the same tag and would be
    // removed with them.
    removeAvatarItem();
    eng::log("cell touched at index: %i", index);
    addAvatarTexts(index);
    equipPreview(index);
    // Costume ids follow the catalog's index order from kFirstCostumeId on; unlockAvatarLogic
    // turns this id back into the costume.
    avaType = kFirstCostumeId + index;
    // The frames are hidden before the touched cell's is shown; the other way round, that one
    // would be hidden as well.
    if (table) {
        for (unsigned i = 0; i < kCostumeCount; ++i) {
            eng::TableViewCell* shown = table->cellAtIndex(i);
            eng::Node* frame = shown ? shown->getChildByTag(kFrameTag) : nullptr;
            if (frame) frame->setVisible(false);
        }
    }
    if (eng::Node* frame = cell->getChildByTag(kFrameTag)) frame->setVisible(true);
    unlockAvatarLogic();
}

// An owned costume offers Equip, and the first one counts as owned whatever was bought. The crown
// shows Equip or Locked by level alone. Any other costume shows Buy from its sale level on and
// Locked below it. Unequip is hidden in each case.
void AvatarViewLayer::unlockAvatarLogic() {
    const CostumeInfo* costume = costumeById(avaType);
    eng::Node* popup = getParent();
    eng::Node* menu = popup ? popup->getChildByTag(kButtonMenuTag) : nullptr;
    if (!costume || !menu) return;
    const int level = save::get(KEY_PLAYER_LEVEL);
    const bool owned = costume->index == 0 || GameInfo::instance()->avatarBought[costume->index];

    if (owned) {
        showButtons(menu, true, false, false, false);
    } else if (costume->id == kCrownId) {
        // The crown is free from the level on; it counts as owned from now on.
        const bool unlocked = level >= kCrownFreeLevel;
        if (unlocked)
            showButtons(menu, true, false, false, false);
        else
            showButtons(menu, false, false, false, true);
        // Save and memory get the same answer, so once the crown is unlocked the next call takes
        // the owned branch.
        save::set(static_cast<Key>(costume->boughtKey), unlocked ? 1 : 0);
        // The shop's fifth upgrade level asks the same question of this copy.
        GameInfo::instance()->avatarBought[costume->index] = unlocked;
    } else {
        const bool onSale = level >= costume->saleLevel;
        showButtons(menu, false, false, onSale, !onSale);
    }
}

void AvatarViewLayer::removeAvatarItem() {
    if (!getChildByTag(kTextTag)) return;
    // The four labels share one tag, so the removal is repeated once for each.
    for (int i = 0; i < kTextCount; ++i) removeChildByTag(kTextTag);
}

void AvatarViewLayer::addAvatarTexts(int index) {
    static constexpr eng::Vec2 kPositions[kTextCount] = {
        {10, 220}, {300, 287}, {300, 252}, {300, 217}};
    const auto texts = readCostumeTexts(index);
    for (int k = 0; k < kTextCount; ++k) {
        eng::Label* label = eng::Label::create(eng::tr(texts[k]), "Thonburi", 28);
        label->setColor({142, 57, 0});
        label->setPosition(kPositions[k]);
        addChild(label, 30, kTextTag);
    }
}

void AvatarViewLayer::equipPreview(int index) {
    const CostumeInfo* costume = costumeByIndex(index);
    eng::Node* preview = getParent();
    if (!costume || !preview) return;
    // The plain loops are stopped so that playPlainRabbit can restart them along with the new
    // overlays; a loop left running would be out of step with the costume.
    if (eng::Node* line = preview->getChildByTag(kPlainLineTag)) line->stopAllActions();
    if (eng::Node* body = preview->getChildByTag(kPlainBodyTag)) body->stopAllActions();
    remove_last_avatar(preview);
    playPlainRabbit(preview);
    const eng::Vec2 at = preview->getPosition() + costume->previewOffset;
    // Each costume has two tags, the body's and the line's just above it: costume 3 uses the base
    // plus 6 and plus 7. remove_last_avatar works out the same numbers, so both must change
    // together.
    const int tag = kPreviewTagBase + 2 * index;
    addOverlay(preview, costume->bodyFrame, costume->bodyAnimation, at, 4, tag);
    addOverlay(preview, costume->lineFrame, costume->lineAnimation, at, 1, tag + 1);
}

// This method and the ones after it preview fixed catalog indexes, so reordering the catalog
// changes which costume each one shows.
void AvatarViewLayer::equip_headphone() {
    equipPreview(0);
}
void AvatarViewLayer::equip_crown() {
    equipPreview(1);
}
void AvatarViewLayer::equip_aladdin() {
    equipPreview(2);
}
void AvatarViewLayer::equip_ninja() {
    equipPreview(3);
}
void AvatarViewLayer::equip_christmas() {
    equipPreview(4);
}
void AvatarViewLayer::equip_halloween() {
    equipPreview(5);
}
void AvatarViewLayer::equip_superman() {
    equipPreview(6);
}
void AvatarViewLayer::equip_rimbo() {
    equipPreview(7);
}

// Needs no record of what is on show: it tries each costume's tag in index order and stops at the
// first one present. equipPreview calls it before adding overlays, so that costumes do not pile
// up.
void AvatarViewLayer::remove_last_avatar(eng::Node* parent) {
    if (!parent) return;
    for (int index = 0; index < kCostumeCount; ++index) {
        const int tag = kPreviewTagBase + 2 * index;
        if (parent->getChildByTag(tag)) {
            parent->removeChildByTag(tag);
            parent->removeChildByTag(tag + 1);
            return;
        }
    }
}
