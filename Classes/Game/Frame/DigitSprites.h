#pragma once

#include "eng/Geometry.h"

namespace eng {
class Node;
}

// Numbers on screen are one picture per decimal digit: `pattern` is a printf pattern with one
// %d for the digit ("ui_main/ui_common_num_%d.png"). The i-th character of "%d" of `value`
// goes to first + (step·i, stepY·i); a minus sign is skipped. Returns the number of digits.
int addDigitSprites(eng::Node* parent, const char* pattern, int value, eng::Vec2 first, float step,
                    float scale, int z, int tag, float stepY = 0.f);
// Removes every child of `parent` with `tag`.
void removeChildrenByTag(eng::Node* parent, int tag);
