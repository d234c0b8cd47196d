// The game layer's popup operations, forwarded to the popups.
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/PopupHost.h"
#include "Frame/Popups.h"
#include "Frame/TitleScreen.h"

void GameLayer::helpLayer() {
    HelpPopup(*this).open();
}

void GameLayer::aboutLayer() {
    AboutPopup(*this).open();
}

void GameLayer::missionLayer() {
    MissionsPopup(*this).open();
}

void GameLayer::rankLayer() {
    StatsPopup(*this).open();
}

void GameLayer::formatTime(char* buffer, int seconds) {
    StatsPopup::formatTime(buffer, seconds);
}

void GameLayer::shopLayer() {
    ShopPopup(*this).open();
}

// The item-store button: the shop and costume buttons slide in, then the shop opens.
void GameLayer::showThreeShopLayer() {
    // The shop belongs to the title screen: a popup over a run would hold the run's touches.
    if (GameInfo::instance()->getIsGameStart()) return;
    popups_->markOpen();
    if (!title_->shopMenuShown()) title_->slideShopMenuIn();
}

void GameLayer::shopButtonRun() {
    title_->shopMenuArrived();
}

void GameLayer::setShopMenuEnable() {
    title_->enableItemStore();
}

void GameLayer::avatarLayer() {
    CostumePopup(*this).open();
}

void GameLayer::judgeAvatarIsBuyed() {
    CostumePopup::loadBought();
}

void GameLayer::buyAvatarLogic() {
    CostumePopup(*this).buy();
}

void GameLayer::unequipAvatar() {
    CostumePopup(*this).unequip();
}

void GameLayer::updateCionNumInAvatarLayer() {
    CostumePopup(*this).updateCoins();
}
