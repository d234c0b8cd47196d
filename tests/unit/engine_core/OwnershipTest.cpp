/*
 * Checks what keeps a node alive and when it is freed, by watching the count of live nodes around
 * each step. A created node's first reference belongs to the pool, which gives it back when
 * drained, while parents and RefPtr hold references of their own. The counts are compared with a
 * base taken inside the test, so nodes that already exist do not matter.
 */
#include "EngineTest.h"
#include "eng/ActionManager.h"
#include "eng/AutoreleasePool.h"
#include "eng/InstantActions.h"
#include "eng/IntervalActions.h"
#include "eng/Scheduler.h"

using namespace eng;

namespace {

using OwnershipTest = EngineTest;

TEST_F(OwnershipTest, PoolFreesWhatNobodyKept) {
    const std::size_t base = Node::liveCount();
    Node* parent = Node::create();
    Node* kept = Node::create();
    // Nobody takes this one, so the drain frees it and base + 3 becomes base + 2.
    Node::create();
    parent->addChild(kept);
    RefPtr<Node> owner(parent);
    EXPECT_EQ(Node::liveCount(), base + 3);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Node::liveCount(), base + 2);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    owner.reset();
    EXPECT_EQ(Node::liveCount(), base) << "a parent releases its children when it goes";
}

// Its destructor autoreleases a new node, which the same drain must free.
class Chain : public Node {
public:
    explicit Chain(int n) : left_(n) {}
    ~Chain() override {
        if (left_ > 0) (new Chain(left_ - 1))->autorelease();
    }

private:
    int left_;
};

TEST_F(OwnershipTest, DrainReleasesWhatDestructorsAutorelease) {
    const std::size_t base = Node::liveCount();
    (new Chain(3))->autorelease();
    // Chain(3) leaves Chain(2), and so on down to 0, each entering the pool while it is being
    // emptied. Going through just the entries present at the start would leave the later ones
    // behind.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Node::liveCount(), base);
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST_F(OwnershipTest, RemovedChildWithRunningActionAndTimerIsFreedCleanly) {
    Scene* scene = startScene();
    frames(1);
    const std::size_t base = Node::liveCount();
    // Both ways of removal must end the same: a running action or a timer may not keep a removed
    // node alive.
    for (bool cleanup : {true, false}) {
        Probe* child = Probe::create();
        Probe* grandchild = Probe::create();
        child->addChild(grandchild);
        scene->addChild(child);
        child->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
        // The callback's target is the node that runs the action. If the action held a reference
        // back to it, the two would keep each other alive.
        grandchild->runAction(
            Sequence::create({DelayTime::create(5.f), CallFunc::create(grandchild, &Probe::call)}));
        child->schedule(&Probe::tick, 0.f);
        grandchild->scheduleUpdate();
        frames(2);
        ASSERT_EQ(child->ticks, 2);
        child->removeFromParentAndCleanup(cleanup);
        frames(3);
        EXPECT_EQ(Node::liveCount(), base) << "cleanup " << cleanup;
        EXPECT_EQ(Director::instance().getActionManager().totalRunningActions(), 0u);
        EXPECT_EQ(Director::instance().getScheduler().timerCount(), 0u);
        EXPECT_FALSE(Director::instance().getScheduler().isUpdateScheduled(grandchild));
    }
}

TEST_F(OwnershipTest, RefPtrSharesOwnership) {
    Node* n = Node::create();
    RefPtr<Node> a(n);
    RefPtr<Node> b = a;
    // The pool, a and b make three. The move hands b's reference to c without changing the count,
    // and after the reset and the drain c's is the last.
    EXPECT_EQ(n->getReferenceCount(), 3u);
    RefPtr<Node> c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(n->getReferenceCount(), 3u);
    a.reset();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(n->getReferenceCount(), 1u);
    EXPECT_EQ(c, n);
}

}  // namespace
