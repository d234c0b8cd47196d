// The costume popup and the costume on the title screen's runner.
#include "Actor/Player.h"
#include "Animation/AnimationStore.h"
#include "Frame/DigitSprites.h"
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/PopupHost.h"
#include "Frame/Popups.h"
#include "Frame/ScreenParts.h"
#include "Progress/GameSave.h"
#include "Progress/RoleData.h"
#include "Shop/AvatarViewLayer.h"
#include "Shop/CostumeCatalog.h"
#include "Shop/EconomyHelpers.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/Sprite.h"

using namespace economy;

namespace {
// The later button handlers find the menu and the list again by these tags under the popup's
// background.
constexpr int kButtonMenuTag = 4000;
constexpr int kListTag = 2000;

// Each press builds a short-lived CostumePopup around the layer, so the lambda captures just the
// layer pointer, and the layer must outlive the button. The popup's lasting state is in the nodes,
// the player and the save, not in this object.
eng::MenuItemImage* costumeButton(GameLayer* layer, const char* picture, int tag, bool visible) {
    eng::MenuItemImage* button =
        eng::MenuItemImage::create(picture, picture, [layer](eng::Ref* sender) {
            if (auto* pressed = dynamic_cast<eng::Node*>(sender))
                CostumePopup(*layer).press(pressed);
        });
    if (!button) return nullptr;
    button->setTag(tag);
    button->setVisible(visible);
    return button;
}

// Accepts null, because a button may not have been created or a sibling may not be found.
void showNode(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Places a looping figure at the background's position plus a fixed offset. When the frame is not
// available the figure is simply left out.
void addPlainRabbit(eng::Node* background, const char* frame, const char* animation, int z,
                    int tag) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return;
    sprite->setPosition(background->getPosition() + eng::Vec2(-330, 85));
    background->addChild(sprite, z, tag);
    runForever(sprite, Singleton<AnimationStore>::getInstance()->getSequence(animation));
}
}  // namespace

// Builds the popup under one background node, tagged TAG_AVATAR_LAYER so that buy, equip and
// updateCoins can look it up later. Buttons and the preview rabbit come first; the costume list is
// last and gets the starting selection.
void CostumePopup::open() {
    layer_.popups().beginOpen();
    const eng::Vec2 b = lowPopupCentre();
    eng::Node* background = screen::addBackground(&layer_, "ui_avatar/ui_avatar_bg.png", b.x, b.y,
                                                  25, TAG_AVATAR_LAYER);

    // Captures the popup host instead of this object, which may be gone by the time the button is
    // pressed.
    eng::MenuItemImage* close = eng::MenuItemImage::create(
        "ui_shop/ui_common_close.png", "ui_shop/ui_common_close.png",
        [popups = &layer_.popups()](eng::Ref*) { popups->closeByButton(); });
    if (close) close->setPosition(b + eng::Vec2(370, 140));
    addCoinHeader(background);
    eng::MenuItemImage* equip =
        costumeButton(&layer_, "ui_avatar/ui_avatar_equip.png", BUTTON_AVATAR_EQUIP, true);
    eng::MenuItemImage* unequip =
        costumeButton(&layer_, "ui_avatar/ui_avatar_unequip.png", BUTTON_AVATAR_UNEQUIP, false);
    eng::MenuItemImage* buy =
        costumeButton(&layer_, "ui_avatar/ui_avatar_buy.png", BUTTON_AVATAR_BUY, false);
    eng::MenuItemImage* locked =
        costumeButton(&layer_, "ui_avatar/ui_avatar_nobuy.png", BUTTON_AVATAR_LOCKED, false);
    // The four buttons share one spot, so switching the action on offer is done by visibility
    // alone. Only equip starts visible.
    for (eng::MenuItemImage* button : {equip, unequip, buy, locked})
        if (button) button->setPosition(b + eng::Vec2(210, -10));
    eng::Menu* menu = eng::Menu::create({close, equip, unequip, locked, buy});
    menu->setPosition(0, 0);
    background->addChild(menu, 1, kButtonMenuTag);

    // The line picture at z 2 lies behind the rabbit at z 3, both in the same place and running
    // the matching animation.
    addPlainRabbit(background, "pibo_run_line_1.png", "pibo_line_run", 2, 1111);
    addPlainRabbit(background, "pibo_run_1.png", "pibo_run", 3, 1112);

    AvatarViewLayer* list = AvatarViewLayer::create();
    if (!list) return;
    list->setPosition(b + eng::Vec2(-340, -225));
    background->addChild(list, 1, kListTag);

    // The worn costume is selected; nothing worn (or anything unknown) selects the headphone.
    const int worn = save::get(KEY_AVATAR);
    const CostumeInfo* selected =
        worn > kFirstCostumeId && costumeById(worn) ? costumeById(worn) : costumeByIndex(0);
    // The list is told the index for the preview and texts, but the id for its type; buy and equip
    // read that id back through getavaType.
    list->equipPreview(selected->index);
    list->setavaType(selected->id);
    list->addAvatarTexts(selected->index);
}

