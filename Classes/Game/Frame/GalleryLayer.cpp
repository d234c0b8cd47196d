/*
 * Shows a picture guide one page at a time. All the pictures are created up front on the same
 * spot, and turning a page only changes which one is visible. Both arrows call moveGuide, which
 * tells them apart by tag, moves currentPage and hands it to displayGuidePic.
 */
#include "Frame/GalleryLayer.h"

#include <cstdio>

#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/Sprite.h"

namespace {
constexpr int kPreviousTag = 100;
constexpr int kNextTag = 200;
constexpr int kPageCount = 4;
}  // namespace

GalleryLayer* GalleryLayer::create() {
    auto* layer = new GalleryLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool GalleryLayer::init() {
    if (!eng::Layer::init()) return false;
    auto* previous = eng::MenuItemImage::create("ui_help/-.png", "ui_help/-.png", this,
                                                &GalleryLayer::moveGuide);
    if (previous) {
        previous->setPosition(180.f, 290.f);
        previous->setTag(kPreviousTag);
    }
    auto* next = eng::MenuItemImage::create("ui_help/+.png", "ui_help/+.png", this,
                                            &GalleryLayer::moveGuide);
    if (next) {
        next->setPosition(780.f, 290.f);
        next->setTag(kNextTag);
    }
    if (eng::Menu* menu = eng::Menu::create({previous, next})) {
        menu->setPosition(0.f, 0.f);
        addChild(menu);
    }
    // Files and tags count from 1, the array from 0: i = 2 loads ui_guide3.png with tag 3. A
    // picture that fails to load leaves a null slot, which displayGuidePic skips, so that page is
    // blank but can still be turned.
    for (int i = 0; i < kPageCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ui_help/ui_guide%d.png", i + 1);
        guidePics[i] = eng::Sprite::create(name);
        if (!guidePics[i]) continue;
        guidePics[i]->setPosition(480.f, 300.f);
        guidePics[i]->setVisible(i == 0);
        addChild(guidePics[i], 1, i + 1);
    }
    currentPage = 1;
    return true;
}

void GalleryLayer::moveGuide(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) return;
    // The guide stops at both ends instead of wrapping: on page 4 the next arrow leaves
    // currentPage at 4.
    if (node->getTag() == kPreviousTag && currentPage > 1) --currentPage;
    if (node->getTag() == kNextTag && currentPage < kPageCount) ++currentPage;
    displayGuidePic(currentPage);
}

void GalleryLayer::displayGuidePic(int page) {
    if (page < 1 || page > kPageCount) return;
    for (int i = 0; i < kPageCount; ++i)
        if (guidePics[i]) guidePics[i]->setVisible(i + 1 == page);
}
