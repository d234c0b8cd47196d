// The item shop popup: its coin header and the list of what it sells.
#include "Frame/GameLayer.h"
#include "Frame/PopupHost.h"
#include "Frame/Popups.h"
#include "Frame/ScreenParts.h"
#include "Shop/EconomyHelpers.h"
#include "Shop/TableViewMenuLayer.h"
#include "eng/Sprite.h"

using namespace economy;

// The background is made first because the other parts need it as their parent or for its
// position. If the list cannot be created, the popup still opens with its coin header and a
// working close button.
void ShopPopup::open() {
    layer_.popups().beginOpen();
    const eng::Vec2 centre = lowPopupCentre();
    eng::Node* background = screen::addBackground(&layer_, "ui_shop/ui_shop_bg.png", centre.x,
                                                  centre.y, 25, TAG_SHOP_LAYER);
    addCoinHeader(background);
    screen::addPopupCloseButton(&layer_, background);
    if (TableViewMenuLayer* list = TableViewMenuLayer::create()) {
        list->setPosition(background->getPosition() + eng::Vec2(-400, -230));
        background->addChild(list, 1);
    }
}
