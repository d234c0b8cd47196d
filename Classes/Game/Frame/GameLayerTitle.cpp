#include <initializer_list>
#include <string>

#include "Actor/Player.h"
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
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

eng::Sprite* addPicture(eng::Node* parent, const char* file, float x, float y, int z, int tag) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(x, y);
    parent->addChild(sprite, z, tag);
    return sprite;
}

eng::MenuItemImage* settingsItem(GameLayer* layer, const char* picture, int tag, float x, float y) {
    auto* item = eng::MenuItemImage::create(picture, picture, layer, &GameLayer::button_prass);
    if (!item) return nullptr;
    item->setTag(tag);
    item->setPosition(x, y);
    return item;
}

void showNode(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Hides or shows the armed mark inside a start-item icon.
void showMark(eng::Node* icon, bool visible) {
    if (icon) showNode(icon->getChildByTag(TAG_ITEM_MARK), visible);
}

}  // namespace

void GameLayer::buildTitleScreen() {
    MusicManager* music = MusicManager::instance();
    music->preloadMenuMusic();
    if (music->musicOn) music->playMusic(MUSIC_MAINMENU, true);

    judgeAvatarIsBuyed();
    GameMission::instance()->selectThreeMission();
    setKeypadEnabled(true);

    isGamePause = false;
    popupOpen = false;
    box2Open = false;
    showMeter = false;

    createPropBox();
    addNumpngIntoGame();

    titleSprite = addPicture(this, "ui_main/ui_main_title.png", 480.f, 400.f, 20, TAG_TITLE);
    playSprite = addPicture(this, "ui_main/ui_main_play.png", 480.f, 200.f, 20, TAG_PLAY);
    pauseButton =
        addPicture(this, "ui_pause/ui_pause_button.png", 80.f, 590.f, 20, eng::Node::kInvalidTag);
    showNode(pauseButton, false);

    auto* itemStore =
        eng::MenuItemImage::create("ui_main/ui_main_itemstore.png", "ui_main/ui_main_itemstore.png",
                                   this, &GameLayer::showThreeShopLayer);
    if (itemStore) itemStore->setPosition(890.f, 580.f);
    if (eng::Menu* menu = eng::Menu::create({itemStore})) {
        menu->setPosition(0.f, 0.f);
        addChild(menu, 1, TAG_ITEMSTORE_MENU);
    }
    auto* shop = eng::MenuItemImage::create("ui_main/ui_main_shop.png", "ui_main/ui_main_shop.png",
                                            this, &GameLayer::shopLayer);
    if (shop) shop->setPosition(890.f, 720.f);
    auto* avatar = eng::MenuItemImage::create(
        "ui_main/ui_main_avatar.png", "ui_main/ui_main_avatar.png", this, &GameLayer::avatarLayer);
    if (avatar) avatar->setPosition(690.f, 720.f);
    if (eng::Menu* menu = eng::Menu::create({shop, avatar})) {
        menu->setPosition(0.f, 0.f);
        addChild(menu, 1, TAG_SHOP_MENU);
    }

    box1Sprite = addPicture(this, "ui_main/ui_main_box1.png", 60.f, 52.f, 21, TAG_BOX1);
    box2Sprite = addPicture(this, "ui_main/ui_main_box2.png", -200.f, 50.f, 20, TAG_BOX2);
    if (box2Sprite) {
        soundOnItem =
            settingsItem(this, "ui_main/ui_main_item1.png", BUTTON_SOUND_OFF, 240.f, 50.f);
        soundOffItem =
            settingsItem(this, "ui_main/ui_main_item1_1.png", BUTTON_SOUND_ON, 240.f, 50.f);
        const bool anyOn = music->musicOn || music->soundOn;
        showNode(soundOnItem, anyOn);
        showNode(soundOffItem, !anyOn);
        eng::Menu* menu = eng::Menu::create(
            {soundOnItem, soundOffItem,
             settingsItem(this, "ui_main/ui_main_item2.png", BUTTON_ABOUT, 120.f, 50.f),
             settingsItem(this, "ui_main/ui_main_item3.png", BUTTON_HELP, 180.f, 50.f),
             settingsItem(this, "ui_main/ui_main_item5.png", BUTTON_RANK, 300.f, 50.f),
             settingsItem(this, "ui_main/ui_main_item6.png", BUTTON_MISSION, 375.f, 55.f)});
        if (menu) {
            menu->setPosition(0.f, 0.f);
            box2Sprite->addChild(menu, 1);
        }
    }

    if (GameInfo::instance()->getIsGameStart()) game_start();
    setTouchEnabled(true);
}

