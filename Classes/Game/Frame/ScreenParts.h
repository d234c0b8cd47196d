#pragma once

#include "eng/Callbacks.h"
#include "eng/Geometry.h"

class GameLayer;

namespace eng {
class Node;
class Sprite;
class Touch;
}  // namespace eng

// Pieces the screens of the game layer are built from.
namespace screen {

// A popup background picture on `layer` at (x, y); an empty node stands in when the picture
// cannot be loaded, so that the popup's children and its close button still work.
eng::Node* addBackground(eng::Node* layer, const char* picture, float x, float y, int z, int tag);
// The common close button "ui_shop/ui_common_close.png" at `position` of `background`, in a
// menu of its own, running `handler`.
void addCloseButton(eng::Node* background, const eng::Vec2& position, eng::ActionCallback handler);
// The close button of the shop, statistics and mission popups: at B + (370, 140) in a menu at
// (0, 0), z-order 1, running the layer's common close operation.
void addPopupCloseButton(GameLayer* layer, eng::Node* background);

// A picture added to `parent` at (x, y); null (and nothing added) when it cannot be loaded.
eng::Sprite* addPicture(eng::Node* parent, const char* file, float x, float y, int z, int tag);

// A touch is inside a picture when its point, in the picture's parent's space, lies in the
// picture's bounding box; never for a missing or detached picture.
bool contains(const eng::Node* node, const eng::Touch* touch);

}  // namespace screen
