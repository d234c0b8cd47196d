// Background and foreground from the shell: input that arrives in between reaches nothing, and
// coming back always leaves a game that runs or shows its pause screen.
#include "LibraryFixture.h"

namespace {

using BackgroundTest = LibraryTest;

// Background at frame 60, tap on play at 70, foreground at 100: the tap once started a run
// behind the director paused for the background, and the foreground left that run frozen.
TEST_F(BackgroundTest, InputWhileInTheBackgroundReachesNothing) {
    frames(60);
    rabbitrun_enter_background();
    frames(10);
    tap(kPlayX, kPlayY);
    touchDown(700.f, 300.f, 2);
    touchMove(300.f, 300.f, 2);
    touchUp(300.f, 300.f, 2);
    rabbitrun_key_menu();
    rabbitrun_key_back();
    frames(20);
    EXPECT_FALSE(runOn()) << "a tap in the background started a run";
    EXPECT_EQ(rabbitrun_has_ended(), 0) << "the back key in the background ended the game";

    rabbitrun_enter_foreground();
    frames(1);
    EXPECT_TRUE(titleRunsOrRunPaused());
    tap(kPlayX, kPlayY);
    ASSERT_TRUE(runOn());
    EXPECT_TRUE(runAdvances());
}

// However a run is on when the game comes back (sent away in the middle of it, or started
// while away by something other than the player's input), it comes back on its pause screen.
TEST_F(BackgroundTest, ARunComesBackOnItsPauseScreen) {
    for (const bool startedAway : {false, true}) {
        SCOPED_TRACE(startedAway ? "run started in the background" : "run sent to the background");
        if (!startedAway) {
            tap(kPlayX, kPlayY);
            ASSERT_TRUE(runAdvances());
        }
        rabbitrun_enter_background();
        if (startedAway) layer()->game_start();
        frames(10);
        rabbitrun_enter_foreground();
        frames(1);
        ASSERT_TRUE(runOn());
        EXPECT_TRUE(titleRunsOrRunPaused());
        EXPECT_FALSE(runAdvances()) << "the run went on behind its pause screen";
        backToTitle();
    }
}

}  // namespace
