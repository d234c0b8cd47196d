// The lucky wheel: spins paid with the run's tickets, prizes, buying tickets, the end button.
#include <cstdio>
#include <cstdlib>

#include "Frame/DigitSprites.h"
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/ScreenParts.h"
#include "Frame/TextColors.h"
#include "Frame/WheelScreen.h"
#include "Map/MapUI.h"
#include "Model/RunCounters.h"
#include "Progress/GameSave.h"
#include "Progress/ResultLayer.h"
#include "Progress/RoleData.h"
#include "Shop/EconomyHelpers.h"
#include "eng/Director.h"
#include "eng/EaseActions.h"
#include "eng/InstantActions.h"
#include "eng/IntervalActions.h"
#include "eng/Label.h"
#include "eng/Language.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"

using namespace economy;

namespace {
// Each sector takes 360 / 18 = 20 degrees, the step that begin() and renew() turn by.
constexpr int kSectorCount = 18;
constexpr int kTicketPrice = 500;
constexpr int kMaxTicketsForSale = 9;  // buying stops at 10 available
constexpr eng::Vec2 kWheelCentre{480, 320};

enum class PrizeKind { Coins, StartItem, ExtraSpin };

// One entry of the prize table. The kind tells pay() how to read value: 50 is an amount of coins
// for Coins, while for StartItem the number is the save key whose count goes up by one.
struct WheelPrize {
    PrizeKind kind;
    int value;  // coins, or the start item's count key
    const char* picture;
    const char* message;
};

// Seven of the 18 sectors point here, so with an even draw 50 coins come up in about 39% of the
// spins; 100 coins hold three sectors, 200 coins and the low rocket two each, the other prizes
// one.
constexpr WheelPrize kCoins50{PrizeKind::Coins, 50, "ui_round/item_1.png",
                              "恭喜您获得了50金币奖励！"};
constexpr WheelPrize kCoins100{PrizeKind::Coins, 100, "ui_round/item_19.png",
                               "恭喜您获得了100金币奖励！"};
constexpr WheelPrize kCoins200{PrizeKind::Coins, 200, "ui_round/item_4.png",
                               "恭喜您获得了200金币奖励！"};
constexpr WheelPrize kLowRocket{PrizeKind::StartItem, KEY_ITEM_ROCKET1, "ui_round/item_2.png",
                                "恭喜您获得了1个初级火箭鞋！"};
constexpr WheelPrize kHighRocket{PrizeKind::StartItem, KEY_ITEM_ROCKET2, "ui_round/item_17.png",
                                 "恭喜您获得了1个高级火箭鞋！"};
constexpr WheelPrize kAngel{PrizeKind::StartItem, KEY_ITEM_TIANSHI, "ui_round/item_7.png",
                            "恭喜您获得了1次重生的机会！"};
constexpr WheelPrize kBigStar{PrizeKind::StartItem, KEY_ITEM_BIGSTAR, "ui_round/item_0.png",
                              "恭喜您获得了1个大星星！"};
constexpr WheelPrize kExtraSpin{PrizeKind::ExtraSpin, 1, "ui_round/item_18.png",
                                "您获得了1次重新抽奖的机会！"};

// Sector s sits 20·s degrees counter-clockwise of the pointer at rest.
constexpr const WheelPrize* kSectors[kSectorCount] = {
    &kCoins50, &kLowRocket, &kCoins100,  &kCoins50,   &kCoins200, &kCoins100,
    &kCoins50, &kAngel,     &kCoins50,   &kLowRocket, &kCoins50,  &kBigStar,
    &kCoins50, &kCoins200,  &kExtraSpin, &kCoins100,  &kCoins50,  &kHighRocket,
};

// Adds the digits of the saved coins without clearing older ones, so a caller that redraws must
// first remove the nodes tagged kBankDigitTag.
void drawBank(eng::Node* background) {
    addDigitSprites(background, "ui_main/ui_common_num_%d.png", save::get(KEY_COIN),
                    kWheelCentre + eng::Vec2(138, 80), 18.f, 1.f, 1, kBankDigitTag);
}

void addPicture(eng::Node* parent, const char* file, eng::Vec2 position) {
    if (eng::Sprite* sprite = eng::Sprite::create(file)) {
        sprite->setPosition(position);
        parent->addChild(sprite);
    }
}

// The red "+1" that rises over the ticket count.
void showPlusOne(eng::Node* layer) {
    eng::Label* plus = eng::Label::create("+1", "Impack", 40);
    plus->setColor(eng::colors::kRed);
    plus->setPosition(295, 320);
    layer->addChild(plus, 101);
    plus->runAction(
        eng::Sequence::create({eng::MoveBy::create(0.6f, {0, 170}), eng::Hide::create()}));
}

// The sector in range; only a hand-set value can be outside it.
int sectorIndex(int sector) {
    if (sector >= 0 && sector < kSectorCount) return sector;
    eng::log("wheel sector %d is not on the wheel", sector);
    // The remainder of a negative number is negative or zero in C++, hence the added count: -1
    // becomes 17, and 20 becomes 2.
    return ((sector % kSectorCount) + kSectorCount) % kSectorCount;
}
}  // namespace

