// The item shop popup and the slide of the shop and costume buttons.
#include "Frame/GameLayer.h"
#include "Shop/EconomyHelpers.h"
#include "Shop/TableViewMenuLayer.h"
#include "eng/InstantActions.h"
#include "eng/IntervalActions.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/Sprite.h"

using namespace economy;

void GameLayer::shopLayer() {
    closeLayer();
    popupOpen = true;
    const eng::Vec2 centre = lowPopupCentre();
    eng::Node* background =
        addPopupBackground("ui_shop/ui_shop_bg.png", centre.x, centre.y, 25, TAG_SHOP_LAYER);
    addCoinHeader(background);
    addPopupCloseButton(this, background);
    if (TableViewMenuLayer* list = TableViewMenuLayer::create()) {
        list->setPosition(background->getPosition() + eng::Vec2(-400, -230));
        background->addChild(list, 1);
    }
}

void GameLayer::showThreeShopLayer() {
    popupOpen = true;
    if (shopMenuShown) return;
    if (auto* store = dynamic_cast<eng::Menu*>(getChildByTag(TAG_ITEMSTORE_MENU))) {
        store->setEnabled(false);
        store->runAction(eng::MoveBy::create(0.1f, {0, 200}));
    }
    eng::Node* shopMenu = getChildByTag(TAG_SHOP_MENU);
    if (!shopMenu) {
        eng::log("shop: no shop and costume menu to slide");
        shopLayer();
        shopButtonRun();
        return;
    }
    shopMenu->runAction(
        eng::Sequence::create({eng::MoveBy::create(0.1f, {0, -130}), eng::DelayTime::create(0.1f),
                               eng::CallFunc::create(this, &GameLayer::shopLayer),
                               eng::CallFunc::create(this, &GameLayer::shopButtonRun)}));
}

void GameLayer::shopButtonRun() {
    shopMenuShown = true;
}

void GameLayer::setShopMenuEnable() {
    if (auto* store = dynamic_cast<eng::Menu*>(getChildByTag(TAG_ITEMSTORE_MENU)))
        store->setEnabled(true);
}
