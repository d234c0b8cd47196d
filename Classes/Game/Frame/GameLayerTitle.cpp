// The game layer's title-screen operations, forwarded to the title screen, its settings bar
// and the popups.
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/PopupHost.h"
#include "Frame/Popups.h"
#include "Frame/SettingsBar.h"
#include "Frame/TitleScreen.h"

// Clears the pause and meter flags, then builds the title before the settings bar.
void GameLayer::buildTitleScreen() {
    isGamePause = false;
    showMeter = false;
    title_->build();
    settings_->build();
    // The start flag may already be set when the title is built; the run then begins at once, but
    // only after the title and settings nodes exist.
    if (GameInfo::instance()->getIsGameStart()) game_start();
    setTouchEnabled(true);
}

void GameLayer::createPropBox() {
    title_->createPropBox();
}

void GameLayer::deletePropBox() {
    title_->deletePropBox();
}

void GameLayer::box_runaction() {
    settings_->slide();
}

void GameLayer::button_prass(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    // Dispatch goes by the node's tag, so a null sender or one that is no node is dropped here.
    if (!button) return;
    // The settings bar is asked first, and only a tag it declines reaches the costume popup. That
    // popup object can be a temporary because it holds nothing but the layer.
    if (!settings_->press(button->getTag())) CostumePopup(*this).press(button);
}

void GameLayer::kickCloesButton() {
    popups_->closeByButton();
}

void GameLayer::firstStartThisGame() {
    // The host pauses the director and the game, then calls back into this layer's helpLayer to
    // build the popup.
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
    // The tag is the item-store button's, not TAG_SHOP_MENU, whatever the method's name suggests.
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
