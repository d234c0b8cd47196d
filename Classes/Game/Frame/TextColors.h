#pragma once

#include "eng/Geometry.h"

// Text on the cream panels: labels whose colour the screens leave open use the panels' ink so
// that they read well (the engine's default white does not on light paper).
inline constexpr eng::Color3B kPanelInk{36, 36, 46};
