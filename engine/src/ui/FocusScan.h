#pragma once

#include <vector>

#include "eng/FocusNavigator.h"

namespace eng {

class Node;
class ScrollView;

// Finds every button under a root keyboard focus could land on, in drawing order: those a touch
// at their centre would reach now (inView) and those only scrolled out of a scroll view's
// window. Keeps its working lists between scans (the ring is checked every frame).
class FocusScan {
public:
    void run(Node* root, std::vector<FocusCandidate>& out);

private:
    std::vector<ScrollView*> scrollers_;  // around the node being visited, outermost first
    std::vector<Rect> windows_;  // the screen, then their windows, each cut by the one outside
};

}  // namespace eng
