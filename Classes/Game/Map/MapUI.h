#pragma once

#include "eng/Node.h"

namespace eng {
class Sprite;
}

// The in-run overlay: counter icons, the prop panel with its countdown, missile warnings.
class MapUI : public eng::Node {
public:
    static MapUI* create();
    bool init() override { return true; }

    void createMapUI();
    void dispplayUI();
    void showTd();
    void hideTd();
    void showPropTime(float dt);
    void coinBoost();
    void showMissileWarning(float y);

    eng::Sprite* propPanel = nullptr;
    eng::Sprite* coinIcon = nullptr;
    eng::Sprite* meterIcon = nullptr;
    eng::Sprite* timesSign = nullptr;
    bool panelShown = false;
    int propStart = 0;

protected:
    MapUI() = default;
};
