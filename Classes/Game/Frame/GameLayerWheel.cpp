// The game layer's wheel operations, forwarded to its wheel screen.
#include "Frame/GameLayer.h"
#include "Frame/WheelScreen.h"

void GameLayer::roundLayer() {
    // The layer keeps no wheel state in these methods, so wheelOpen, wheelSpinning and
    // resultPending ask the wheel screen afresh on each call.
    wheel_->open();
}

void GameLayer::show_ticket() {
    wheel_->showTicket();
}

void GameLayer::buyticket(eng::Ref* sender) {
    wheel_->buyTicket(sender);
}

void GameLayer::round_begin() {
    wheel_->begin();
}

void GameLayer::createPrice() {
    // The name changes on the way: createPrice here is pay on the wheel screen.
    wheel_->pay();
}

void GameLayer::renewRound() {
    wheel_->renew();
}

void GameLayer::setfree() {
    wheel_->setFree();
}

void GameLayer::round_end() {
    wheel_->end();
}

bool GameLayer::wheelOpen() const {
    return wheel_->isOpen();
}

bool GameLayer::wheelSpinning() const {
    return wheel_->isSpinning();
}

eng::Node* GameLayer::wheelDisc() const {
    return wheel_->disc();
}

bool GameLayer::resultPending() const {
    return wheel_->resultPending();
}
