// The keyboard's and gamepad's step-back, confirm and pause keys on the game's screens: they step
// back and never end the game by surprise (a phone's back key still does).
#include <gtest/gtest.h>

#include "Actor/Player.h"
#include "FlowHelpers.h"
#include "Frame/SettingsBar.h"
#include "Model/RunCounters.h"
#include "Progress/ResultLayer.h"
#include "eng/FocusNavigator.h"
#include "eng/Label.h"
#include "eng/Language.h"

namespace {

using Keys = FlowTest;

eng::KeypadDispatcher& keys() {
    return eng::Director::instance().getKeypadDispatcher();
}
bool ended() {
    return eng::Director::instance().hasEnded();
}

TEST_F(Keys, OnTheTitleCancelClosesTheSettingsBarThenAsksOnceBeforeLeaving) {
    enum class Then { CancelAgain, Confirm, PressTheFocusedNotice, Wait };
    // Each way of answering the notice gets its own title scene, because the first three end the
    // game.
    for (Then then : {Then::CancelAgain, Then::Confirm, Then::PressTheFocusedNotice, Then::Wait}) {
        SCOPED_TRACE(static_cast<int>(then));
        ASSERT_NO_FATAL_FAILURE(startGameScene());
        layer()->box_runaction();
        frames(20);
        ASSERT_TRUE(layer()->box2Open());
        // Cancel undoes one step at a time: with the bar open it only closes the bar, and the
        // notice takes a second press.
        keys().dispatchCancel();
        frames(20);
        EXPECT_FALSE(layer()->box2Open());
        EXPECT_FALSE(layer()->leavePromptShown());

        keys().dispatchCancel();
        frames(1);
        EXPECT_FALSE(ended());
        ASSERT_TRUE(layer()->leavePromptShown());
        // The notice has the focus, so that Enter, Space and A press it.
        eng::FocusNavigator& focus = eng::Director::instance().getFocusNavigator();
        EXPECT_EQ(focus.getFocused(),
                  layer()->getChildByTag(TAG_LEAVE_PROMPT)->getChildren().front());
        switch (then) {
            case Then::CancelAgain:
                keys().dispatchCancel();
                EXPECT_TRUE(ended());
                break;
            case Then::Confirm:
                keys().dispatchConfirm();
                EXPECT_TRUE(ended());
                break;
            case Then::PressTheFocusedNotice: {
                // Taps the point the focus reports, so this goes the way of a touch and not
                // through the key dispatcher.
                const auto at = focus.pressPoint();
                ASSERT_TRUE(at.has_value());
                tap(at->x, at->y);
                EXPECT_TRUE(ended());
                break;
            }
            case Then::Wait:
                // 200 frames are about 3.3 s. Once the notice is gone the earlier cancel no longer
                // counts, so the next one must ask again and not end the game.
                frames(200);  // the notice goes by itself; the key asks again
                EXPECT_FALSE(layer()->leavePromptShown());
                keys().dispatchCancel();
                EXPECT_FALSE(ended());
                EXPECT_TRUE(layer()->leavePromptShown());
                // Confirm would otherwise start a run from the title, so the check that no run has
                // started shows that the notice took the key.
                keys().dispatchConfirm();  // Enter now leaves rather than plays
                EXPECT_TRUE(ended());
                EXPECT_FALSE(info()->getIsGameStart());
                break;
        }
        // Resets the director, as the next round expects the game not to have ended.
        endScene();
    }
}

TEST_F(Keys, PlayingRemovesTheLeaveNoticeSoThatNoTapInTheRunLeaves) {
    ASSERT_NO_FATAL_FAILURE(startGameScene());
    keys().dispatchCancel();
    ASSERT_TRUE(layer()->leavePromptShown());
    // Starts the run with the notice still up, which is the case where a leftover notice could
    // take a later tap as a wish to leave.
    tapNode(layer()->playSprite());
    frames(1);
    EXPECT_FALSE(layer()->leavePromptShown());
    tap(480, 320);
    EXPECT_FALSE(ended());
}

TEST_F(Keys, CancelOnTheResultScreenGoesHomeToTheTitle) {
    ASSERT_NO_FATAL_FAILURE(startRun());
    // Without tickets the wheel is skipped and the death leads straight to the result screen.
    runCounters()[Counter::Ticket] = 0;
    layer()->playerDead();
    frames(1);
    ASSERT_NE(dynamic_cast<ResultLayer*>(
                  eng::Director::instance().getRunningScene()->getChildren().front()),
              nullptr);
    keys().dispatchCancel();
    frames(1);
    EXPECT_FALSE(ended());
    ASSERT_NE(dynamic_cast<GameScene*>(eng::Director::instance().getRunningScene()), nullptr);
    // layer() is asked for again here because going home has built a new game scene; a pointer
    // kept from the run would belong to the old one.
    EXPECT_EQ(layer()->topScreen(), GameLayer::Screen::Title);
    EXPECT_FALSE(info()->getIsGameStart());
}

TEST_F(Keys, NoKeyPausesARunWhileTheRabbitRevives) {
    ASSERT_NO_FATAL_FAILURE(startRun());
    // Set by hand, so the test does not have to play up to a revival. While it is set, both keys
    // must be ignored and the run stays the top screen.
    layer()->getPlayer()->reviving = true;
    keys().dispatchCancel();
    keys().dispatchPause();
    EXPECT_FALSE(layer()->getisGamePause());
    EXPECT_EQ(layer()->topScreen(), GameLayer::Screen::Run);
    layer()->getPlayer()->reviving = false;
    // With the flag cleared the same keys work again: cancel pauses, a second cancel resumes, and
    // the pause key pauses once more.
    keys().dispatchCancel();
    EXPECT_TRUE(layer()->getisGamePause());
    keys().dispatchCancel();
    EXPECT_FALSE(layer()->getisGamePause());
    keys().dispatchPause();
    EXPECT_TRUE(layer()->getisGamePause());
}

// Searches the tree for a label with exactly this text. A hidden node rules out everything below
// it, and a null node gives false, so a popup that is not there counts as not showing the text.
bool showsText(const eng::Node* node, const std::string& text) {
    if (!node || !node->isVisible()) return false;
    if (auto* label = dynamic_cast<const eng::Label*>(node); label && label->getString() == text)
        return true;
    for (const eng::Node* child : node->getChildren())
        if (showsText(child, text)) return true;
    return false;
}

TEST_F(Keys, TheHelpNamesTheKeysWhereAKeyboardOrAPadPlays) {
    // Passed through tr(), so that the comparison is made in the language the game is showing.
    const std::string keysLine = eng::tr("空格、↑ 或 A 跳　　Esc 或 Start 暂停　　Esc 或 B 返回");
    for (bool attached : {false, true}) {
        // Set before the help is opened, so that the page is built with the state under test.
        keys().setKeysAttached(attached);
        ASSERT_NO_FATAL_FAILURE(startGameScene());
        layer()->helpLayer();
        frames(1);
        // Comparing with the flag checks both directions: the line appears with keys attached and
        // is absent without them.
        EXPECT_EQ(showsText(layer()->getChildByTag(TAG_HELP_LAYER), keysLine), attached);
        endScene();
    }
    // The last round leaves the flag on, so it is put back for the tests that follow.
    keys().setKeysAttached(false);
}

}  // namespace
