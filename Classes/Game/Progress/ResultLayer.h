#pragma once

#include "eng/Layer.h"

class GameLayer;

namespace eng {
class Node;
class Scene;
}  // namespace eng

// The result screen: banks the run into the save store while it is built, then offers home,
// restart and the item shop.
class ResultLayer : public eng::Layer {
public:
    static eng::Scene* scene();  // null when the layer cannot be built
    static ResultLayer* create();
    bool init() override;

    void calculateMissionData();
    void button_home();
    void button_restart();
    void button_shop();
    void button_gamecenter();
    void keyBackClicked() override;
    void keyMenuClicked() override;
    void keyCancelClicked() override;   // Esc or B: home, to the title screen
    void keyConfirmClicked() override;  // Enter with no button in focus: restart

    bool buttonsArmed = false;

protected:
    ResultLayer() = default;

private:
    eng::Node* addPanel();
    void addButtons();
    void addPanelPictures(eng::Node* panel);
    void judgeMissions(eng::Node* panel);
    void bankRun(eng::Node* panel);
    // When the buttons are still armed: a new game scene replaces this one; its layer, or null.
    GameLayer* leaveForNewGameScene();
};