void GameLayer::createPropBox() {
    deletePropBox();
    int slot = 0;
    for (const StartItem& item : startItems::all()) {
        if (startItems::count(item) < 0) save::set(item.countKey, 0);
        if (startItems::count(item) <= 0) continue;
        ++slot;
        eng::Sprite* icon = addPicture(this, item.picture, 100.f + 100.f * static_cast<float>(slot),
                                       580.f, 20, item.iconTag);
        if (!icon) continue;
        if (eng::Sprite* mark =
                addPicture(icon, "ui_main/prop_equiped.png", 45.f, 40.f, 1, TAG_ITEM_MARK))
            mark->setScale(0.8f);
        if (!startItems::isArmed(item)) showMark(icon, false);
    }
}

void GameLayer::deletePropBox() {
    for (const StartItem& item : startItems::all())
        if (eng::Node* icon = getChildByTag(item.iconTag)) removeChild(icon, true);
}

void GameLayer::toggleStartItem(int tag) {
    const StartItem* item = startItems::byIconTag(tag);
    eng::Node* icon = item ? getChildByTag(tag) : nullptr;
    if (!icon) return;
    if (startItems::isArmed(*item)) {
        showMark(icon, false);
        startItems::disarm(*item);
        return;
    }
    showMark(icon, true);
    if (const StartItem* disarmed = startItems::arm(*item))
        showMark(getChildByTag(disarmed->iconTag), false);
}

void GameLayer::box_runaction() {
    box2Open = !box2Open;
    const eng::Vec2 by(box2Open ? 330.f : -330.f, 0.f);
    for (eng::Sprite* part : {box1Sprite, box2Sprite})
        if (part) part->runAction(eng::MoveBy::create(0.2f, by));
}

