// The item shop popup and the slide of the shop and costume buttons.
#include "Frame/GameLayer.h"
#include "Frame/PopupHost.h"
#include "Frame/ScreenParts.h"
#include "Frame/TitleScreen.h"
#include "Shop/EconomyHelpers.h"
#include "Shop/TableViewMenuLayer.h"
#include "eng/InstantActions.h"
#include "eng/IntervalActions.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/Sprite.h"

using namespace economy;

// Builds the shop from the back forward: the background first, then the coin header, close button
// and item list that depend on it.
void GameLayer::shopLayer() {
    popups_->beginOpen();
    const eng::Vec2 centre = lowPopupCentre();
    eng::Node* background =
        addPopupBackground("ui_shop/ui_shop_bg.png", centre.x, centre.y, 25, TAG_SHOP_LAYER);
    addCoinHeader(background);
    screen::addPopupCloseButton(this, background);
    // If the list cannot be created, the popup still has its close button, so the player can get
    // out of it.
    if (TableViewMenuLayer* list = TableViewMenuLayer::create()) {
        list->setPosition(background->getPosition() + eng::Vec2(-400, -230));
        background->addChild(list, 1);
    }
}

void GameLayer::showThreeShopLayer() {
    popups_->markOpen();
    // Buttons that are already in place are not slid in a second time.
    if (!title_->shopMenuShown()) title_->slideShopMenuIn();
}

void GameLayer::shopButtonRun() {
    title_->shopMenuArrived();
}

void GameLayer::setShopMenuEnable() {
    title_->enableItemStore();
}
