/*
 * Runs the application delegate through a launch and through trips to the background and back, and
 * checks the state it leaves in the director, the store, the audio and the log. The launch starts
 * from cleared tables and animations and from deliberately different director settings, so the
 * expected values have to come from the launch itself. A log sink records each line and takes a
 * snapshot of the progress when the level line is written, which lets a test check the order of
 * the launch steps. The parameterised trips repeat one check over title, run and paused run, with
 * music on and off.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FlowHelpers.h"
#include "Frame/GameApp.h"
#include "eng/AnimationCache.h"
#include "eng/Log.h"
#include "eng/View.h"

namespace {

// The application delegate launched as the shell launches it, on a fresh store, with the
// log captured.
class GameAppTest : public FlowTest {
protected:
    // The sink holds this fixture's pointer, so TearDown() has to remove it before the fixture is
    // gone.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FlowTest::SetUp());
        eng::setLogSink([this](const std::string& line) {
            log_.push_back(line);
            // rfind with position 0 tests for the prefix only. The snapshot is taken inside the
            // log call, so it sees the launch half done and not its final state.
            if (line.rfind("level is ", 0) == 0) atLevelLine_ = snapshot();
        });
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        // Read before the base class tears down, while info() still holds the store of the launch.
        // It is released only if it is not the fixture's own store.
        RoleData* launched = info()->getRole();
        FlowTest::TearDown();
        // The store the launch made lives for the whole process in the game; here the test
        // is that process.
        if (launched && launched != role()) launched->release();
    }

    // What the launch has done by the time it writes the level line.
    struct Progress {
        // The defaults are the opposite of what the launch test expects, sceneShown included, so a
        // snapshot that was never taken cannot pass.
        bool tablesLoaded = false;
        bool animationsLoaded = false;
        bool storeOpened = false;
        std::string level;
        bool sceneShown = true;
    };
    Progress snapshot() {
        Progress p;
        p.tablesLoaded = true;
        // Both end ids are included. One table that is null or has no more than one row turns the
        // flag false for good.
        for (int id = CSV_ACTOR; id <= CSV_ALICE_PALACE; ++id) {
            CSVParse* table = ResourceManager::instance()->getCsvData(id);
            p.tablesLoaded = p.tablesLoaded && table && table->getRows() > 1;
        }
        p.animationsLoaded = eng::AnimationCache::instance().count() > 0;
        RoleData* store = info()->getRole();
        // Before the launch info() may hold the fixture's store, so only a different object counts
        // as opened by the launch.
        p.storeOpened = store && store != role();
        p.level = store ? store->loadStringDataByKey(KEY_PLAYER_LEVEL) : "";
        eng::Director& director = eng::Director::instance();
        // A scene that is queued but not yet running counts as shown, so queuing it too early is
        // noticed as well.
        p.sceneShown = director.getRunningScene() || director.hasPendingScene();
        return p;
    }

    // Launches with nothing loaded, on a device surface of another size than the design.
    void launch() {
        ResourceManager::instance()->clear();
        eng::AnimationCache::instance().removeAll();
        view_.setFrameSize(1280.f, 720.f);
        eng::Director::instance().setView(&view_);
        // One second a frame and the 3D projection are values the launch must replace; were they
        // left at the expected ones, the checks would prove nothing.
        eng::Director::instance().setAnimationInterval(1.0);
        eng::Director::instance().setProjection(eng::Projection::ThreeD);
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
        // The scene is only queued when the launch returns; one frame makes it the running one,
        // which layer() depends on.
        frames(1);
        ASSERT_NE(dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene()), nullptr);
        ASSERT_NE(layer(), nullptr);
    }
    // Compares whole lines, so "level is 1" is not satisfied by "level is 12".
    bool logged(const std::string& line) const {
        for (const std::string& l : log_)
            if (l == line) return true;
        return false;
    }

    GameApp app_;
    // The director is given a pointer to this view, so it is a member and not a local of launch().
    eng::View view_;
    std::vector<std::string> log_;
    Progress atLevelLine_;
};

TEST_F(GameAppTest, LaunchLoadsDataOpensTheStoreRepairsTheLevelAndShowsTheTitleScreen) {
    ASSERT_NO_FATAL_FAILURE(launch());

    EXPECT_EQ(view_.getDesignResolutionSize().width, 960.f);
    EXPECT_EQ(view_.getDesignResolutionSize().height, 640.f);
    EXPECT_EQ(view_.getFrameSize().width, 1280.f);  // stretched, not resized
    EXPECT_DOUBLE_EQ(eng::Director::instance().getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(eng::Director::instance().getProjection(), eng::Projection::TwoD);

    ASSERT_TRUE(logged("level is 1"));
    EXPECT_TRUE(atLevelLine_.tablesLoaded);
    EXPECT_TRUE(atLevelLine_.animationsLoaded);
    EXPECT_TRUE(atLevelLine_.storeOpened);
    // The level is already in the store when the line is logged; the check further down finds it
    // still there after the launch.
    EXPECT_EQ(atLevelLine_.level, "1");
    EXPECT_FALSE(atLevelLine_.sceneShown);  // the scene comes last

    EXPECT_EQ(info()->getRole()->loadStringDataByKey(KEY_PLAYER_LEVEL), "1");
    EXPECT_FALSE(info()->getIsGameStart());
    EXPECT_NE(layer()->playSprite(), nullptr);  // on the title screen
}

TEST_F(GameAppTest, AStoredLevelIsKeptAndLogged) {
    // Written before the launch and read back through the store the launch opens, so the 7 has to
    // survive the change of store.
    setKey(KEY_PLAYER_LEVEL, 7);
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_TRUE(logged("level is 7"));
    EXPECT_EQ(info()->getRole()->loadDataByKey(KEY_PLAYER_LEVEL), 7);
}

// Going to the background and back on each screen, with the music switch on and off.
enum class Where { Title, Run, PausedRun };
struct Trip {
    const char* name;
    Where where;
    bool musicOn;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing trip by its name instead
// of its bytes.
void PrintTo(const Trip& trip, std::ostream* out) {
    *out << trip.name;
}

// GameAppTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class BackgroundTrip : public GameAppTest, public ::testing::WithParamInterface<Trip> {};

TEST_P(BackgroundTrip, PausesMusicAndTheGameAndResumesOnlyOutsideARun) {
    const Trip& trip = GetParam();
    setKey(KEY_MUSIC_OFF, trip.musicOn ? 0 : 1);
    // The key alone is not enough: the music manager has to read its switches again before the
    // launch. The key is inverted, 1 meaning that music is off.
    MusicManager::instance()->reloadSwitches();
    ASSERT_NO_FATAL_FAILURE(launch());
    GameLayer* game = layer();
    if (trip.where != Where::Title) {
        ASSERT_NO_FATAL_FAILURE(tapNode(game->playSprite()));
        frames(30);
    }
    if (trip.where == Where::PausedRun) {
        ASSERT_NO_FATAL_FAILURE(tapNode(game->pauseButton()));
    }
    // Null unless the run is already paused. The pointer is kept to show later that going to the
    // background leaves an open pause screen in place.
    const eng::Node* pauseScreen = game->getChildByTag(TAG_PAUSE_LAYER);
    // Counts instead of looking up by tag, since a lookup would not notice a second pause screen
    // on top of the first.
    auto pauseScreens = [game] {
        int n = 0;
        for (const eng::Node* child : game->getChildren()) n += child->getTag() == TAG_PAUSE_LAYER;
        return n;
    };
    // Cleared after the setup, as the launch and the taps may have made calls and lines of their
    // own; the counts below cover the trip alone.
    audio().clearCalls();
    log_.clear();

    app_.applicationDidEnterBackground();
    EXPECT_EQ(audio().count("pauseMusic"), 1u);
    EXPECT_TRUE(eng::Director::instance().isPaused());
    if (trip.where == Where::Title) {
        EXPECT_TRUE(logged("-->>enter back ground."));
        EXPECT_EQ(pauseScreens(), 0);
    } else {
        EXPECT_FALSE(logged("-->>enter back ground."));
        EXPECT_TRUE(game->getisGamePause());
        EXPECT_EQ(pauseScreens(), 1);
        if (pauseScreen) {
            EXPECT_EQ(game->getChildByTag(TAG_PAUSE_LAYER), pauseScreen);  // not rebuilt
        }
    }

    app_.applicationWillEnterForeground();
    // The pause call is expected with the switch off too, but the resume only with it on. In a run
    // the music resumes although the game stays paused.
    EXPECT_EQ(audio().count("resumeMusic"), trip.musicOn ? 1u : 0u);
    if (trip.where == Where::Title) {
        EXPECT_FALSE(eng::Director::instance().isPaused());
        EXPECT_TRUE(logged("-->>resume game"));
    } else {
        // The run waits on its pause screen until the player resumes it there.
        EXPECT_TRUE(eng::Director::instance().isPaused());
        EXPECT_FALSE(logged("-->>resume game"));
        EXPECT_EQ(pauseScreens(), 1);
        // The distance must stand still over ten frames, which shows that the run is really held
        // and not just covered by the pause screen.
        const float meter = info()->meter;
        frames(10);
        EXPECT_EQ(info()->meter, meter);
    }
}

const Trip kTrips[] = {
    {"TitleMusicOn", Where::Title, true},      {"TitleMusicOff", Where::Title, false},
    {"RunMusicOn", Where::Run, true},          {"RunMusicOff", Where::Run, false},
    {"PausedMusicOn", Where::PausedRun, true}, {"PausedMusicOff", Where::PausedRun, false},
};

// The returned name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores, as in TitleMusicOn.
INSTANTIATE_TEST_SUITE_P(Screens, BackgroundTrip, ::testing::ValuesIn(kTrips),
                         [](const ::testing::TestParamInfo<Trip>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
