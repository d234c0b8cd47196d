#pragma once

#include <vector>

#include "eng/FocusNavigator.h"

namespace eng {

class Node;

// Every button under `root` keyboard focus could land on, in drawing order: those a touch at
// their centre would reach now (inView) and those only scrolled out of a scroll view's window.
void scanFocusCandidates(Node* root, std::vector<FocusCandidate>& out);

}  // namespace eng
