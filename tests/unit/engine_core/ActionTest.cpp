/*
 * Checks how actions change a node over time, including callbacks that stop or remove the node in
 * the middle of a step. The fixture puts a Probe into a started scene; a test runs an action on
 * it, advances time with frames(count, dt), and compares position, rotation, visibility or the
 * number of calls. An action takes no step when it is run, only in a later frame, so values read
 * straight after runAction() are still the old ones.
 */
#include <cmath>

#include "EngineTest.h"
#include "eng/ActionManager.h"
#include "eng/EaseActions.h"
#include "eng/InstantActions.h"
#include "eng/IntervalActions.h"

using namespace eng;

namespace {

class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = startScene();
        node = Probe::create();
        // Actions advance only on nodes inside the running scene, so the probe is added before a
        // test uses it.
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Probe* node = nullptr;
};

// stepsToEnd is the smallest number of steps whose total reaches the duration: 0.5 s in steps of
// 0.3 s takes 2. A duration of 0 still takes one step.
struct TimingCase {
    float duration, dt;
    int stepsToEnd;
};

class ActionTimingTest : public ActionTest, public ::testing::WithParamInterface<TimingCase> {};

// Progress after k steps is k·dt/d; the step that reaches d lands exactly on the end value.
TEST_P(ActionTimingTest, StepsAccumulateAndTheLastLandsOnTheEnd) {
    const TimingCase c = GetParam();
    node->runAction(MoveBy::create(c.duration, Vec2(100.f, 0.f)));
    EXPECT_EQ(node->getPositionX(), 0.f) << "running an action does not move the node yet";
    for (int k = 1; k < c.stepsToEnd; ++k) {
        frames(1, c.dt);
        EXPECT_NEAR(node->getPositionX(), 100.f * k * c.dt / c.duration, 1e-3f) << "step " << k;
        EXPECT_EQ(node->numberOfRunningActions(), 1u);
    }
    frames(1, c.dt);
    // Compared exactly on purpose: two steps of 0.3 s overshoot 0.5 s, and the node must stop at
    // 100, not at 120.
    EXPECT_EQ(node->getPositionX(), 100.f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Durations, ActionTimingTest,
                         ::testing::Values(TimingCase{1.f, 0.25f, 4},
                                           TimingCase{0.1f, 1.f / 60.f, 6},
                                           TimingCase{2.f, 1.f / 60.f, 120},
                                           TimingCase{0.5f, 0.3f, 2},
                                           TimingCase{0.f, 1.f / 60.f, 1}));

// Runs an action from a timer, that is, in the middle of a frame.
class Launcher : public Probe {
public:
    static Launcher* create() {
        auto* l = new Launcher();
        l->init();
        l->autorelease();
        return l;
    }
    void launch(float) { runAction(MoveBy::create(1.f, Vec2(60.f, 0.f))); }
};

TEST_F(ActionTest, ActionRunDuringAFrameTakesItsFirstStepInTheNext) {
    Launcher* l = Launcher::create();
    scene->addChild(l);
    // With a delay of 0 the timer fires in the very next frame.
    l->scheduleOnce(&Launcher::launch, 0.f);
    frames(1, 0.5f);  // the timer fires and runs the action
    EXPECT_EQ(l->numberOfRunningActions(), 1u);
    EXPECT_EQ(l->getPositionX(), 0.f);
    // Only this frame counts for the move: 0.25 s at 60 per second is 15. The 0.5 s of the
    // launching frame would have added 30.
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(l->getPositionX(), 15.f);
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextAction) {
    node->runAction(Sequence::create(
        {MoveBy::create(0.1f, Vec2(10.f, 0.f)), CallFunc::create(node, &Probe::call)}));
    // The move uses up 0.1 s of the frame, and the rest carries the sequence on to the callback
    // within the same frame.
    frames(1, 0.2f);
    EXPECT_EQ(node->calls, 1);
    EXPECT_EQ(node->getPositionX(), 10.f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // The null entry is skipped and does not end the list. After 0.15 s the first move is
    // complete, taking x from 10 to 20, and the remaining 0.05 s is half of the second, so y is 5.
    node->runAction(Sequence::create(
        {MoveBy::create(0.1f, Vec2(10.f, 0.f)), nullptr, MoveBy::create(0.1f, Vec2(0.f, 10.f))}));
    frames(1, 0.15f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20.f);
    EXPECT_NEAR(node->getPositionY(), 5.f, 1e-4f);
    frames(1, 0.05f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 10.f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallbackAtTheEndOfADelayRunsOnTheFrameThatReachesIt) {
    node->runAction(
        Sequence::create({DelayTime::create(1.5f), CallFunc::create(node, &Probe::call)}));
    // 89 frames of the default 1/60 s come to about 1.483 s, just short of the delay; the 90th
    // reaches 1.5 s.
    frames(89);
    EXPECT_EQ(node->calls, 0);
    frames(1);
    EXPECT_EQ(node->calls, 1);
    frames(5);
    EXPECT_EQ(node->calls, 1);
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestChild) {
    auto* spawn =
        Spawn::create({MoveBy::create(0.2f, Vec2(10.f, 0.f)), RotateBy::create(0.4f, 90.f),
                       CallFunc::create(node, &Probe::call)});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.4f);
    node->runAction(spawn);
    // Each child runs on its own duration: 0.1 s is half of the move, giving 5, and a quarter of
    // the turn, giving 22.5 degrees.
    frames(1, 0.1f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.f);
    EXPECT_FLOAT_EQ(node->getRotation(), 22.5f);
    EXPECT_EQ(node->calls, 1);
    // At 0.3 s the move is over and holds its end value, while the turn is at three quarters.
    frames(1, 0.2f);
    EXPECT_EQ(node->getPositionX(), 10.f);
    EXPECT_FLOAT_EQ(node->getRotation(), 67.5f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frames(1, 0.1f);
    EXPECT_EQ(node->getRotation(), 90.f);
    EXPECT_EQ(node->calls, 1) << "an instant child of a spawn runs once";
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverRestartsWithTheLeftoverTime) {
    node->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(10.f, 0.f))));
    // One full round gives 10, and the 0.05 s left over gives 5 of the next. Dropping the leftover
    // would leave the node at 10.
    frames(1, 0.15f);
    EXPECT_NEAR(node->getPositionX(), 15.f, 1e-3f);
    frames(1, 0.15f);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    frames(1, 0.35f);
    EXPECT_NEAR(node->getPositionX(), 65.f, 1e-3f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

// `make` wraps an action in the easing under test; lambdas without captures convert to this plain
// function pointer. `atHalf` is the x expected after half of a one-second move to 100: for EaseIn
// with rate 2 that is 0.5 squared, or 25, and for EaseOut the square root of 0.5, about 70.7.
struct EaseCase {
    const char* name;
    ActionInterval* (*make)(ActionInterval*);
    float atHalf;
};

TEST_F(ActionTest, EasingReshapesProgressAndEndsOnTheEndValue) {
    const EaseCase cases[] = {
        {"EaseIn 2", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2.f); },
         25.f},
        {"EaseOut 2", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2.f); },
         100.f * std::sqrt(0.5f)},
        {"EaseSineOut", [](ActionInterval* a) -> ActionInterval* { return EaseSineOut::create(a); },
         100.f * std::sin(0.25f * 3.14159265f)},
    };
    for (const EaseCase& c : cases) {
        // The previous case left the node at 100, where MoveTo would have no distance to cover.
        node->setPosition(0.f, 0.f);
        node->runAction(c.make(MoveTo::create(1.f, Vec2(100.f, 0.f))));
        frames(1, 0.5f);
        EXPECT_NEAR(node->getPositionX(), c.atHalf, 1e-3f) << c.name;
        frames(1, 0.5f);
        EXPECT_EQ(node->getPositionX(), 100.f) << c.name;
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Action* move = node->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    move->setTag(7);
    node->runAction(RotateBy::create(1.f, 10.f))->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), move);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    // This total is the manager's, over all nodes, not only this one.
    EXPECT_EQ(Director::instance().getActionManager().totalRunningActions(), 2u);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    frames(1, 0.5f);
    EXPECT_EQ(node->getPositionX(), 0.f) << "a stopped action never steps";
    EXPECT_FLOAT_EQ(node->getRotation(), 5.f);
    EXPECT_FALSE(node->getActionByTag(8)->isDone());
}

