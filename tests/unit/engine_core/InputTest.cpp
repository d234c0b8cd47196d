/*
 * Checks which receivers get a touch or key event, in what order, and what happens when receivers
 * come or go during a dispatch. Receivers write two-letter marks into a shared string and can run
 * a hook inside a callback, which lets a test change the dispatcher while it is delivering. A
 * touch is followed by its id from began to ended or cancelled, and a receiver that refused it at
 * began hears no more of it. The layer tests add a running scene, because a layer gets input only
 * while it is running and enabled.
 */
#include <functional>
#include <string>

#include "EngineTest.h"
#include "eng/KeypadDispatcher.h"
#include "eng/Layer.h"
#include "eng/TouchDispatcher.h"

using namespace eng;

namespace {

// Writes "<name><event>" into a shared trace: b(egan) m(oved) e(nded) c(ancelled).
class Receiver : public TouchDelegate {
public:
    Receiver(char name, bool takes, std::string* trace)
        : name_(name), takes_(takes), trace_(trace) {}
    // The hook runs before the answer is given, so a receiver can remove itself and still claim
    // the touch.
    bool onTouchBegan(Touch*) override {
        record('b');
        // Hooks are optional, and calling an empty std::function would throw.
        if (onBegan) onBegan();
        return takes_;
    }
    void onTouchMoved(Touch*) override {
        record('m');
        if (onMoved) onMoved();
    }
    void onTouchEnded(Touch*) override {
        record('e');
        if (onEnded) onEnded();
    }
    void onTouchCancelled(Touch*) override { record('c'); }
    std::function<void()> onBegan, onMoved, onEnded;

private:
    // Receiver T at began writes "Tb " with a trailing blank, which is why the expected strings
    // end in one.
    void record(char event) {
        *trace_ += name_;
        *trace_ += event;
        *trace_ += ' ';
    }
    char name_;
    bool takes_;
    std::string* trace_;
};

class TouchTest : public EngineTest {
protected:
    TouchDispatcher& touches() { return Director::instance().getTouchDispatcher(); }
    void tap(int id = 0) {
        touches().touchBegan(id, Vec2(1, 1));
        touches().touchMoved(id, Vec2(2, 2));
        touches().touchEnded(id, Vec2(3, 3));
    }
    std::string trace;
};

TEST_F(TouchTest, PriorityOrderSwallowingAndClaimedOnlyDelivery) {
    Receiver late('L', true, &trace), first('F', true, &trace), equal('E', true, &trace),
        refuses('R', false, &trace), swallower('S', true, &trace), after('A', true, &trace);
    // Lower numbers come first and equal ones keep the order of adding, so began goes to F at -10,
    // then to E, R and S at 0. S swallows the touch, so A at 0 and L at 5 never see it. R refused
    // and is missing from the moved and ended rounds.
    touches().addTargetedDelegate(&late, 5, false);
    touches().addTargetedDelegate(&equal, 0, false);
    touches().addTargetedDelegate(&first, -10, false);
    touches().addTargetedDelegate(&refuses, 0, false);
    touches().addTargetedDelegate(&swallower, 0, true);
    touches().addTargetedDelegate(&after, 0, false);
    tap();
    EXPECT_EQ(trace, "Fb Eb Rb Sb Fm Em Sm Fe Ee Se ");
}

TEST_F(TouchTest, CancelReachesOnlyTheReceiversThatTookTheTouch) {
    Receiver takes('T', true, &trace), refuses('R', false, &trace);
    // R is asked first and refuses, so the touch goes on to T, which claims it and alone hears of
    // the cancel.
    touches().addTargetedDelegate(&refuses, -1, false);
    touches().addTargetedDelegate(&takes, 0, true);
    touches().touchBegan(4, Vec2(0, 0));
    touches().touchCancelled(4, Vec2(0, 0));
    touches().touchMoved(4, Vec2(1, 0));  // that touch is over
    touches().touchEnded(7, Vec2(1, 0));  // never began
    EXPECT_EQ(trace, "Rb Tb Tc ");
}

TEST_F(TouchTest, ReceiverAddedDuringDispatchWaitsForTheNextTouch) {
    Receiver opener('O', true, &trace), popup('P', true, &trace);
    // With priority -100 and swallowing, P would take the touch from O if it joined at once. The
    // first tap therefore stays with O throughout, and in the second one P comes first and leaves
    // nothing for O.
    opener.onBegan = [&] { touches().addTargetedDelegate(&popup, -100, true); };
    touches().addTargetedDelegate(&opener, 0, false);
    tap();
    EXPECT_EQ(trace, "Ob Om Oe ");
    EXPECT_TRUE(touches().hasDelegate(&popup));
    trace.clear();
    opener.onBegan = nullptr;
    tap();
    EXPECT_EQ(trace, "Pb Pm Pe ");
}

TEST_F(TouchTest, ReceiverRemovedDuringDispatchIsNeverCalledAgain) {
    Receiver closer('C', true, &trace), victim('V', true, &trace);
    closer.onBegan = [&] { touches().removeDelegate(&victim); };
    touches().addTargetedDelegate(&closer, 0, false);
    // Priority 1 puts V behind C, so V is still waiting for this same began when C removes it, and
    // has to be passed over.
    touches().addTargetedDelegate(&victim, 1, false);
    tap();
    EXPECT_EQ(trace, "Cb Cm Ce ");
    EXPECT_FALSE(touches().hasDelegate(&victim));
}

TEST_F(TouchTest, RemovedClaimerGetsNothingMoreOfItsTouch) {
    Receiver watcher('W', true, &trace), claimer('K', true, &trace);
    // W comes before K in the order, so K has claimed the touch but not yet received this move
    // when it is removed. It gets neither the move nor the end.
    watcher.onMoved = [&] { touches().removeDelegate(&claimer); };
    touches().addTargetedDelegate(&watcher, -1, false);
    touches().addTargetedDelegate(&claimer, 0, true);
    tap();
    EXPECT_EQ(trace, "Wb Kb Wm We ");
    trace.clear();
    touches().addTargetedDelegate(&claimer, 0, true);  // registering again starts afresh
    watcher.onMoved = nullptr;
    // The removal now comes one event later, so K still gets its move and misses just the end.
    watcher.onEnded = [&] { touches().removeDelegate(&claimer); };
    tap();
    EXPECT_EQ(trace, "Wb Kb Wm Km We ");
}

TEST_F(TouchTest, ReceiverRemovingItselfWhileTakingATouch) {
    Receiver once('1', true, &trace), next('N', true, &trace);
    once.onBegan = [&] { touches().removeDelegate(&once); };
    touches().addTargetedDelegate(&once, 0, true);
    touches().addTargetedDelegate(&next, 1, false);
    tap();
    EXPECT_EQ(trace, "1b ") << "it took and swallowed the touch, but gets no more of it";
}

TEST_F(TouchTest, StoppedDispatchDeliversNothing) {
    Receiver r('R', true, &trace);
    touches().addTargetedDelegate(&r, 0, true);
    touches().setDispatchEvents(false);
    tap();
    EXPECT_EQ(trace, "");
}

// A layer that counts what reaches it.
class InputLayer : public Layer {
public:
    static InputLayer* create() {
        auto* l = new InputLayer();
        l->init();
        l->autorelease();
        return l;
    }
    bool onTouchBegan(Touch*) override {
        ++touches;
        return true;
    }
    void keyBackClicked() override {
        ++backs;
        if (trace) *trace += mark;
        // Leaves the dispatcher from inside the dispatch that is calling this layer.
        if (unregisterOnBack) setKeypadEnabled(false);
    }
    void keyMenuClicked() override { ++menus; }
    int touches = 0, backs = 0, menus = 0;
    bool unregisterOnBack = false;
    std::string* trace = nullptr;
    char mark = 'L';
};

// Covers three states in which a layer must get nothing: enabled but not yet in the scene, in the
// scene but disabled, and enabled again but removed from the scene.
TEST_F(TouchTest, LayerTakesTouchesAndKeysOnlyWhileRunningAndEnabled) {
    Scene* scene = startScene();
    InputLayer* layer = InputLayer::create();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    KeypadDispatcher& keys = Director::instance().getKeypadDispatcher();
    tap();
    keys.dispatchBack();
    EXPECT_EQ(layer->touches, 0) << "not running yet";
    EXPECT_EQ(layer->backs, 0);

    scene->addChild(layer);
    // Stands behind the layer to show that the touch stops there. The trace is checked before the
    // layer is disabled, since later taps do reach this receiver.
    Receiver behind('B', true, &trace);
    touches().addTargetedDelegate(&behind, 1, false);
    tap();
    keys.dispatchBack();
    keys.dispatchMenu();
    EXPECT_EQ(layer->touches, 1);
    EXPECT_EQ(trace, "") << "the layer swallows at priority 0";
    EXPECT_EQ(layer->backs, 1);
    EXPECT_EQ(layer->menus, 1);

    layer->setTouchEnabled(false);
    tap();
    EXPECT_EQ(layer->touches, 1);
    layer->setTouchEnabled(true);
    // The scene gives up its reference here, but no frame has run since the layer was created, so
    // the pool still holds it and its counters can be read below.
    layer->removeFromParentAndCleanup(false);
    tap();
    keys.dispatchBack();
    EXPECT_EQ(layer->touches, 1);
    EXPECT_EQ(layer->backs, 1);
}

TEST_F(TouchTest, KeysGoToTheMostRecentReceiverFirstAndItMayUnregister) {
    Scene* scene = startScene();
    InputLayer* older = InputLayer::create();
    InputLayer* newer = InputLayer::create();
    std::string order;
    older->trace = newer->trace = &order;
    older->mark = 'O';
    newer->mark = 'N';
    newer->unregisterOnBack = true;
    // Enabling and adding both go from older to newer, so newer is the most recent receiver
    // whichever of the two steps registers it.
    for (InputLayer* l : {older, newer}) {
        l->setKeypadEnabled(true);
        scene->addChild(l);
    }
    // The first press reaches N, which unregisters, and then still O. The second finds O alone,
    // which makes NOO. Unlike a swallowed touch, a key goes on to the next receiver.
    Director::instance().getKeypadDispatcher().dispatchBack();
    Director::instance().getKeypadDispatcher().dispatchBack();
    EXPECT_EQ(order, "NOO");
}

}  // namespace