// Spins never lower the run's ticket counter; spentTickets_ goes down by one for each instead.
// Three tickets collected and two spins give 3 + (-2) = 1.
int WheelScreen::ticketsAvailable() const {
    return runCounters()[Counter::Ticket] + spentTickets_;
}

void WheelScreen::open() {
    open_ = true;
    // The end button must work even without the picture: a stand-in node holds the menu.
    eng::Node* background =
        screen::addBackground(&layer_, "ui_round/ui_round_bg.png", kWheelCentre.x, kWheelCentre.y,
                              25, eng::Node::kInvalidTag);
    eng::MenuItemImage* buy =
        eng::MenuItemImage::create("ui_round/ui_round_button.png", "ui_round/ui_round_button.png",
                                   [this](eng::Ref* sender) { buyTicket(sender); });
    if (buy) buy->setPosition(660, 290);
    eng::MenuItemImage* end =
        eng::MenuItemImage::create("ui_round/ui_round_end.png", "ui_round/ui_round_end.png",
                                   [this](eng::Ref*) { this->end(); });
    if (end) end->setPosition(660, 140);
    eng::Menu* menu = eng::Menu::create({buy, end});
    menu->setPosition(0, 0);
    background->addChild(menu, 25);
    disc_ = eng::Sprite::create("ui_round/ui_round_wheel.png");
    // Without the disc's picture disc_ stays empty: begin() then refuses to spin, while the end
    // button still works.
    if (disc_) {
        disc_->setFocusTarget(true);  // touching it spins: keyboard and gamepad press it too
        disc_->setPosition(290, 300);
        layer_.addChild(disc_.get(), 25);
    }
    if (eng::Sprite* pointer = eng::Sprite::create("ui_round/ui_round_arrow.png")) {
        pointer->setPosition(295, 320);
        layer_.addChild(pointer, 25);
    }
    showTicket();
    // Two lines in the box between the buy and end buttons.
    eng::Label* notice = eng::Label::create(eng::tr("奖券不能保存，每次最多购买10张"), "Impack", 24,
                                            eng::Size(300, 64));
    notice->setColor({97, 179, 194});
    notice->setPosition(650, 210);
    background->addChild(notice);
    notice_ = notice;
    addPicture(background, "ui_shop/cn.png", kWheelCentre + eng::Vec2(90, 85));
    addPicture(background, "ui_shop/X.png", kWheelCentre + eng::Vec2(110, 75));
    drawBank(background);
}

void WheelScreen::showTicket() {
    layer_.removeChildByTag(TAG_TICKET_LABEL);
    char text[16];
    std::snprintf(text, sizeof text, "%d", ticketsAvailable());
    eng::Label* label = eng::Label::create(text, "Thonburi", 40, eng::Size(240, 100));
    label->setColor(kPanelInk);  // on the pointer's cream hub
    label->setPosition(295, 275);
    layer_.addChild(label, 100, TAG_TICKET_LABEL);
}

// Trades 500 saved coins for one ticket in the run's counter, then redraws both numbers. At 9
// available a purchase still goes through and makes 10; at 10 it is refused. Exactly 500 coins are
// enough and leave 0.
void WheelScreen::buyTicket(eng::Ref* sender) {
    if (ticketsAvailable() > kMaxTicketsForSale) {
        eng::log("max ticket is 10, can not bug more");
        return;
    }
    const int coins = save::get(KEY_COIN);
    if (coins < kTicketPrice) return;
    runCounters()[Counter::Ticket] += 1;
    showTicket();
    // Must come before drawBank(), which reads the balance from the save and not from this local.
    save::set(KEY_COIN, coins - kTicketPrice);
    // sender → its menu → the wheel's background
    auto* item = dynamic_cast<eng::Node*>(sender);
    eng::Node* menu = item ? item->getParent() : nullptr;
    if (eng::Node* background = menu ? menu->getParent() : nullptr) {
        removeChildrenByTag(background, kBankDigitTag);
        drawBank(background);
    }
    showPlusOne(&layer_);
}

