/*
 * Builds the help and about popups on the game layer. Each open first calls beginOpen, which
 * closes the popup that is up and marks a new one open, then hangs a background on the layer under
 * the tag by which the host later finds and removes it. The rest of the popup hangs under that
 * background and goes with it. The about texts are read from a data file, translated and laid out
 * in three fixed boxes.
 */
#include <array>
#include <string>

#include "Frame/GalleryLayer.h"
#include "Frame/GameLayer.h"
#include "Frame/LanguageButton.h"
#include "Frame/PopupHost.h"
#include "Frame/Popups.h"
#include "Frame/ScreenParts.h"
#include "eng/FileUtils.h"
#include "eng/Label.h"
#include "eng/Language.h"
#include "eng/Log.h"

namespace {

const eng::Vec2 kCentre(480.f, 320.f);
const eng::Vec2 kCloseOffset(370.f, 140.f);
// Below the three texts, in the about background's own space.
const eng::Vec2 kLanguageButton(440.f, 62.f);

// The maker's three about texts: blocks of "Data/about.txt" separated by one empty line.
// A missing file gives three empty texts; missing blocks stay empty.
std::array<std::string, 3> aboutTexts() {
    std::array<std::string, 3> blocks;
    const auto file = eng::FileUtils::instance().getStringFromFile("Data/about.txt");
    if (!file) {
        eng::log("Data/about.txt is missing; the about screen shows no text");
        return blocks;
    }
    std::string text;
    text.reserve(file->size());
    // Dropping carriage returns turns a Windows blank line into the two newlines searched for
    // below.
    for (char c : *file)
        if (c != '\r') text += c;
    std::size_t start = 0;
    for (std::size_t i = 0; i < blocks.size() && start <= text.size(); ++i) {
        std::size_t end = text.find("\n\n", start);
        // The last block takes all that remains, blank lines included: blocks A, B, C, D in the
        // file give A, B and "C, blank line, D".
        if (end == std::string::npos || i + 1 == blocks.size()) end = text.size();
        blocks[i] = text.substr(start, end - start);
        while (!blocks[i].empty() && blocks[i].back() == '\n') blocks[i].pop_back();
        // Skips the two newlines. After a block that ran to the end, start is size + 2, which
        // stops the loop and leaves the later blocks empty.
        start = end + 2;
    }
    return blocks;
}

}  // namespace

void HelpPopup::open() {
    layer_.popups().beginOpen();
    eng::Node* background = screen::addBackground(&layer_, "ui_help/ui_help_bg.png", kCentre.x,
                                                  kCentre.y, 25, TAG_HELP_LAYER);
    // Captures the host and not this, since the popup object may be gone before the button is
    // pressed.
    screen::addCloseButton(background, kCentre + kCloseOffset,
                           [popups = &layer_.popups()] { popups->closeByButton(); });
    if (GalleryLayer* gallery = GalleryLayer::create()) {
        gallery->setPosition(kCentre + eng::Vec2(-520.f, -370.f));
        background->addChild(gallery, 1);
    }
}

void AboutPopup::open() {
    layer_.popups().beginOpen();
    eng::Node* background = screen::addBackground(&layer_, "ui_about/ui_about_bg.png", kCentre.x,
                                                  kCentre.y, 25, TAG_ABOUT_LAYER);
    screen::addCloseButton(background, kCentre + kCloseOffset,
                           [popups = &layer_.popups()] { popups->closeByButton(); });

    struct Line {
        eng::Size box;
        eng::Vec2 position;
    };
    const Line lines[3] = {{{700.f, 100.f}, {450.f, 350.f}},
                           {{700.f, 200.f}, {450.f, 250.f}},
                           {{700.f, 200.f}, {450.f, 140.f}}};
    const auto texts = aboutTexts();
    for (int i = 0; i < 3; ++i) {
        eng::Label* label = eng::Label::create(eng::tr(texts[i]), "Impack", 24.f, lines[i].box,
                                               eng::TextHAlignment::Left);
        if (!label) continue;
        label->setColor({125, 75, 75});
        label->setPosition(lines[i].position);
        background->addChild(label);
    }
    LanguageButton::addTo(background, kLanguageButton);
}