TEST_F(ActionTest, CallbackThatStopsAllActionsOfItsNode) {
    // The callback stops everything while the manager is stepping this node's actions. Neither the
    // rest of the sequence nor the rotation queued behind it may move the node afterwards.
    node->runAction(Sequence::create(
        {CallFunc::create(node, &Probe::callAndStop), MoveBy::create(1.f, Vec2(10.f, 0.f))}));
    node->runAction(RotateBy::create(1.f, 10.f));
    frames(3, 0.1f);
    EXPECT_EQ(node->calls, 1);
    EXPECT_EQ(node->getPositionX(), 0.f);
    EXPECT_EQ(node->getRotation(), 0.f)
        << "the later action of the same node was stopped before its step";
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallbackThatRemovesItsNodeFreesItAfterTheStep) {
    const std::size_t before = Node::liveCount();
    node->runAction(Sequence::create({MoveBy::create(0.1f, Vec2(10.f, 0.f)),
                                      CallFunc::create(node, &Probe::callAndRemove),
                                      MoveBy::create(0.1f, Vec2(10.f, 0.f))}));
    // A timer is added so that removing the node has to clean up the scheduler as well as the
    // actions.
    node->schedule(&Probe::tick, 0.f);
    // The frame passes the first move and leaves 0.05 s, so the sequence is in the middle of a
    // step when the callback removes its node. `node` dangles after this frame, so the checks
    // below go through the scene and the counts.
    frames(1, 0.15f);
    EXPECT_EQ(Node::liveCount(), before - 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(Director::instance().getActionManager().totalRunningActions(), 0u);
    EXPECT_EQ(Director::instance().getScheduler().timerCount(), 0u);
    // Two more frames run to show that nothing steps the freed node.
    frames(2);
}

TEST_F(ActionTest, BlinkTogglesAndRestoresVisibility) {
    node->runAction(Blink::create(1.f, 2));
    // Two blinks in 1 s give slots of 0.5 s, hidden in the first half and shown in the second.
    // Sampled every 0.125 s, the node appears at 0.25 s and is hidden again at 0.5 s, so a
    // boundary belongs to the phase that follows it.
    const bool expected[] = {false, true, true, false, false, true, true};
    for (bool visible : expected) {
        frames(1, 0.125f);
        EXPECT_EQ(node->isVisible(), visible);
    }
    frames(1, 0.125f);
    EXPECT_TRUE(node->isVisible());

    Action* blink = node->runAction(Blink::create(1.f, 4));
    // Four blinks make slots of 0.25 s, so 0.05 s falls in the first hidden half.
    frames(1, 0.05f);
    ASSERT_FALSE(node->isVisible());
    node->stopAction(blink);
    EXPECT_TRUE(node->isVisible()) << "stopping a blink restores the visibility";
}

TEST_F(ActionTest, NodeOutsideTheRunningSceneWaitsUntilItEnters) {
    // The RefPtr keeps the node alive while it has no parent, both before the first addChild() and
    // after removeChild().
    RefPtr<Probe> loose(Probe::create());
    loose->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    frames(2, 0.25f);
    EXPECT_EQ(loose->getPositionX(), 0.f);
    node->addChild(loose.get());
    // Only time spent in the scene counts: 0.25 s gives 2.5, and the 0.5 s waited outside adds
    // nothing.
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 2.5f);
    node->removeChild(loose.get(), false);  // no cleanup: paused, not stopped
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 2.5f);
    EXPECT_EQ(loose->numberOfRunningActions(), 1u);
    // The move goes on from where it was paused, so the next 0.25 s brings x to 5.
    scene->addChild(loose.get());
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 5.f);
}

}  // namespace
