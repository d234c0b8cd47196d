#include <initializer_list>
#include <string>

#include "Actor/Player.h"
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/PopupHost.h"
#include "Frame/SettingsBar.h"
#include "Frame/TitleScreen.h"
#include "Progress/GameMission.h"
#include "Progress/GameSave.h"
#include "Progress/RoleData.h"
#include "Progress/StartItems.h"
#include "Resource/MusicManager.h"
#include "Shop/AvatarViewLayer.h"
#include "eng/Director.h"
#include "eng/InstantActions.h"
#include "eng/IntervalActions.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/Sprite.h"

namespace {

constexpr int kAvatarListTag = 2000;  // the costume popup's list layer

void showNode(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

void GameLayer::buildTitleScreen() {
    isGamePause = false;
    showMeter = false;
    title_->build();
    settings_->build();
    if (GameInfo::instance()->getIsGameStart()) game_start();
    setTouchEnabled(true);
}

void GameLayer::createPropBox() {
    title_->createPropBox();
}

void GameLayer::deletePropBox() {
    title_->deletePropBox();
}

void GameLayer::toggleStartItem(int tag) {
    title_->toggleStartItem(tag);
}

void GameLayer::box_runaction() {
    settings_->slide();
}

void GameLayer::button_prass(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    auto sibling = [button](int tag) {
        return button->getParent() ? button->getParent()->getChildByTag(tag) : nullptr;
    };
    if (settings_->press(button->getTag())) return;
    switch (button->getTag()) {
        case BUTTON_AVATAR_EQUIP: {
            eng::Node* popup = getChildByTag(TAG_AVATAR_LAYER);
            auto* list = popup
                             ? dynamic_cast<AvatarViewLayer*>(popup->getChildByTag(kAvatarListTag))
                             : nullptr;
            if (list && player) {
                const int costume = list->getavaType();
                player->costumeId = costume;
                if (costume != 0) {
                    unequipAvatar();
                    player->initAvatar(costume);
                    player->wearsCostume = true;
                    player->setState(STATE_FALL, true);
                    save::set(KEY_AVATAR, costume);
                }
            }
            button->setVisible(false);
            showNode(sibling(BUTTON_AVATAR_UNEQUIP), true);
            break;
        }
        case BUTTON_AVATAR_UNEQUIP:
            unequipAvatar();
            if (player) player->wearsCostume = false;
            save::set(KEY_AVATAR, 0);
            button->setVisible(false);
            showNode(sibling(BUTTON_AVATAR_EQUIP), true);
            break;
        case BUTTON_AVATAR_BUY:
            buyAvatarLogic();
            break;
        default:
            break;  // the locked button and anything else do nothing
    }
}

void GameLayer::kickCloesButton() {
    popups_->closeByButton();
}

void GameLayer::firstStartThisGame() {
    popups_->showFirstRunHelp();
}

void GameLayer::moveSpritesWhenGameStart() {
    title_->leave();
}

void GameLayer::removeBigStar() {
    title_->removePart(TAG_BIGSTAR_ICON);
}

void GameLayer::removeTianshi() {
    title_->removePart(TAG_TIANSHI_ICON);
}

void GameLayer::removeRocket1() {
    title_->removePart(TAG_ROCKET1_ICON);
}

void GameLayer::removeRocket2() {
    title_->removePart(TAG_ROCKET2_ICON);
}

void GameLayer::removeShopMenu() {
    title_->removePart(TAG_ITEMSTORE_MENU);
}

void GameLayer::removePlayBox() {
    title_->removePart(TAG_PLAY);
}

void GameLayer::removeTitle() {
    title_->removePart(TAG_TITLE);
}

void GameLayer::removeBox1() {
    title_->removePart(TAG_BOX1);
}

void GameLayer::removeBox2() {
    title_->removePart(TAG_BOX2);
}

eng::Node* GameLayer::titleSprite() const {
    return title_->titlePicture();
}

eng::Node* GameLayer::playSprite() const {
    return title_->playButton();
}

eng::Node* GameLayer::pauseButton() const {
    return title_->pauseButton();
}

eng::Node* GameLayer::box1Sprite() const {
    return settings_->tab();
}

eng::Node* GameLayer::box2Sprite() const {
    return settings_->bar();
}

eng::Node* GameLayer::soundOnItem() const {
    return settings_->soundOnItem();
}

eng::Node* GameLayer::soundOffItem() const {
    return settings_->soundOffItem();
}

bool GameLayer::box2Open() const {
    return settings_->isOpen();
}

bool GameLayer::shopMenuShown() const {
    return title_->shopMenuShown();
}
