#pragma once

#include "eng/Ref.h"

class GameLayer;

namespace eng {
class Node;
class Touch;
}  // namespace eng

// The title screen before a run: title, play button, the start-item box, the item-store
// button with the shop and costume buttons it slides in, and the run's pause button, hidden
// until the run begins. Everything but the pause button leaves when the run begins.
class TitleScreen {
public:
    explicit TitleScreen(GameLayer& layer) : layer_(layer) {}

    void build();
    void touch(const eng::Touch* touch);  // play, the settings tab or a start item
    void leave();                         // the title's pieces fly off when the run begins
    void removePart(int tag);             // one piece, once it has flown off

    void createPropBox();
    void deletePropBox();
    void toggleStartItem(int tag);

    // The shop and costume buttons slide in above the item-store button, which slides away.
    bool shopMenuShown() const { return shopMenuShown_; }
    void slideShopMenuIn();
    void shopMenuArrived() { shopMenuShown_ = true; }
    void slideShopMenuBack();
    void enableItemStore();

    eng::Node* titlePicture() const;
    eng::Node* playButton() const;
    eng::Node* pauseButton() const { return pauseButton_.get(); }

private:
    void addMenus();
    static void disableMenus(eng::Node* part);  // the part itself if a menu, and its menus

    GameLayer& layer_;
    eng::RefPtr<eng::Node> pauseButton_;  // lives as long as the layer
    bool shopMenuShown_ = false;
};
