#pragma once

class GameLayer;

namespace eng {
class Node;
}

// The popups of the title screen. Each builds its nodes under one background on the game
// layer (PopupHost closes it); what a popup shows lives in its nodes, so a popup object is
// made where it is needed and holds only the layer.

class HelpPopup {
public:
    explicit HelpPopup(GameLayer& layer) : layer_(layer) {}
    void open();  // the help pages, paged by swipes

private:
    GameLayer& layer_;
};

class AboutPopup {
public:
    explicit AboutPopup(GameLayer& layer) : layer_(layer) {}
    void open();  // the maker's three texts

private:
    GameLayer& layer_;
};

class StatsPopup {
public:
    explicit StatsPopup(GameLayer& layer) : layer_(layer) {}
    void open();  // the rabbit in its costume, its level and the records
    static void formatTime(char* buffer, int seconds);  // "hh:mm:ss", at least 15 bytes

private:
    void addRunners(eng::Node* backdrop);
    void addFigures(eng::Node* backdrop);
    GameLayer& layer_;
};

class MissionsPopup {
public:
    explicit MissionsPopup(GameLayer& layer) : layer_(layer) {}
    void open();  // the three missions and the level

private:
    GameLayer& layer_;
};

class ShopPopup {
public:
    explicit ShopPopup(GameLayer& layer) : layer_(layer) {}
    void open();  // the coin header and the list of start items, upgrades and missions

private:
    GameLayer& layer_;
};

class CostumePopup {
public:
    explicit CostumePopup(GameLayer& layer) : layer_(layer) {}
    void open();
    // Handles a press of the popup's equip, unequip or buy button; false for any other.
    bool press(eng::Node* button);
    void buy();
    void unequip();  // takes the costume pictures off the rabbit
    void updateCoins();
    static void loadBought();  // which costumes are owned, from the save

private:
    void equip();
    GameLayer& layer_;
};
