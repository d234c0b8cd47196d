#pragma once

// Pieces shared by the popups: the frame with its title ribbon, and the mission slot that the
// pause, mission and result screens lay their medal and text on.
#include <string>

#include "UiKit.h"

namespace assetgen::ui {

// The cream panel filling the sheet with a title ribbon centred at x = bannerX on its top edge.
// `bottomBleed` pixels of the panel (its shadow and part of its bottom margin) fall below the
// sheet, lowering the bottom rim by as much.
void popupFrame(Sheet& s, const std::string& title, double bannerX, double bannerY = 36,
                double bottomBleed = 0);
// A mission slot whose middle is at height yMid (y up) from x to x + w, with a round spot for
// the medal centred at x + 50.
void missionRow(Sheet& s, double x, double yMid, double w, double h = 86, double discRaise = 8);

}  // namespace assetgen::ui
