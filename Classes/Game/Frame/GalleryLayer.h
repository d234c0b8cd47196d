#pragma once

#include "eng/Layer.h"

namespace eng {
class Sprite;
}

// The help popup's four-page picture guide with two arrow buttons.
class GalleryLayer : public eng::Layer {
public:
    static GalleryLayer* create();
    bool init() override;
    void moveGuide(eng::Ref* sender);
    void displayGuidePic(int page);

    int currentPage = 1;
    eng::Sprite* guidePics[4] = {};

protected:
    GalleryLayer() = default;
};
