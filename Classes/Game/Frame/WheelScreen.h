#pragma once

#include "eng/Ref.h"

class GameLayer;

namespace eng {
class Node;
class Touch;
}  // namespace eng

// The lucky wheel after a run that collected tickets: spins paid with tickets, prizes, buying
// tickets with coins and the end button that leads to the result screen.
class WheelScreen {
public:
    explicit WheelScreen(GameLayer& layer) : layer_(layer) {}

    void open();
    bool isOpen() const { return open_; }
    bool isSpinning() const { return spinning_; }
    // Takes a touch on the disc as a spin; a touch anywhere else (or during a spin) is not taken.
    bool touch(const eng::Touch* touch);

    void showTicket();
    void buyTicket(eng::Ref* sender);
    void begin();  // one spin, when a ticket is left
    void pay();    // the prize of the sector the disc stopped at
    void renew();  // the disc turns back to rest
    void setFree();
    void end();  // to the result screen, once
    int ticketsAvailable() const;

    eng::Node* disc() const { return disc_.get(); }
    int sector() const { return sector_; }
    void setSector(int sector) { sector_ = sector; }  // a spin draws it
    bool resultPending() const { return resultPending_; }

private:
    GameLayer& layer_;
    eng::RefPtr<eng::Node> disc_;
    eng::RefPtr<eng::Node> notice_;  // the ticket notice, hidden under a prize's message
    bool open_ = false;
    bool spinning_ = false;
    bool resultPending_ = true;
    int spentTickets_ = 0;
    int sector_ = 0;
};
