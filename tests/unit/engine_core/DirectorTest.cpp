/*
 * Checks when the director switches scenes and what its reset leaves behind. The scenes append a
 * mark to one shared string on entering, leaving, cleanup and destruction, so a single string
 * comparison proves both the order of these steps and that none came twice. Frames are run by
 * hand, because a replacement takes effect in the next main loop and the tests look at the state
 * on both sides of that moment.
 */
#include <string>

#include "EngineTest.h"
#include "eng/ActionManager.h"
#include "eng/AutoreleasePool.h"
#include "eng/IntervalActions.h"
#include "eng/Layer.h"
#include "eng/Scheduler.h"
#include "eng/TouchDispatcher.h"

using namespace eng;

namespace {

// A scene that writes its lifecycle into a shared trace and can replace itself from a timer.
class TraceScene : public Scene {
public:
    // The pool holds the one reference to the result, so a scene that nobody takes is freed by the
    // next drain.
    static TraceScene* create(const std::string& name, std::string* trace) {
        auto* s = new TraceScene();
        s->name_ = name;
        s->trace_ = trace;
        s->init();
        s->autorelease();
        return s;
    }
    ~TraceScene() override { *trace_ += name_ + "~ "; }
    // The mark follows the base call here and precedes it in onExit, so the scene is still fully
    // entered at both marks.
    void onEnter() override {
        Scene::onEnter();
        *trace_ += name_ + "+ ";
    }
    void onExit() override {
        *trace_ += name_ + "- ";
        Scene::onExit();
    }
    void cleanup() override {
        *trace_ += name_ + "c ";
        Scene::cleanup();
    }
    void tick(float) {
        ++ticks;
        if (next) {
            Director::instance().replaceScene(next);
            // Cleared so that a later tick does not ask for the same switch again.
            next = nullptr;
        }
    }
    int ticks = 0;
    Scene* next = nullptr;

private:
    std::string name_;
    std::string* trace_ = nullptr;
};

class DirectorTest : public EngineTest {
protected:
    std::string trace;  // outlives the scenes, which write into it until TearDown
};

TEST_F(DirectorTest, FirstSceneEntersAtOnceAndReplacementWaitsForTheNextFrame) {
    Director& d = Director::instance();
    TraceScene* a = TraceScene::create("A", &trace);
    d.runWithScene(a);
    EXPECT_EQ(d.getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(trace, "A+ ");
    frames(1);  // the pool lets go of A: only the director keeps it

    TraceScene* b = TraceScene::create("B", &trace);
    d.replaceScene(b);
    EXPECT_EQ(d.getRunningScene(), a);
    EXPECT_TRUE(d.hasPendingScene());
    EXPECT_EQ(trace, "A+ ");
    frames(1);
    EXPECT_EQ(d.getRunningScene(), b);
    EXPECT_FALSE(d.hasPendingScene());
    EXPECT_EQ(trace, "A+ A- Ac A~ B+ ")
        << "the old scene leaves and goes before the new one enters";
}

TEST_F(DirectorTest, SceneReplacedFromItsOwnTimerStopsRunningItsTimers) {
    Director& d = Director::instance();
    TraceScene* a = TraceScene::create("A", &trace);
    RefPtr<TraceScene> keepA(a);  // to read its counter after it left
    d.runWithScene(a);
    a->schedule(&TraceScene::tick, 0.f);
    TraceScene* b = TraceScene::create("B", &trace);
    // The pool alone keeps b until it is handed over, so the tick has to come in the very first
    // frame. Interval 0 sees to that.
    a->next = b;
    frames(1);
    EXPECT_EQ(d.getRunningScene(), a) << "the switch waits for the next frame";
    EXPECT_EQ(a->ticks, 1);
    // The first of these frames switches before timers run, otherwise ticks would reach 2. The
    // other two would expose a timer that survived the switch.
    frames(3);
    EXPECT_EQ(d.getRunningScene(), b);
    EXPECT_EQ(a->ticks, 1) << "the old scene's timers were cleaned up";
    EXPECT_FALSE(a->isScheduled(&TraceScene::tick));
    // There is no A~ because keepA still holds the scene.
    EXPECT_EQ(trace, "A+ A- Ac B+ ");
}

TEST_F(DirectorTest, NullScenesAreRefused) {
    Director& d = Director::instance();
    Scene* s = startScene();
    d.replaceScene(nullptr);
    d.runWithScene(nullptr);
    frames(1);
    EXPECT_EQ(d.getRunningScene(), s);
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(DirectorTest, ResetLeavesACleanEngine) {
    Director& d = Director::instance();
    Scene* s = startScene();
    Layer* layer = Layer::create();
    layer->setTouchEnabled(true);
    s->addChild(layer);
    layer->runAction(MoveBy::create(1.f, Vec2(1, 1)));
    RefPtr<Probe> loose(Probe::create());
    // This node never enters the scene, so taking down the scene cannot remove its timer. The
    // reset has to clear it separately.
    loose->schedule(&Probe::tick, 0.f);
    // No frame follows, so the reset meets a scene that is pending and has never entered.
    d.replaceScene(Scene::create());
    d.pause();
    // Counts the scene, the layer, the pending scene and loose. The RefPtr carries loose through
    // the reset, hence 3 fewer afterwards and not 4.
    const std::size_t live = Node::liveCount();
    // The reset frees the layer. Converting its pointer beforehand leaves a plain address to look
    // up afterwards.
    const TouchDelegate* receiver = layer;
    // Without this check the last expectation would also pass for a layer that had never
    // registered.
    ASSERT_TRUE(d.getTouchDispatcher().hasDelegate(receiver));

    d.reset();
    EXPECT_EQ(d.getRunningScene(), nullptr);
    EXPECT_FALSE(d.hasPendingScene());
    EXPECT_FALSE(d.isPaused());
    EXPECT_EQ(d.getTotalFrames(), 0u);
    EXPECT_EQ(d.getScheduler().timerCount(), 0u);
    EXPECT_EQ(d.getActionManager().totalRunningActions(), 0u);
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
    EXPECT_EQ(Node::liveCount(), live - 3) << "scene, layer and the pending scene are gone";
    EXPECT_FALSE(d.getTouchDispatcher().hasDelegate(receiver));
}

}  // namespace
