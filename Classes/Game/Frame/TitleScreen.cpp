/*
 * Builds the title screen on the game layer, answers touches on its hit-tested pictures and clears
 * its pieces away when a run begins. Pieces are found again by tag, so steps that meet a missing
 * one skip it or take another path; the pause button has no tag and is kept by pointer instead.
 * Start-item icons mirror the state held by startItems and are rebuilt from it by createPropBox.
 * The item-store menu and the shop menu trade places through paired slides, with shopMenuShown_
 * telling whether there is a slide to undo.
 */
#include "Frame/TitleScreen.h"

#include <initializer_list>

#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/Popups.h"
#include "Frame/ScreenParts.h"
#include "Progress/GameMission.h"
#include "Progress/GameSave.h"
#include "Progress/StartItems.h"
#include "Resource/MusicManager.h"
#include "eng/InstantActions.h"
#include "eng/IntervalActions.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/Sprite.h"

namespace {

void showNode(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Hides or shows the armed mark inside a start-item icon.
void showMark(eng::Node* icon, bool visible) {
    // The mark is a child of its icon, so all icons can use the same mark tag without being
    // confused.
    if (icon) showNode(icon->getChildByTag(TAG_ITEM_MARK), visible);
}

// A one-button menu or a two-button menu on the layer at (0, 0).
void addMenu(eng::Node* layer, std::initializer_list<eng::MenuItem*> items, int tag) {
    if (eng::Menu* menu = eng::Menu::create(items)) {
        menu->setPosition(0.f, 0.f);
        layer->addChild(menu, 1, tag);
    }
}

eng::MenuItemImage* menuButton(const char* picture, eng::ActionCallback handler, float x, float y) {
    auto* item = eng::MenuItemImage::create(
        picture, picture, [handler = std::move(handler)](eng::Ref*) { handler(); });
    if (item) item->setPosition(x, y);
    return item;
}

}  // namespace

void TitleScreen::build() {
    MusicManager* music = MusicManager::instance();
    music->preloadMenuMusic();
    if (music->musicOn) music->playMusic(MUSIC_MAINMENU, true);

    layer_.judgeAvatarIsBuyed();
    GameMission::instance()->selectThreeMission();
    layer_.setKeypadEnabled(true);

    createPropBox();
    layer_.addNumpngIntoGame();

    screen::addPicture(&layer_, "ui_main/ui_main_title.png", 480.f, 400.f, 20, TAG_TITLE);
    // The pictures the layer hit-tests itself are focus targets: keyboard and gamepad reach them.
    if (eng::Sprite* play =
            screen::addPicture(&layer_, "ui_main/ui_main_play.png", 480.f, 200.f, 20, TAG_PLAY))
        play->setFocusTarget(true);
    // With the invalid tag this button cannot be looked up on the layer, so pauseButton_ is the
    // way to reach it. It starts hidden.
    pauseButton_ = screen::addPicture(&layer_, "ui_pause/ui_pause_button.png", 80.f, 590.f, 20,
                                      eng::Node::kInvalidTag);
    if (pauseButton_) pauseButton_->setFocusTarget(true);
    showNode(pauseButton_.get(), false);
    addMenus();
}

void TitleScreen::addMenus() {
    GameLayer* layer = &layer_;
    addMenu(&layer_,
            {menuButton(
                "ui_main/ui_main_itemstore.png", [layer] { layer->showThreeShopLayer(); }, 890.f,
                580.f)},
            TAG_ITEMSTORE_MENU);
    // This menu waits above the item-store button: slideShopMenuIn lowers its buttons from y 720
    // to 590, while the item-store button rises from 580 to 780.
    addMenu(
        &layer_,
        {menuButton(
             "ui_main/ui_main_shop.png", [layer] { ShopPopup(*layer).open(); }, 890.f, 720.f),
         menuButton(
             "ui_main/ui_main_avatar.png", [layer] { CostumePopup(*layer).open(); }, 690.f, 720.f)},
        TAG_SHOP_MENU);
}

eng::Node* TitleScreen::titlePicture() const {
    return layer_.getChildByTag(TAG_TITLE);
}

eng::Node* TitleScreen::playButton() const {
    return layer_.getChildByTag(TAG_PLAY);
}

void TitleScreen::touch(const eng::Touch* touch) {
    // The first match wins, so a start item lying under the play button or the tab is not toggled
    // by the same touch. The menu buttons are absent here because they run their own callbacks.
    if (screen::contains(playButton(), touch)) {
        layer_.game_start();
    } else if (screen::contains(layer_.getChildByTag(TAG_BOX1), touch)) {
        layer_.box_runaction();
    } else {
        for (const StartItem& item : startItems::all())
            if (startItems::count(item) > 0 &&
                screen::contains(layer_.getChildByTag(item.iconTag), touch))
                toggleStartItem(item.iconTag);
    }
}

void TitleScreen::createPropBox() {
    // Removing the old icons first lets this be called again after counts change without doubling
    // them.
    deletePropBox();
    // This comes before the loop reads the armed flags, so the marks show the state it leaves
    // behind.
    startItems::keepOneRocketArmed();
    int slot = 0;
    for (const StartItem& item : startItems::all()) {
        // A negative count is written back as 0, and the item is then skipped like one that has
        // run out.
        if (startItems::count(item) < 0) save::set(item.countKey, 0);
        if (startItems::count(item) <= 0) continue;
        // Only items in stock take a slot, so the icons close up: the first stands at x 200, the
        // second at 300. The slot is used even if the picture then fails to load, which leaves a
        // gap.
        ++slot;
        eng::Sprite* icon =
            screen::addPicture(&layer_, item.picture, 100.f + 100.f * static_cast<float>(slot),
                               580.f, 20, item.iconTag);
        if (!icon) continue;
        icon->setFocusTarget(true);
        if (eng::Sprite* mark =
                screen::addPicture(icon, "ui_main/prop_equiped.png", 45.f, 40.f, 1, TAG_ITEM_MARK))
            mark->setScale(0.8f);
        // The mark is created for unarmed items too and merely hidden, so toggling later only
        // changes its visibility.
        if (!startItems::isArmed(item)) showMark(icon, false);
    }
}

void TitleScreen::deletePropBox() {
    // The loop runs over the item list rather than the layer's children, so removing icons does
    // not disturb it.
    for (const StartItem& item : startItems::all())
        if (eng::Node* icon = layer_.getChildByTag(item.iconTag)) layer_.removeChild(icon, true);
}

void TitleScreen::toggleStartItem(int tag) {
    const StartItem* item = startItems::byIconTag(tag);
    eng::Node* icon = item ? layer_.getChildByTag(tag) : nullptr;
    // An unknown tag or an absent icon ends here, before any armed state changes.
    if (!icon) return;
    if (startItems::isArmed(*item)) {
        showMark(icon, false);
        startItems::disarm(*item);
        return;
    }
    showMark(icon, true);
    // Arming one item can disarm another; arm returns that one so its mark goes out too, or null
    // when there is none.
    if (const StartItem* disarmed = startItems::arm(*item))
        showMark(layer_.getChildByTag(disarmed->iconTag), false);
}

void TitleScreen::leave() {
    // The flying buttons take no touch on their way out: a pause in these 0.3 s freezes them
    // under the pause screen.
    for (eng::Node* part : {layer_.getChildByTag(TAG_ITEMSTORE_MENU),
                            layer_.getChildByTag(TAG_SHOP_MENU), layer_.getChildByTag(TAG_BOX2)})
        if (part) disableMenus(part);
    // Each piece flies off and is then removed by its tag.
    auto fly = [this](int tag, eng::FiniteTimeAction* move) {
        eng::Node* node = layer_.getChildByTag(tag);
        if (!node) return;
        // The removal looks the tag up again when the move ends, so it takes whatever node carries
        // the tag then. The callback uses this object, which must outlive the move.
        node->runAction(
            eng::Sequence::create({move, eng::CallFunc::create([this, tag] { removePart(tag); })}));
    };
    const eng::Vec2 up(0.f, 300.f);
    fly(TAG_BIGSTAR_ICON, eng::MoveBy::create(0.3f, up));
    fly(TAG_TIANSHI_ICON, eng::MoveBy::create(0.3f, up));
    fly(TAG_ROCKET1_ICON, eng::MoveBy::create(0.3f, up));
    fly(TAG_ROCKET2_ICON, eng::MoveBy::create(0.3f, up));
    fly(TAG_ITEMSTORE_MENU, eng::MoveBy::create(0.3f, up));
    // The spin, the shrinking and the move run side by side for the same 0.3 s, so the button is
    // removed after all three.
    fly(TAG_PLAY,
        eng::Spawn::create({eng::RotateBy::create(0.3f, 1200.f), eng::ScaleTo::create(0.3f, 0.1f),
                            eng::MoveBy::create(0.3f, eng::Vec2(450.f, 450.f))}));
    fly(TAG_TITLE, eng::MoveBy::create(0.3f, eng::Vec2(0.f, 900.f)));
    // The distance covers an open bar too: an open tab goes from x 390 to -110, a closed one from
    // 60 to -440.
    fly(TAG_BOX1, eng::MoveBy::create(0.3f, eng::Vec2(-500.f, 0.f)));
    fly(TAG_BOX2, eng::MoveBy::create(0.3f, eng::Vec2(-500.f, 0.f)));
}

void TitleScreen::disableMenus(eng::Node* part) {
    if (auto* menu = dynamic_cast<eng::Menu*>(part)) menu->setEnabled(false);
    // Looking one level down is enough for the settings bar, whose menu is a direct child of its
    // picture.
    for (eng::Node* child : part->getChildren())
        if (auto* menu = dynamic_cast<eng::Menu*>(child)) menu->setEnabled(false);
}

void TitleScreen::removePart(int tag) {
    layer_.removeChildByTag(tag);
}

void TitleScreen::slideShopMenuIn() {
    if (auto* store = dynamic_cast<eng::Menu*>(layer_.getChildByTag(TAG_ITEMSTORE_MENU))) {
        // Disabled before it moves, so a second press cannot start another slide.
        store->setEnabled(false);
        store->runAction(eng::MoveBy::create(0.1f, {0, 200}));
    }
    eng::Node* shopMenu = layer_.getChildByTag(TAG_SHOP_MENU);
    if (!shopMenu) {
        eng::log("shop: no shop and costume menu to slide");
        ShopPopup(layer_).open();
        // Marking the menu as arrived even though there is none lets slideShopMenuBack bring the
        // item-store button back later.
        shopMenuArrived();
        return;
    }
    // The steps run in order: slide, short wait, open the shop, then set the flag. Until that last
    // step slideShopMenuBack does nothing, so it cannot reverse a slide that is still under way.
    shopMenu->runAction(
        eng::Sequence::create({eng::MoveBy::create(0.1f, {0, -130}), eng::DelayTime::create(0.1f),
                               eng::CallFunc::create([this] { ShopPopup(layer_).open(); }),
                               eng::CallFunc::create([this] { shopMenuArrived(); })}));
}

void TitleScreen::slideShopMenuBack() {
    if (!shopMenuShown_) return;
    // Cleared before the moves start, so a repeated call returns at once instead of shifting the
    // menus a second time.
    shopMenuShown_ = false;
    if (eng::Node* menu = layer_.getChildByTag(TAG_SHOP_MENU))
        menu->runAction(eng::MoveBy::create(0.1f, eng::Vec2(0.f, 130.f)));
    // The moves mirror those of slideShopMenuIn, and the button takes presses again only once it
    // is back in place.
    if (eng::Node* menu = layer_.getChildByTag(TAG_ITEMSTORE_MENU))
        menu->runAction(
            eng::Sequence::create({eng::MoveBy::create(0.1f, eng::Vec2(0.f, -200.f)),
                                   eng::CallFunc::create([this] { enableItemStore(); })}));
}

void TitleScreen::enableItemStore() {
    // A run may begin during the 0.1 s return slide; enabling the menu then would undo the
    // disabling done by leave.
    if (GameInfo::instance()->getIsGameStart()) return;  // it is on its way out
    if (auto* store = dynamic_cast<eng::Menu*>(layer_.getChildByTag(TAG_ITEMSTORE_MENU))) {
        store->setEnabled(true);
        store->setVisible(true);
    }
}
