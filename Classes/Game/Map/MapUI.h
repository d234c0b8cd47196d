#pragma once

#include <vector>

#include "Frame/DigitSprites.h"
#include "Frame/GameInfo.h"
#include "eng/Action.h"
#include "eng/Node.h"

namespace eng {
class Action;
class Sprite;
}  // namespace eng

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

private:
    void showSeconds(int seconds);
    void hidePanelAtRest();  // once it has slid out, unless a new prop brought it back
    void preloadCountdownDigits();

    bool runShown_ = false;               // the run is on: the overlay shows
    std::vector<eng::Sprite*> warnings_;  // missile warnings still on the overlay
    PropType durationProp_ = PROP_NONE;   // the prop whose duration is in durationSeconds_
    int durationSeconds_ = 0;
    eng::RefPtr<eng::Action> coinPulse_;  // the coin icon's pulse when a coin is taken
    static const DigitRow::Layout kCountdownDigits;
    DigitRow countdown_{kCountdownDigits};  // the prop's seconds left
};
