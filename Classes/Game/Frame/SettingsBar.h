#pragma once

class GameLayer;

namespace eng {
class Node;
}

// The title screen's settings bar: a tab that slides the bar in from the left edge and back,
// and the bar's buttons (sound, about, help, statistics, missions).
class SettingsBar {
public:
    explicit SettingsBar(GameLayer& layer) : layer_(layer) {}

    void build();
    void slide();
    bool isOpen() const { return open_; }
    // Handles a press of one of the bar's buttons; false for any other button.
    bool press(int buttonTag);

    eng::Node* tab() const;
    eng::Node* bar() const;
    eng::Node* soundOnItem() const;   // shown while sound or music is on
    eng::Node* soundOffItem() const;  // shown while both are off

private:
    eng::Node* barButton(int tag) const;
    void switchSound(bool on);

    GameLayer& layer_;
    bool open_ = false;
};
