#include "Frame/LanguageButton.h"

#include <cstring>

#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Frame/GameScene.h"
#include "eng/Director.h"
#include "eng/Label.h"
#include "eng/Language.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"

namespace {

constexpr const char* kPicture = "ui_about/ui_about_lang.png";
// The picture's globe takes its left end; the name is centred on the rest.
constexpr float kGlobeWidth = 56.f;
// The flat face under the pill's shine, from its bottom edge up.
constexpr float kFaceMiddle = 26.f;
constexpr float kFaceHeight = 30.f;

}  // namespace

LanguageButton* LanguageButton::addTo(eng::Node* background, const eng::Vec2& position) {
    auto* holder = new LanguageButton();
    if (!holder->init()) {
        delete holder;
        return nullptr;
    }
    holder->autorelease();
    auto* item = eng::MenuItemImage::create(kPicture, kPicture, holder, &LanguageButton::press);
    if (!item) {
        eng::log("the about screen has no language button: %s is missing", kPicture);
        return nullptr;
    }
    item->setPosition(position);
    const eng::Size size = item->getContentSize();
    // Each language's own name, never translated.
    const char* name = std::strcmp(otherLanguage(), "en") == 0 ? "English" : "中文";
    if (eng::Label* label = eng::Label::create(name, "Impack", 24.f,
                                               {size.width - kGlobeWidth - 12.f, kFaceHeight})) {
        label->setColor({255, 255, 255});
        label->setPosition((size.width + kGlobeWidth) / 2.f, kFaceMiddle);
        item->addChild(label);
    }
    eng::Menu* menu = eng::Menu::create({item});
    if (!menu) return nullptr;
    menu->setPosition(0.f, 0.f);
    holder->addChild(menu);
    background->addChild(holder, 1);
    return holder;
}

const char* LanguageButton::otherLanguage() {
    return eng::Language::instance().isSource() ? "en" : eng::Language::kSource;
}

void LanguageButton::press() {
    if (!eng::Language::instance().select(otherLanguage())) return;
    eng::log("language: %s", eng::Language::instance().code().c_str());
    // Every picture and text on the screen was made in the old language: the title screen is
    // built anew (nothing of a run is lost, none is going on) and shows the about screen again.
    // The same world stays behind the title screen: only the words change.
    GameInfo* info = GameInfo::instance();
    const int forced = info->forcedSceneId;
    info->forcedSceneId = info->sceneId;
    GameScene* next = GameScene::scene();
    info->forcedSceneId = forced;
    if (!next) {
        eng::log("the title screen could not be built in the new language");
        return;
    }
    eng::Director::instance().replaceScene(next);
    if (GameLayer* layer = info->getGameLayer()) layer->aboutLayer();
}
