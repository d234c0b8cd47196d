/*
 * Gives world tests a complete game environment without real assets, sound or time. Setting up
 * first redirects the engine to a temporary folder and replaces audio and clock, then writes and
 * loads the tables, makes frames and pictures, and last resets the game singletons and starts a
 * scene. Much of this state lives in process-wide instances, so the teardown has to put it back or
 * it would reach the next test. Tests derive from the fixture, add the layer, player or files they
 * need, and step time by hand.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Actor/ActorManager.h"
#include "Actor/Player.h"
#include "Frame/CameraManager.h"
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "Progress/RoleData.h"
#include "Resource/MusicManager.h"
#include "Resource/ResourceManager.h"
#include "eng/Animation.h"
#include "eng/AnimationCache.h"
#include "eng/AudioEngine.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/NullAudio.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/SpriteFrame.h"
#include "eng/SpriteFrameCache.h"
#include "eng/Texture2D.h"
#include "eng/UserDefault.h"

// A game layer that skips its own set-up (no title screen, no map): the actor tests give it
// exactly the rabbit, map and flags they need.
class BareGameLayer : public GameLayer {
public:
    static BareGameLayer* create() {
        auto* layer = new BareGameLayer();
        // The qualified call runs the engine layer's init directly and so passes over any override
        // in GameLayer.
        layer->eng::Layer::init();
        layer->autorelease();
        return layer;
    }
};

// A small, hand-made world for one test: tables written into a throw-away asset root,
// sprite frames of known sizes made in memory, picture files for the overlay, a save store,
// recorded audio and a fake clock. Cells are 100 x 100, decorations 40 and 60 wide.
class WorldFixture : public ::testing::Test {
protected:
    // Matches the cell pictures made in makeFrames, which repeats the value as a literal; the two
    // have to change together.
    static constexpr float kCell = 100.f;

    void SetUp() override {
        eng::Director::instance().reset();
        eng::setLogQuiet(true);
        std::string pattern = (std::filesystem::temp_directory_path() / "rr-world-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the string must be writable and root_ is
        // taken from it only afterwards. A failure leaves SetUp at once, with the pointers below
        // still null.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "assets");
        std::filesystem::create_directories(root_ / "save");
        eng::FileUtils::instance().setAssetRoot((root_ / "assets").string());
        eng::FileUtils::instance().setWritablePath((root_ / "save").string());
        // Reset after the paths are set, so that a store made from here on starts with this test's
        // save folder in place.
        eng::UserDefault::resetInstance();

        auto audio = std::make_unique<eng::NullAudio>(eng::NullAudio::kRecordForTests);
        // The raw pointer is taken before ownership moves to the engine. It serves audio() until
        // TearDown installs another instance; the clock below works the same way.
        audio_ = audio.get();
        eng::AudioEngine::setInstance(std::move(audio));
        auto clock = std::make_unique<eng::FakeClock>(1'000'000.0);
        clock_ = clock.get();
        eng::Clock::setInstance(std::move(clock));

        writeTables();
        ResourceManager* tables = ResourceManager::instance();
        tables->clear();
        // The position in this list is the table id given to loadCsvData, so the order must agree
        // with the CSV_ constants that tests use, such as CSV_ALICE_FOREST.
        const char* files[] = {"Data/actor.csv",        "Data/animation.csv",
                               "Data/player.csv",       "Data/scene.csv",
                               "Data/alice_cave.csv",   "Data/alice_forest.csv",
                               "Data/alice_garden.csv", "Data/alice_palace.csv"};
        for (int id = 0; id < 8; ++id) tables->loadCsvData(id, files[id]);
        makeFrames();
        writePictures();

        GameInfo::instance()->restoreStartValues();
        role_ = RoleData::create();
        // This reference belongs to the fixture and is given back in TearDown.
        role_->retain();
        GameInfo::instance()->setRole(role_);
        role_->saveDataByKeyValue(KEY_HELP_SHOWN, "1");
        MusicManager::instance()->reloadSwitches();
        CameraManager::instance()->restore();
        // Follows restore(), so whatever speed that sets is replaced and tests place the camera
        // themselves.
        CameraManager::instance()->setSpeedX(0);
        scene_ = eng::Scene::create();
        eng::Director::instance().runWithScene(scene_);
        // One frame of zero length lets the director take up the scene without any time passing.
        eng::Director::instance().mainLoop(0.f);
    }

    // Runs even when SetUp stopped at its assertion, which is why role_ is tested for null. The
    // director goes first, while the role, audio and clock that its nodes may use still exist.
    void TearDown() override {
        eng::Director::instance().reset();
        GameInfo::instance()->restoreStartValues();
        if (role_) role_->release();
        role_ = nullptr;
        eng::AudioEngine::setInstance(std::make_unique<eng::NullAudio>());
        eng::Clock::setInstance(nullptr);
        eng::UserDefault::resetInstance();
        // Drops tables a test loaded itself, such as a deliberately broken one.
        ResourceManager::instance()->clear();
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::filesystem::remove_all(root_, ignored);
    }

    // n frames of the director; the fake clock moves along.
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) {
            // Time moves before the frame runs, so code reading the clock inside the frame sees
            // the new time. At the default step, frames(60) covers about one second.
            clock_->advance(dt);
            eng::Director::instance().mainLoop(dt);
        }
    }

    // A game layer with a rabbit (collision rectangle 10, 0, 40, 60) in the running scene.
    BareGameLayer* bareLayerWithPlayer() {
        BareGameLayer* layer = BareGameLayer::create();
        scene_->addChild(layer);
        // Registered before the player is made, so anything in the actor's creation that asks
        // GameInfo for the layer finds this one.
        GameInfo::instance()->setGameLayer(layer);
        auto* player =
            static_cast<Player*>(ActorManager::instance()->addActorToLayer(ACTOR_PLAYER));
        layer->addChild(player, 40);
        layer->setPlayer(player);
        return layer;
    }

    static void addFrame(const std::string& name, int w, int h) {
        eng::Image image;
        image.width = w;
        image.height = h;
        // Four bytes per pixel, all 200, alpha included; a 40 x 20 frame takes 3200 bytes.
        image.rgba.assign(static_cast<std::size_t>(w * h * 4), 200);
        eng::Texture2D* texture = eng::Texture2D::create(std::move(image), "");
        eng::SpriteFrameCache::instance().addSpriteFrame(
            eng::SpriteFrame::createWithTexture(texture), name);
    }

    // A one-frame animation of `seconds`, known to the animation cache.
    static void addAnimation(const std::string& name, float seconds) {
        // Borrows a picture from makeFrames, so it can only be used once SetUp has got that far.
        eng::SpriteFrame* frame =
            eng::SpriteFrameCache::instance().spriteFrameByName("actor_1.png");
        eng::AnimationCache::instance().addAnimation(eng::Animation::create({frame}, seconds),
                                                     name);
    }

    // Creates the parent folders, which ofstream would not do. An existing file is overwritten,
    // but a table already in memory stays as it was until it is loaded again.
    void writeAsset(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = root_ / "assets" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Unlike addFrame, this leaves an opaque white PNG on disk and adds nothing to the sprite
    // frame cache.
    void writePicture(const std::string& name, int w, int h) const {
        const std::filesystem::path path = root_ / "assets" / name;
        std::filesystem::create_directories(path.parent_path());
        eng::Image image;
        image.width = w;
        image.height = h;
        image.rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
        image.savePng(path.string());
    }

    eng::Scene* scene() { return scene_; }
    GameInfo* info() { return GameInfo::instance(); }
    RoleData* role() { return role_; }
    eng::NullAudio& audio() { return *audio_; }
    eng::FakeClock& clock() { return *clock_; }

private:
    void writeTables() const {
        // Animation table: row = actor type; column 2 the first picture, 3..10 the states.
        std::string animation;
        // Rows 0 to 36 match the loop in makeFrames, so each picture named here has a frame. The
        // state animations are names only; a test that plays one registers it through
        // addAnimation.
        for (int row = 0; row <= 36; ++row) {
            animation += std::to_string(row) + ",,actor_" + std::to_string(row) + ".png";
            for (int state = STATE_RUN; state <= STATE_RUN_ONCE; ++state)
                animation += ",anim_" + std::to_string(row) + "_" + std::to_string(state);
            animation += "\n";
        }
        writeAsset("Data/animation.csv", animation);

        // Actor table: column 3 the collision rectangle.
        std::string actor;
        for (int row = 0; row <= 36; ++row) {
            // The inner quotes keep the commas of the rectangle within one column.
            const char* rect = "\"0,0,40,40\"";
            if (row == ACTOR_PLAYER) rect = "\"10,0,40,60\"";
            // Three numbers instead of four give this row an incomplete rectangle.
            if (row == ACTOR_ITEM_SPARE) rect = "\"1,2,3\"";
            actor += std::to_string(row) + ",actor," + std::to_string(row) + "," + rect + "\n";
        }
        writeAsset("Data/actor.csv", actor);

        writeAsset("Data/player.csv",
                   "id,name,base,reserved,max,jump,double,gravity\n"
                   "1,rabbit,400,0,1000,800,700,2000\n");
        writeAsset("Data/scene.csv",
                   "on,scene,sheet\n1,1,cave.plist\n1,2,forest.plist\n"
                   "1,3,garden.plist\n1,4,palace.plist\n");
        const char* sets[] = {"cave", "forest", "garden", "palace"};
        // File s refers to pictures numbered s + 1, the scene number in scene.csv: the forest set,
        // index 1, uses back_2.png. Of the three cell rows only the left one carries kind 4; the
        // middle and right follow it with kind 0.
        for (int s = 0; s < 4; ++s) {
            const std::string n = std::to_string(s + 1);
            writeAsset(std::string("Data/alice_") + sets[s] + ".csv",
                       "id,frame,kind,value\n"
                       "1,back_" +
                           n +
                           ".png,1,0\n"
                           "2,middle_" +
                           n +
                           ".png,2,0\n"
                           "3,deco_a.png,3,0\n"
                           "4,deco_b.png,3,60\n"
                           "5,cell_left.png,4,0\n"
                           "6,cell_middle.png,0,0\n"
                           "7,cell_right.png,0,0\n");
        }
    }

    // Frames are found by name, so these names must stay equal to those written into the tables.
    static void makeFrames() {
        for (int row = 0; row <= 36; ++row)
            addFrame("actor_" + std::to_string(row) + ".png", 40, 40);
        for (const char* cell : {"cell_left.png", "cell_middle.png", "cell_right.png"})
            addFrame(cell, 100, 100);
        addFrame("deco_a.png", 40, 20);
        addFrame("deco_b.png", 60, 20);
        for (int s = 1; s <= 4; ++s) {
            addFrame("back_" + std::to_string(s) + ".png", 960, 640);
            addFrame("middle_" + std::to_string(s) + ".png", 961, 200);
        }
        for (const char* frame : {"transform_cat_part2_1.png", "player_relive_1.png",
                                  "pibo_death_1.png", "low_rocket_1.png", "high_rocket_1.png"})
            addFrame(frame, 40, 40);
    }

    void writePictures() const {
        writePicture("ui_main/ui_common_td.png", 200, 80);
        for (const char* p : {"ui_main/ui_common_coin.png", "ui_main/ui_common_meter.png",
                              "ui_main/ui_common_num_x.png", "ui_main/ui_game_warning.png",
                              "ui_shop/citie.png", "ui_shop/jiaonang.png", "ui_shop/pifeng.png",
                              "ui_shop/tiexie.png", "ui_shop/bianshen.png"})
            writePicture(p, 16, 16);
        for (int d = 0; d <= 9; ++d) {
            writePicture("ui_main/ui_common_timer_" + std::to_string(d) + ".png", 8, 8);
            writePicture("ui_main/ui_common_num_" + std::to_string(d) + ".png", 8, 8);
        }
    }

    std::filesystem::path root_;
    RoleData* role_ = nullptr;
    // Not owned: the engine holds audio and clock, and the scene was handed to the director.
    eng::NullAudio* audio_ = nullptr;
    eng::FakeClock* clock_ = nullptr;
    eng::Scene* scene_ = nullptr;
};
