/*
 * Checks in which frames timers and per-frame updates fire, and that they may be changed from
 * within their own callbacks. The fixture places a counting node in a running scene, because the
 * timers of a node outside the scene stand still. Time passes only through frames with a step
 * chosen by the test, so the frame in which a timer must fire can be worked out beforehand.
 */
#include <string>

#include "EngineTest.h"
#include "eng/Scheduler.h"

using namespace eng;

namespace {

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        // Has to come first, since its reset would drop a scene started before it.
        EngineTest::SetUp();
        scene = startScene();
        probe = Probe::create();
        scene->addChild(probe);
    }
    // Neither pointer owns anything: the director keeps the scene and the scene keeps the probe. A
    // test that removes the probe must not use it afterwards.
    Scene* scene = nullptr;
    Probe* probe = nullptr;
};

struct TimerCase {
    float interval;
    unsigned repeat;
    float delay;
    float dt;
    int frames;
    std::vector<int> firingFrames;  // 1-based
};

TEST_F(SchedulerTest, TimersFireByTheirRules) {
    // With interval 0.25 and steps of 0.1, the timer fires at 0.3 in frame 3 and carries 0.05
    // over, so it reaches 0.25 again in frame 5. Dropping the remainder would give frames 3, 6 and
    // 9. Several sums land right on the interval, where float rounding must not cost a frame. In
    // the last case the delay ends in frame 5, and 0.2 more is reached in frames 7 and 9.
    const TimerCase cases[] = {
        {0.f, kRepeatForever, 0.f, 1.f / 60.f, 3, {1, 2, 3}},     // every frame
        {0.1f, kRepeatForever, 0.f, 1.f / 60.f, 13, {6, 12}},     // interval
        {0.25f, kRepeatForever, 0.f, 0.1f, 10, {3, 5, 8, 10}},    // keeps the remainder
        {2.f, kRepeatForever, 0.f, 1.f / 60.f, 240, {120, 240}},  // long interval
        {0.f, 2, 0.f, 0.1f, 6, {1, 2, 3}},                        // repeat n: n + 1 times
        {0.f, 0, 0.5f, 0.1f, 8, {5}},                             // once after a delay
        {0.2f, kRepeatForever, 0.5f, 0.1f, 9, {5, 7, 9}},         // delay, then interval
    };
    for (const TimerCase& c : cases) {
        // A fresh node for each case starts with zero ticks and no timer.
        Probe* p = Probe::create();
        scene->addChild(p);
        p->schedule(&Probe::tick, c.interval, c.repeat, c.delay);
        std::vector<int> fired;
        for (int f = 1; f <= c.frames; ++f) {
            const int before = p->ticks;
            frames(1, c.dt);
            if (p->ticks != before) fired.push_back(f);
        }
        EXPECT_EQ(fired, c.firingFrames)
            << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
        // Takes the endless timers along, which the final count of 0 relies on.
        p->removeFromParent();
    }
    EXPECT_EQ(Director::instance().getScheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, TimerGetsTheAccumulatedTime) {
    probe->schedule(&Probe::tick, 0.25f);
    frames(3, 0.1f);
    ASSERT_EQ(probe->args.size(), 1u);
    // The callback is told the time that really passed, three steps of 0.1, and not its interval
    // of 0.25.
    EXPECT_NEAR(probe->args[0], 0.3f, 1e-6f);
    probe->scheduleOnce(&Probe::other, 0.f);
    // The second frame would show a timer that did not stop after its one run.
    frames(2, 0.1f);
    EXPECT_EQ(probe->others, 1);
}

TEST_F(SchedulerTest, SchedulingTwiceKeepsOneTimerAndUnscheduleFindsIt) {
    probe->schedule(&Probe::tick, 0.f);
    probe->schedule(&Probe::tick, 0.f);
    probe->schedule(&Probe::other, 0.f);
    EXPECT_EQ(Director::instance().getScheduler().timerCount(), 2u);
    frames(1);
    EXPECT_EQ(probe->ticks, 1);
    EXPECT_TRUE(probe->isScheduled(&Probe::tick));
    probe->unschedule(&Probe::tick);
    EXPECT_FALSE(probe->isScheduled(&Probe::tick));
    frames(1);
    EXPECT_EQ(probe->ticks, 1);
    EXPECT_EQ(probe->others, 2) << "only the named callback is unscheduled";
}

TEST_F(SchedulerTest, NamedTimersAreFoundByTheirNameAndKeepTheirFirstCallback) {
    int first = 0, second = 0, blink = 0;
    probe->scheduleTimer(
        TimerKey("countdown"), [&](float) { ++first; }, 0.f);
    probe->scheduleTimer(
        TimerKey("countdown"), [&](float) { ++second; }, 0.f);
    probe->scheduleTimer(
        TimerKey("blink"), [&](float) { ++blink; }, 0.f);
    // Two names and one member function make the three timers counted below.
    probe->schedule(&Probe::tick, 0.f);
    EXPECT_EQ(Director::instance().getScheduler().timerCount(), 3u);
    frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "scheduling a name again keeps one timer and its callback";
    std::string name = "countdown";  // a different buffer holding the same name
    EXPECT_TRUE(probe->isTimerScheduled(TimerKey(name)));
    probe->unscheduleTimer(TimerKey(name));
    frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(blink, 2);
    EXPECT_EQ(probe->ticks, 2) << "a name and a member function are different keys";
}

TEST_F(SchedulerTest, RescheduleKeepsElapsedTimeAndTakesTheNewInterval) {
    probe->schedule(&Probe::tick, 1.f);
    frames(3, 0.1f);
    // After 0.3 of the old interval, the next step brings 0.4, which passes 0.35. Starting again
    // from zero would leave the timer at 0.1, without a tick.
    probe->schedule(&Probe::tick, 0.35f);
    frames(1, 0.1f);
    EXPECT_EQ(probe->ticks, 1);
}

TEST_F(SchedulerTest, CallbackUnschedulingItselfNeverRunsAgain) {
    probe->unscheduleSelf = true;
    probe->schedule(&Probe::tick, 0.f);
    probe->schedule(&Probe::other, 0.f);
    frames(3);
    EXPECT_EQ(probe->ticks, 1);
    // The timer that follows the removed one may not be skipped in the frame of the removal, so it
    // runs in all three.
    EXPECT_EQ(probe->others, 3);
}

TEST_F(SchedulerTest, CallbackRemovingItsNodeStopsItsTimersAndFreesIt) {
    const std::size_t before = Node::liveCount();
    probe->removeSelf = true;
    probe->schedule(&Probe::tick, 0.f);
    probe->schedule(&Probe::other, 0.f);  // later in the same frame: must not run
    // Its timer comes after those of the removed node, so its run shows that the scheduler goes on
    // past them.
    Probe* survivor = Probe::create();
    scene->addChild(survivor);
    survivor->schedule(&Probe::other, 0.f);
    frames(1);
    EXPECT_EQ(Node::liveCount(), before);  // probe freed, survivor added
    EXPECT_EQ(survivor->others, 1);
    EXPECT_EQ(Director::instance().getScheduler().timerCount(), 1u);
}

TEST_F(SchedulerTest, PerFrameUpdatesRunInPriorityOrderBeforeTimers) {
    std::vector<Probe*> order;
    const int priorities[] = {5, -1, 0, 0};
    std::vector<Probe*> probes;
    for (int p : priorities) {
        Probe* n = Probe::create();
        n->order = &order;
        scene->addChild(n);
        n->scheduleUpdateWithPriority(p);
        probes.push_back(n);
    }
    frames(1);
    // Priority -1 comes first, the two zeros keep the order in which they were scheduled, and 5
    // comes last.
    EXPECT_EQ(order, (std::vector<Probe*>{probes[1], probes[2], probes[3], probes[0]}));
}

TEST_F(SchedulerTest, NothingRunsWhileThePausedDirectorStillDraws) {
    probe->scheduleUpdate();
    probe->schedule(&Probe::tick, 0.f);
    Director& d = Director::instance();
    d.pause();
    frames(3);
    EXPECT_EQ(probe->updates, 0);
    EXPECT_EQ(probe->ticks, 0);
    // Frames are still counted during the pause; it is the scheduled callbacks that stop.
    EXPECT_EQ(d.getTotalFrames(), 3u);
    d.resume();
    frames(1, 0.5f);
    EXPECT_EQ(probe->updates, 1);
    EXPECT_EQ(probe->lastDt, 0.f) << "the first frame after resume has dt 0";
    // Interval 0 fires even when no time has passed.
    ASSERT_EQ(probe->args.size(), 1u);
    EXPECT_EQ(probe->args[0], 0.f);
    frames(1, 0.5f);
    EXPECT_EQ(probe->lastDt, 0.5f);
}

TEST_F(SchedulerTest, TimersOfANodeOutsideTheSceneArePausedAndKeepTheirTime) {
    // The RefPtr is needed because no parent holds the node, and the drain in the first frame
    // would free it.
    RefPtr<Probe> loose(Probe::create());
    loose->schedule(&Probe::tick, 0.25f);
    loose->scheduleUpdate();
    frames(5, 0.1f);
    EXPECT_EQ(loose->ticks, 0);
    EXPECT_EQ(loose->updates, 0);
    scene->addChild(loose.get());
    // The 0.5 spent outside does not count. Inside the scene 0.1 and 0.2 fall short of 0.25, and
    // the third step reaches 0.3.
    frames(2, 0.1f);
    EXPECT_EQ(loose->ticks, 0);
    frames(1, 0.1f);
    EXPECT_EQ(loose->ticks, 1);
    // Without cleanup the timer and the update stay registered but stand still again. That leaves
    // 1 tick and 3 updates, one for each frame spent in the scene.
    scene->removeChild(loose.get(), false);
    frames(5, 0.1f);
    EXPECT_EQ(loose->ticks, 1);
    EXPECT_EQ(loose->updates, 3);
}

}  // namespace
