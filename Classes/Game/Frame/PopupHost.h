#pragma once

class GameLayer;

// The popups of the game layer (shop, statistics, missions, costumes, help, about): whether
// one is up, closing them, and the help that pauses the first run. One popup is up at a time;
// opening one closes the one before.
class PopupHost {
public:
    explicit PopupHost(GameLayer& layer) : layer_(layer) {}

    bool isOpen() const { return open_; }
    // Closes what is up and marks a new popup as up; its builder adds it.
    void beginOpen();
    // Marks a popup as up before it is built (the shop waits for its buttons to slide in).
    void markOpen();
    // Removes the first popup of the closing order; returns its tag, or 0 when none.
    int close();
    // The close button: closes, ends the first run's help pause, slides the shop buttons back
    // and, on the title screen, rebuilds the start-item box.
    void closeByButton();
    // The first run's help, 1.5 s in: the run pauses until the help is closed.
    void showFirstRunHelp();

private:
    // The title screen's buttons that a popup covers (the item-store button under the close
    // button's corner, the settings bar under the panel's bottom) take no touch while it is up.
    void letCoveredButtonsTakeTouches(bool take);

    GameLayer& layer_;
    bool open_ = false;
    bool firstHelpShown_ = false;
};