// Draws the sector first and then turns the disc to it, so the animation follows the result. The
// rest runs on timers: pay() after 2.5 s, renew() 1.5 s later, setFree() 0.5 s after that, about
// 4.5 s in all. The check for a spin in progress lies in touch(), not here, so any other caller
// needs its own.
void WheelScreen::begin() {
    eng::Node* wheel = disc_.get();
    if (ticketsAvailable() <= 0 || !wheel) return;
    spentTickets_ -= 1;
    showTicket();
    // Until setFree() clears it, touch() takes no new spin and end() does not leave the screen, so
    // a prize is not lost halfway.
    spinning_ = true;
    wheel->unscheduleAllSelectors();
    sector_ = static_cast<int>(lrand48() % kSectorCount);
    eng::log("获得道具编号  %d", sector_);
    // A short swing back of 60 degrees, then 1140 + 20 * s forward: the net turn is three whole
    // turns plus the sector's angle. Sector 5 gives 1240 - 60 = 1180, which is 1080 + 100.
    wheel->runAction(eng::Sequence::create(
        {eng::RotateBy::create(0.5f, -60.f),
         eng::EaseSineOut::create(eng::RotateBy::create(1.8f, 1140.f + 20.f * sector_))}));
    // Runs beside the turn, which takes 0.5 + 1.8 = 2.3 s, so the disc has stood still for 0.2 s
    // when the prize is paid.
    wheel->runAction(eng::Sequence::create(
        {eng::DelayTime::create(2.5f), eng::CallFunc::create([this] { pay(); })}));
    runCounters()[Counter::WheelSpin] += 1;
}

// Books the prize before its panels are drawn, so a missing picture costs only the display. Both
// panels carry TAG_WHEEL_PRIZE, by which renew() clears them after 1.5 s.
void WheelScreen::pay() {
    const WheelPrize& prize = *kSectors[sectorIndex(sector_)];
    GameInfo* info = GameInfo::instance();
    switch (prize.kind) {
        case PrizeKind::Coins:
            // Won coins go to the run's counter, not to the saved balance that buyTicket() spends,
            // so the bank digits stay as they are.
            runCounters()[Counter::Coin] += prize.value;
            layer_.show_coin();
            if (MapUI* overlay = info->getMapUILayer()) overlay->coinBoost();
            break;
        case PrizeKind::StartItem: {
            const Key count = static_cast<Key>(prize.value);
            save::set(count, addClamped(save::get(count), 1));
            break;
        }
        case PrizeKind::ExtraSpin:
            // Gives back the ticket that begin() charged: 3 available fall to 2 with the spin and
            // return to 3 here.
            runCounters()[Counter::Ticket] += 1;
            showTicket();
            showPlusOne(&layer_);
            break;
    }
    if (eng::Sprite* panel = eng::Sprite::create("ui_round/ui_round_blue.png")) {
        panel->setPosition(kWheelCentre);
        layer_.addChild(panel, 25, TAG_WHEEL_PRIZE);
        if (eng::Sprite* picture = eng::Sprite::create(prize.picture)) {
            const eng::Size size = panel->getContentSize();
            picture->setPosition(size.width / 2, size.height / 2);
            panel->addChild(picture);
        }
    }
    if (eng::Sprite* panel = eng::Sprite::create("ui_round/ui_round_result_des.png")) {
        panel->setPosition(480, 160);
        layer_.addChild(panel, 25, TAG_WHEEL_PRIZE);
        eng::Label* message =
            eng::Label::create(eng::tr(prize.message), "Impack", 30, eng::Size(300, 100));
        message->setColor(kPanelInk);
        const eng::Size size = panel->getContentSize();
        message->setPosition(size.width / 2, size.height / 2);  // both lines inside the rim
        panel->addChild(message);
        // The message's panel covers half the ticket notice: the notice waits for the disc.
        if (notice_) notice_->setVisible(false);
    }
    layer_.runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.5f), eng::CallFunc::create([this] { renew(); })}));
}

// Turns the disc back by the sector's angle alone, as the three whole turns cancel out: -100
// degrees for sector 5. The next spin counts its angle from rest, so without this it would stop at
// the wrong sector. With no disc there is nothing to wait for and the lock opens at once.
void WheelScreen::renew() {
    removeChildrenByTag(&layer_, TAG_WHEEL_PRIZE);
    if (notice_) notice_->setVisible(true);
    eng::Node* wheel = disc_.get();
    if (!wheel) {
        setFree();
        return;
    }
    wheel->runAction(eng::RotateBy::create(0.5f, -20.f * sectorIndex(sector_)));
    wheel->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { setFree(); })}));
}

void WheelScreen::setFree() {
    spinning_ = false;
}

// resultPending_ is cleared only once the result scene exists, so the button can be pressed again
// after a failed creation but not after the scene has been replaced.
void WheelScreen::end() {
    if (spinning_ || !resultPending_) return;
    eng::Director& director = eng::Director::instance();
    director.resume();
    open_ = false;
    eng::Scene* result = ResultLayer::scene();
    if (!result) return;
    resultPending_ = false;
    director.replaceScene(result);
}

// A touch on the resting disc counts as taken even when begin() declines for want of tickets.
bool WheelScreen::touch(const eng::Touch* touch) {
    if (spinning_ || !screen::contains(disc_.get(), touch)) return false;
    begin();
    return true;
}
