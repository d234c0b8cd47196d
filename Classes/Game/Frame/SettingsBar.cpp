/*
 * Builds the settings tab and bar on the game layer, slides them together and carries out the
 * button presses. The bar picture holds one menu, and each menu item passes its tag to press,
 * which switches the sound or opens a layer. Nodes are not stored but looked up by tag on each
 * use, so a missing picture shows up as null and is skipped. The sound state lives in the music
 * manager and in the save, and switchSound changes both along with the two sound items.
 */
#include "Frame/SettingsBar.h"

#include <initializer_list>

#include "Frame/GameLayer.h"
#include "Frame/ScreenParts.h"
#include "Progress/GameSave.h"
#include "Resource/MusicManager.h"
#include "eng/IntervalActions.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/Sprite.h"

namespace {

eng::MenuItemImage* barItem(SettingsBar* bar, const char* picture, int tag, float x, float y) {
    auto* item =
        eng::MenuItemImage::create(picture, picture, [bar, tag](eng::Ref*) { bar->press(tag); });
    if (!item) return nullptr;
    item->setTag(tag);
    item->setPosition(x, y);
    return item;
}

void showNode(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

void SettingsBar::build() {
    if (eng::Sprite* tab =
            screen::addPicture(&layer_, "ui_main/ui_main_box1.png", 60.f, 52.f, 21, TAG_BOX1))
        tab->setFocusTarget(true);  // hit-tested by the layer
    eng::Sprite* box =
        screen::addPicture(&layer_, "ui_main/ui_main_box2.png", -200.f, 50.f, 20, TAG_BOX2);
    // Without the bar picture no buttons exist; barButton then returns null and showNode ignores
    // it, so switching the sound still works.
    if (!box) return;
    MusicManager* music = MusicManager::instance();
    // A sound item's tag names what a press does, not what the picture shows: the item seen while
    // sound is on carries BUTTON_SOUND_OFF. Both items share one spot and only one is visible.
    eng::MenuItemImage* soundOn =
        barItem(this, "ui_main/ui_main_item1.png", BUTTON_SOUND_OFF, 240.f, 50.f);
    eng::MenuItemImage* soundOff =
        barItem(this, "ui_main/ui_main_item1_1.png", BUTTON_SOUND_ON, 240.f, 50.f);
    // One flag is enough to count as on. With music off and sound on, the sound-on item shows, and
    // its first press turns both off.
    const bool anyOn = music->musicOn || music->soundOn;
    showNode(soundOn, anyOn);
    showNode(soundOff, !anyOn);
    eng::Menu* menu = eng::Menu::create(
        {soundOn, soundOff, barItem(this, "ui_main/ui_main_item2.png", BUTTON_ABOUT, 120.f, 50.f),
         barItem(this, "ui_main/ui_main_item3.png", BUTTON_HELP, 180.f, 50.f),
         barItem(this, "ui_main/ui_main_item5.png", BUTTON_RANK, 300.f, 50.f),
         barItem(this, "ui_main/ui_main_item6.png", BUTTON_MISSION, 375.f, 50.f)});
    if (menu) {
        menu->setPosition(0.f, 0.f);
        box->addChild(menu, 1);
    }
}

eng::Node* SettingsBar::tab() const {
    return layer_.getChildByTag(TAG_BOX1);
}

eng::Node* SettingsBar::bar() const {
    return layer_.getChildByTag(TAG_BOX2);
}

eng::Node* SettingsBar::barButton(int tag) const {
    eng::Node* box = bar();
    // The buttons hang two levels below the layer, in the first menu among the bar's children, so
    // a tag lookup on the layer itself would not find them.
    if (!box) return nullptr;
    for (eng::Node* child : box->getChildren())
        if (dynamic_cast<eng::Menu*>(child)) return child->getChildByTag(tag);
    return nullptr;
}

eng::Node* SettingsBar::soundOnItem() const {
    return barButton(BUTTON_SOUND_OFF);
}

eng::Node* SettingsBar::soundOffItem() const {
    return barButton(BUTTON_SOUND_ON);
}

void SettingsBar::slide() {
    open_ = !open_;
    // The moves are relative: opening takes the tab from x 60 to 390 and the bar from -200 to 130,
    // and closing takes both back. open_ flips at once, before the 0.2 s move ends.
    const eng::Vec2 by(open_ ? 330.f : -330.f, 0.f);
    for (eng::Node* part : {tab(), bar()})
        if (part) part->runAction(eng::MoveBy::create(0.2f, by));
}

bool SettingsBar::press(int buttonTag) {
    switch (buttonTag) {
        case BUTTON_SOUND_OFF:
            switchSound(false);
            return true;
        case BUTTON_SOUND_ON:
            switchSound(true);
            return true;
        case BUTTON_ABOUT:
            layer_.aboutLayer();
            return true;
        case BUTTON_HELP:
            layer_.helpLayer();
            return true;
        case BUTTON_RANK:
            layer_.rankLayer();
            return true;
        case BUTTON_MISSION:
            layer_.missionLayer();
            return true;
        default:
            return false;
    }
}

// One switch for both: sound and music go on or off together.
void SettingsBar::switchSound(bool on) {
    MusicManager* music = MusicManager::instance();
    showNode(on ? soundOffItem() : soundOnItem(), false);
    showNode(on ? soundOnItem() : soundOffItem(), true);
    if (on) {
        music->playMusic(MUSIC_MAINMENU, true);
    } else {
        music->stopMusic();
        music->stopSound();
    }
    music->musicOn = on;
    music->soundOn = on;
    // The saved keys hold the opposite of the flags: 1 means off, 0 means on.
    save::set(KEY_MUSIC_OFF, on ? 0 : 1);
    save::set(KEY_SOUND_OFF, on ? 0 : 1);
}