// Refreshes the in-memory flags from the save. Costume 0 counts as bought without a save entry.
// The other keys are computed, so index 3 reads KEY_AVATAR_BOUGHT_0 + 3, and those keys must stay
// consecutive in costume order.
void CostumePopup::loadBought() {
    bool* bought = GameInfo::instance()->avatarBought;
    bought[0] = true;
    for (int index = 1; index < kCostumeCount; ++index)
        bought[index] = save::get(static_cast<Key>(KEY_AVATAR_BOUGHT_0 + index)) == 1;
}

// Buys the costume selected in the list. An unknown costume, a price of zero or less, or too few
// coins changes nothing, though the coin digits are redrawn either way.
void CostumePopup::buy() {
    eng::Node* popup = layer_.getChildByTag(TAG_AVATAR_LAYER);
    auto* list = popup ? dynamic_cast<AvatarViewLayer*>(popup->getChildByTag(kListTag)) : nullptr;
    if (list) {
        const CostumeInfo* costume = costumeById(list->getavaType());
        const int coins = save::get(KEY_COIN);
        // Having exactly the price is enough: 300 coins buy a costume at 300 and leave 0.
        if (costume && costume->price > 0 && coins >= costume->price) {
            save::set(static_cast<Key>(costume->boughtKey), 1);
            // The flag in GameInfo is set along with the save entry, so the two agree without
            // another loadBought.
            GameInfo::instance()->avatarBought[costume->index] = true;
            if (eng::Node* menu = popup->getChildByTag(kButtonMenuTag)) {
                // Leaves equip as the one visible button: a bought costume is not put on until the
                // player presses it.
                for (int tag : {BUTTON_AVATAR_EQUIP, BUTTON_AVATAR_UNEQUIP, BUTTON_AVATAR_BUY,
                                BUTTON_AVATAR_LOCKED})
                    if (eng::Node* button = menu->getChildByTag(tag))
                        button->setVisible(tag == BUTTON_AVATAR_EQUIP);
            }
            save::set(KEY_COIN, coins - costume->price);
        }
    }
    updateCoins();
}

// Takes the costume pictures off the rabbit and does nothing when none is worn. The wearsCostume
// flag and the saved choice are left to the caller, since equip also uses this to clear the way
// for another costume.
void CostumePopup::unequip() {
    Player* runner = layer_.getPlayer();
    if (!runner || !runner->getChildByTag(kCostumeTag)) return;
    removeChildrenByTag(runner, kCostumeTag);
    removeChildrenByTag(runner, kCostumeLineTag);
    // The rabbit must not keep pointers to the sprites just removed.
    runner->costumeSprite = nullptr;
    runner->costumeLineSprite = nullptr;
}

// The old digits are removed before the new ones are drawn; otherwise both numbers would show on
// top of each other.
void CostumePopup::updateCoins() {
    eng::Node* popup = layer_.getChildByTag(TAG_AVATAR_LAYER);
    if (!popup) return;
    removeChildrenByTag(popup, kBankDigitTag);
    drawCoinDigits(popup);
}

// Acts on the button's tag and tells whether it was one that does something. Equip and unequip
// hide the pressed button and show its counterpart, found through their common menu.
bool CostumePopup::press(eng::Node* button) {
    auto sibling = [button](int tag) {
        return button->getParent() ? button->getParent()->getChildByTag(tag) : nullptr;
    };
    switch (button->getTag()) {
        case BUTTON_AVATAR_EQUIP:
            equip();
            button->setVisible(false);
            showNode(sibling(BUTTON_AVATAR_UNEQUIP), true);
            return true;
        case BUTTON_AVATAR_UNEQUIP:
            unequip();
            if (Player* player = layer_.getPlayer()) player->wearsCostume = false;
            // Saving 0 records that nothing is worn, so the next open falls back to the default
            // selection.
            save::set(KEY_AVATAR, 0);
            button->setVisible(false);
            showNode(sibling(BUTTON_AVATAR_EQUIP), true);
            return true;
        case BUTTON_AVATAR_BUY:
            buy();
            return true;
        default:
            return false;  // the locked button and anything else do nothing
    }
}

// The rabbit wears the costume selected in the list.
void CostumePopup::equip() {
    eng::Node* popup = layer_.getChildByTag(TAG_AVATAR_LAYER);
    auto* list = popup ? dynamic_cast<AvatarViewLayer*>(popup->getChildByTag(kListTag)) : nullptr;
    Player* player = layer_.getPlayer();
    if (!list || !player) return;
    const int costume = list->getavaType();
    player->costumeId = costume;
    if (costume == 0) return;
    // The old pictures come off first, so that initAvatar does not add a second costume over the
    // one already worn.
    unequip();
    player->initAvatar(costume);
    player->wearsCostume = true;
    // State animations are started by a change of state, so this gets the newly added costume
    // pictures moving together with the rabbit.
    player->setState(STATE_FALL, true);
    save::set(KEY_AVATAR, costume);
}
