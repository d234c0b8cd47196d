#include "Frame/PopupHost.h"

#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/TitleScreen.h"
#include "Progress/GameSave.h"
#include "eng/Director.h"
#include "eng/Menu.h"

namespace {

// The popups in the order in which the closing operations look for them; the statistics and
// costume popups run actions of their own that must stop first.
struct PopupEntry {
    int tag;
    bool stopActions;
};
constexpr PopupEntry kPopupOrder[] = {
    {TAG_SHOP_LAYER, false},  {TAG_RANK_LAYER, true},  {TAG_MISSION_LAYER, false},
    {TAG_AVATAR_LAYER, true}, {TAG_HELP_LAYER, false}, {TAG_ABOUT_LAYER, false},
};

}  // namespace

void PopupHost::beginOpen() {
    close();
    markOpen();
}

void PopupHost::markOpen() {
    open_ = true;
    letCoveredButtonsTakeTouches(false);
}

void PopupHost::letCoveredButtonsTakeTouches(bool take) {
    // Once a run has begun the title's buttons are leaving and stay off (the first run's help
    // closes over the run).
    if (take && GameInfo::instance()->getIsGameStart()) return;
    if (eng::Node* bar = layer_.getChildByTag(TAG_BOX2))
        for (eng::Node* child : bar->getChildren())
            if (auto* menu = dynamic_cast<eng::Menu*>(child)) menu->setEnabled(take);
    // While the shop's buttons are in, the item-store button is away; it comes back enabled
    // when they slide out again.
    if (take && layer_.title().shopMenuShown()) return;
    // Hidden too: the popups' panels would cover half of it.
    if (auto* store = dynamic_cast<eng::Menu*>(layer_.getChildByTag(TAG_ITEMSTORE_MENU))) {
        store->setEnabled(take);
        store->setVisible(take);
    }
}

int PopupHost::close() {
    open_ = false;
    letCoveredButtonsTakeTouches(true);
    for (const PopupEntry& entry : kPopupOrder) {
        eng::Node* popup = layer_.getChildByTag(entry.tag);
        if (!popup) continue;
        if (entry.stopActions) popup->stopAllActions();
        layer_.removeChild(popup, true);
        return entry.tag;
    }
    return 0;
}

void PopupHost::closeByButton() {
    const int closed = close();
    if (closed == TAG_HELP_LAYER && firstHelpShown_ && save::get(KEY_HELP_SHOWN) == 0) {
        save::set(KEY_HELP_SHOWN, 1);
        layer_.setisGamePause(false);
        eng::Director::instance().resume();
    }
    layer_.title().slideShopMenuBack();
    // A purchase may have changed the start items; their icons belong to the title screen
    // only (the first run's help closes over a run).
    if (!GameInfo::instance()->getIsGameStart()) layer_.createPropBox();
}

void PopupHost::showFirstRunHelp() {
    firstHelpShown_ = true;
    eng::Director::instance().pause();
    layer_.setisGamePause(true);
    layer_.helpLayer();
}
