/*
 * Halts the game and shows the pause screen over it: open sets the layer's pause flag, pauses the
 * director and builds one tagged background that carries the pictures, texts and medals. Whether
 * the screen is open is not stored; background and part look the nodes up by tag and give null
 * once close has removed them. Touches are tested against the pictures and resume, leave the run
 * or flip a switch. A switch updates both the save and MusicManager, then showSwitches brings the
 * pictures into line.
 */
#include "Frame/PauseScreen.h"

#include <cstdio>

#include "Frame/GameLayer.h"
#include "Frame/ScreenParts.h"
#include "Frame/TextColors.h"
#include "Progress/GameMission.h"
#include "Progress/GameSave.h"
#include "Resource/MusicManager.h"
#include "eng/Director.h"
#include "eng/Label.h"
#include "eng/Language.h"
#include "eng/Sprite.h"

namespace {

// The pause screen's background sits at the screen centre; its children are placed at that
// centre plus an offset, in the background's own space.
const eng::Vec2 kCentre(480.f, 320.f);

struct Picture {
    PauseScreen::Part part;
    const char* file;
    eng::Vec2 offset;
    int z;
};
constexpr Picture kPictures[] = {
    // On the paper below the mission rows, clear of the panel's bottom rim.
    {PauseScreen::Quit, "ui_pause/ui_pause_quit.png", {-260.f, -270.f}, 1},
    {PauseScreen::Restart, "ui_pause/ui_pause_restart.png", {-15.f, -270.f}, 1},
    {PauseScreen::Back, "ui_pause/ui_pause_back.png", {215.f, -270.f}, 1},
    {PauseScreen::SoundOn, "ui_pause/ui_pause_sound_on.png", {180.f, 90.f}, 0},
    {PauseScreen::SoundOff, "ui_pause/ui_pause_sound_off.png", {180.f, 90.f}, 0},
    {PauseScreen::MusicOn, "ui_pause/ui_pause_music_on.png", {270.f, 90.f}, 0},
    {PauseScreen::MusicOff, "ui_pause/ui_pause_music_off.png", {270.f, 90.f}, 0},
};

eng::Sprite* addPicture(eng::Node* parent, const char* file, const eng::Vec2& offset, int z,
                        int tag) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(kCentre + offset);
    parent->addChild(sprite, z, tag);
    return sprite;
}

void swapPictures(eng::Node* on, eng::Node* off, bool switchedOn) {
    // Either picture is null when its file could not be loaded or the screen is closed.
    if (on) on->setVisible(switchedOn);
    if (off) off->setVisible(!switchedOn);
}

}  // namespace

eng::Node* PauseScreen::background() const {
    return layer_.getChildByTag(TAG_PAUSE_LAYER);
}

eng::Node* PauseScreen::part(Part which) const {
    eng::Node* root = background();
    return root ? root->getChildByTag(which) : nullptr;
}

void PauseScreen::open() {
    layer_.canLeave = true;
    layer_.setisGamePause(true);
    eng::Director::instance().pause();
    eng::Node* root = screen::addBackground(&layer_, "ui_pause/ui_pause_bg.png", kCentre.x,
                                            kCentre.y, 20, TAG_PAUSE_LAYER);
    addPictures(root);
    // Must follow addPictures, because the switches are found by tag. Until this call both
    // pictures of a pair are visible at the same spot.
    showSwitches();
    // The callback keeps this, so the PauseScreen must outlive its close button.
    screen::addCloseButton(root, kCentre + eng::Vec2(370.f, 140.f), [this] { close(); });
    addMissions(root);
}

void PauseScreen::addPictures(eng::Node* root) {
    // Hit-tested by the layer: focus targets for keyboard and gamepad.
    for (const Picture& picture : kPictures)
        if (eng::Sprite* sprite =
                addPicture(root, picture.file, picture.offset, picture.z, picture.part))
            sprite->setFocusTarget(true);
}

void PauseScreen::addMissions(eng::Node* root) {
    GameMission* mission = GameMission::instance();
    mission->selectThreeMission();
    // Each text stands level with its medal, in the middle of its row.
    const eng::Vec2 textAt[3] = {{-55.f, 13.f}, {-55.f, -86.f}, {-55.f, -182.f}};
    const eng::Vec2 medalAt[3] = {{-307.f, 13.f}, {-310.f, -86.f}, {-307.f, -182.f}};
    for (int s = 0; s < 3; ++s) {
        const tinyxml2::XMLElement* element = mission->slotElement[s];
        if (eng::Label* text = eng::Label::create(eng::tr(mission->getMissionDescription(element)),
                                                  "Thonburi", 25.f, eng::Size(350.f, 100.f))) {
            text->setColor(kPanelInk);
            text->setPosition(kCentre + textAt[s]);
            root->addChild(text);
        }
        // The longest int takes 11 characters, so path, number and terminator need at most 31 of
        // the 40 bytes. Grade 2 gives ui_shop/mission2.png.
        char medal[40];
        std::snprintf(medal, sizeof medal, "ui_shop/mission%d.png",
                      mission->getMissionGrade(element));
        addPicture(root, medal, medalAt[s], 0, eng::Node::kInvalidTag);
    }
}

void PauseScreen::showSwitches() {
    MusicManager* music = MusicManager::instance();
    swapPictures(part(SoundOn), part(SoundOff), music->soundOn);
    swapPictures(part(MusicOn), part(MusicOff), music->musicOn);
}

void PauseScreen::close() {
    // Undoes open: the flag and the director are restored before the background, with all its
    // children, is removed.
    layer_.setisGamePause(false);
    eng::Director::instance().resume();
    layer_.removeChildByTag(TAG_PAUSE_LAYER);
}

void PauseScreen::touch(const eng::Touch* touch) {
    // Quit and Restart go straight to the layer; only Back closes the screen from here.
    if (screen::contains(part(Quit), touch))
        layer_.leaveToHome();
    else if (screen::contains(part(Restart), touch))
        layer_.leaveToRestart();
    else if (screen::contains(part(Back), touch))
        close();
    else if (screen::contains(part(SoundOn), touch))
        toggleSound();
    else if (screen::contains(part(MusicOn), touch))
        toggleMusic();
}

void PauseScreen::toggleSound() {
    MusicManager* music = MusicManager::instance();
    // The saved key has the opposite sense of the flag and is written before the flip: with sound
    // on, 1 is saved as "off" and soundOn then becomes false.
    save::set(KEY_SOUND_OFF, music->soundOn ? 1 : 0);
    music->soundOn = !music->soundOn;
    showSwitches();
}

void PauseScreen::toggleMusic() {
    MusicManager* music = MusicManager::instance();
    save::set(KEY_MUSIC_OFF, music->musicOn ? 1 : 0);
    music->musicOn = !music->musicOn;
    showSwitches();
    // The sound switch only changes a flag, but music runs on, so it is started or stopped here at
    // once.
    if (music->musicOn)
        layer_.playRunMusic();
    else
        music->stopMusic();
}