void GameLayer::button_prass(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    MusicManager* music = MusicManager::instance();
    auto sibling = [button](int tag) {
        return button->getParent() ? button->getParent()->getChildByTag(tag) : nullptr;
    };
    switch (button->getTag()) {
        case BUTTON_SOUND_OFF:
            showNode(soundOnItem, false);
            showNode(soundOffItem, true);
            music->stopMusic();
            music->stopSound();
            music->musicOn = false;
            music->soundOn = false;
            save::set(KEY_MUSIC_OFF, 1);
            save::set(KEY_SOUND_OFF, 1);
            break;
        case BUTTON_SOUND_ON:
            showNode(soundOffItem, false);
            showNode(soundOnItem, true);
            music->playMusic(MUSIC_MAINMENU, true);
            music->musicOn = true;
            music->soundOn = true;
            save::set(KEY_MUSIC_OFF, 0);
            save::set(KEY_SOUND_OFF, 0);
            break;
        case BUTTON_ABOUT:
            aboutLayer();
            break;
        case BUTTON_HELP:
            helpLayer();
            break;
        case BUTTON_RANK:
            rankLayer();
            break;
        case BUTTON_MISSION:
            missionLayer();
            break;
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
    popupOpen = false;
    const int closed = removeFirstPopup();
    if (closed == TAG_HELP_LAYER && firstHelpShown && save::get(KEY_HELP_SHOWN) == 0) {
        save::set(KEY_HELP_SHOWN, 1);
        isGamePause = false;
        eng::Director::instance().resume();
    }
    if (shopMenuShown) {
        shopMenuShown = false;
        if (eng::Node* menu = getChildByTag(TAG_SHOP_MENU))
            menu->runAction(eng::MoveBy::create(0.1f, eng::Vec2(0.f, 130.f)));
        if (eng::Node* menu = getChildByTag(TAG_ITEMSTORE_MENU))
            menu->runAction(eng::Sequence::create(
                {eng::MoveBy::create(0.1f, eng::Vec2(0.f, -200.f)),
                 eng::CallFunc::create(this, &GameLayer::setShopMenuEnable)}));
    }
    createPropBox();
}

void GameLayer::firstStartThisGame() {
    firstHelpShown = true;
    eng::Director::instance().pause();
    isGamePause = true;
    helpLayer();
}

void GameLayer::moveSpritesWhenGameStart() {
    using Remove = void (GameLayer::*)();
    auto leave = [this](int tag, eng::FiniteTimeAction* move, Remove remove) {
        eng::Node* node = getChildByTag(tag);
        if (!node) return;
        node->runAction(eng::Sequence::create({move, eng::CallFunc::create(this, remove)}));
    };
    const eng::Vec2 up(0.f, 300.f);
    leave(TAG_BIGSTAR_ICON, eng::MoveBy::create(0.3f, up), &GameLayer::removeBigStar);
    leave(TAG_TIANSHI_ICON, eng::MoveBy::create(0.3f, up), &GameLayer::removeTianshi);
    leave(TAG_ROCKET1_ICON, eng::MoveBy::create(0.3f, up), &GameLayer::removeRocket1);
    leave(TAG_ROCKET2_ICON, eng::MoveBy::create(0.3f, up), &GameLayer::removeRocket2);
    leave(TAG_ITEMSTORE_MENU, eng::MoveBy::create(0.3f, up), &GameLayer::removeShopMenu);
    leave(TAG_PLAY,
          eng::Spawn::create({eng::RotateBy::create(0.3f, 1200.f), eng::ScaleTo::create(0.3f, 0.1f),
                              eng::MoveBy::create(0.3f, eng::Vec2(450.f, 450.f))}),
          &GameLayer::removePlayBox);
    leave(TAG_TITLE, eng::MoveBy::create(0.3f, eng::Vec2(0.f, 900.f)), &GameLayer::removeTitle);
    leave(TAG_BOX1, eng::MoveBy::create(0.3f, eng::Vec2(-500.f, 0.f)), &GameLayer::removeBox1);
    leave(TAG_BOX2, eng::MoveBy::create(0.3f, eng::Vec2(-500.f, 0.f)), &GameLayer::removeBox2);
}

void GameLayer::removeBigStar() {
    removeChildByTag(TAG_BIGSTAR_ICON);
}

void GameLayer::removeTianshi() {
    removeChildByTag(TAG_TIANSHI_ICON);
}

void GameLayer::removeRocket1() {
    removeChildByTag(TAG_ROCKET1_ICON);
}

void GameLayer::removeRocket2() {
    removeChildByTag(TAG_ROCKET2_ICON);
}

void GameLayer::removeShopMenu() {
    removeChildByTag(TAG_ITEMSTORE_MENU);
}

void GameLayer::removePlayBox() {
    removeChildByTag(TAG_PLAY);
    playSprite = nullptr;
}

void GameLayer::removeTitle() {
    removeChildByTag(TAG_TITLE);
    titleSprite = nullptr;
}

void GameLayer::removeBox1() {
    removeChildByTag(TAG_BOX1);
    box1Sprite = nullptr;
}

void GameLayer::removeBox2() {
    removeChildByTag(TAG_BOX2);
    box2Sprite = nullptr;
    soundOnItem = nullptr;
    soundOffItem = nullptr;
}
