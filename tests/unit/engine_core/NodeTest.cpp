/*
 * Checks how nodes place, order and draw their children. Placements of a parent and a child run
 * through a table of expected boxes and points, and each point is converted both into and out of
 * the child's space. Child lists are compared as whole vectors, and a visit of a small tree is
 * recorded as one letter for each draw. No frame runs in these tests, so nodes held by the pool
 * stay valid until the fixture tears down.
 */
#include <string>

#include "EngineTest.h"
#include "eng/Renderer.h"

using namespace eng;

namespace {

using NodeTest = EngineTest;

// The position says where the anchor point lands in the parent's space. The anchor is a fraction
// of the size, with {0.5, 0.5} as the centre, and a positive rotation turns clockwise in degrees.
struct Placement {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scale;
    float rotation;
};

struct TransformCase {
    const char* name;
    Placement parent, child;
    Rect childBox;               // in the parent's space
    Vec2 worldPoint, nodePoint;  // the same point seen from the world and from the child
};

void place(Node* n, const Placement& p) {
    n->setPosition(p.position);
    n->setAnchorPoint(p.anchor);
    n->setContentSize(p.size);
    n->setScale(p.scale);
    n->setRotation(p.rotation);
}

TEST_F(NodeTest, BoundingBoxAndNodeSpaceUnderMovedScaledAndRotatedParents) {
    const Placement plain{{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, 1.f, 0.f};
    // In the second case the child's point (30, 40) moves by (10, 20) to (40, 60), doubles to (80,
    // 120) and moves by (100, 50) to (180, 170). In the third, a quarter turn clockwise takes (10,
    // 0) to (0, -10), which lands at (200, 90). In the last, the centred anchor puts the parent's
    // origin at (0, 50), so (5, 5) becomes (5, 55).
    const TransformCase cases[] = {
        {"scaled child around its centre",
         plain,
         {{50, 50}, {0.5f, 0.5f}, {20, 10}, 2.f, 0.f},
         Rect(30, 40, 40, 20),
         {30, 40},
         {0, 0}},
        {"moved and scaled parent",
         {{100, 50}, {0, 0}, {0, 0}, 2.f, 0.f},
         {{10, 20}, {0, 0}, {30, 40}, 1.f, 0.f},
         Rect(10, 20, 30, 40),
         {180, 170},
         {30, 40}},
        {"parent turned clockwise",
         {{200, 100}, {0, 0}, {0, 0}, 1.f, 90.f},
         {{0, 0}, {0, 0}, {10, 20}, 1.f, 0.f},
         Rect(0, 0, 10, 20),
         {200, 90},
         {10, 0}},
        {"child turned around its centre",
         plain,
         {{50, 50}, {0.5f, 0.5f}, {20, 10}, 1.f, 90.f},
         Rect(45, 40, 10, 20),
         {45, 60},
         {0, 0}},
        {"moved, scaled and turned parent",
         {{300, 200}, {0, 0}, {0, 0}, 0.5f, 180.f},
         {{40, 0}, {0, 0}, {10, 10}, 1.f, 0.f},
         Rect(40, 0, 10, 10),
         {275, 195},
         {10, 10}},
        {"anchored parent",
         {{100, 100}, {0.5f, 0.5f}, {200, 100}, 1.f, 0.f},
         {{0, 0}, {0, 0}, {10, 10}, 1.f, 0.f},
         Rect(0, 0, 10, 10),
         {5, 55},
         {5, 5}},
    };
    for (const TransformCase& c : cases) {
        Node* parent = Node::create();
        Node* child = Node::create();
        place(parent, c.parent);
        place(child, c.child);
        parent->addChild(child);
        // The box is in the parent's space, so moving, scaling or turning the parent does not
        // change it.
        const Rect box = child->boundingBox();
        // Turned values carry float rounding, hence a tolerance instead of equality.
        EXPECT_NEAR(box.getMinX(), c.childBox.getMinX(), 1e-3f) << c.name;
        EXPECT_NEAR(box.getMinY(), c.childBox.getMinY(), 1e-3f) << c.name;
        EXPECT_NEAR(box.size.width, c.childBox.size.width, 1e-3f) << c.name;
        EXPECT_NEAR(box.size.height, c.childBox.size.height, 1e-3f) << c.name;
        const Vec2 local = child->convertToNodeSpace(c.worldPoint);
        EXPECT_NEAR(local.x, c.nodePoint.x, 1e-3f) << c.name;
        EXPECT_NEAR(local.y, c.nodePoint.y, 1e-3f) << c.name;
        const Vec2 back = child->convertToWorldSpace(c.nodePoint);
        EXPECT_NEAR(back.x, c.worldPoint.x, 1e-3f) << c.name;
        EXPECT_NEAR(back.y, c.worldPoint.y, 1e-3f) << c.name;
    }
}

TEST_F(NodeTest, CollapsedNodeContainsNoPoint) {
    Node* n = Node::create();
    n->setContentSize(Size(10, 10));
    // Scale 0 squeezes the node into one point, so its transform has no inverse. The world point
    // asked for is the very one it collapses to, and plain (0, 0) as an answer would lie on the
    // corner of the box. The result has to fall outside.
    n->setScale(0.f);
    const Vec2 p = n->convertToNodeSpace(Vec2(0, 0));
    EXPECT_FALSE(Rect(0, 0, 10, 10).containsPoint(p));
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenInsertion) {
    Node* parent = Node::create();
    // By z, then by insertion: 1 and 4 at -1, 0 and 2 at 0, and 3 at 2. The tags are 100 plus the
    // index, so 102 is kids[2].
    const int zs[] = {0, -1, 0, 2, -1};
    std::vector<Node*> kids;
    for (int i = 0; i < 5; ++i) {
        kids.push_back(Node::create());
        parent->addChild(kids.back(), zs[i], 100 + i);
    }
    using V = std::vector<Node*>;
    EXPECT_EQ(parent->getChildren(), (V{kids[1], kids[4], kids[0], kids[2], kids[3]}));
    // kids[3] already has z 2. A reordered child goes behind those of its new level, as if it had
    // just been added.
    parent->reorderChild(kids[0], 2);
    EXPECT_EQ(parent->getChildren(), (V{kids[1], kids[4], kids[2], kids[3], kids[0]}));
    EXPECT_EQ(kids[0]->getZOrder(), 2);
    parent->reorderChild(kids[3], -5);
    EXPECT_EQ(parent->getChildren().front(), kids[3]);
    EXPECT_EQ(parent->getChildByTag(102), kids[2]);
    parent->removeChildByTag(102);
    EXPECT_EQ(parent->getChildByTag(102), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 4u);
}

TEST_F(NodeTest, RefusesToAddAChildTwiceOrAnAncestor) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    // Three refusals give three log lines: b already has a parent, a is above b and would close a
    // cycle, and null is no child.
    a->addChild(b);
    b->addChild(a);
    b->addChild(nullptr);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(logLines.size(), 3u);
}

// Records the order in which nodes draw.
class DrawProbe : public Node {
public:
    DrawProbe(std::string n, std::string* out) : name(std::move(n)), trace(out) { init(); }
    void draw(Renderer&, const AffineTransform& toWorld) override {
        *trace += name;
        // Keeps where the node's own origin lands in the world, which shows whether the transforms
        // add up along the tree.
        lastOrigin = toWorld.apply(Vec2(0, 0));
    }
    std::string name;
    std::string* trace;
    Vec2 lastOrigin;
};

TEST_F(NodeTest, VisitDrawsNegativeZFirstThenItselfAndSkipsHiddenSubtrees) {
    std::string trace;
    RefPtr<DrawProbe> root(new DrawProbe("R", &trace));
    root->release();  // RefPtr holds the only reference
    auto add = [&](Node* parent, const char* name, int z) {
        auto* n = new DrawProbe(name, &trace);
        parent->addChild(n, z);
        // The node starts with one reference and the parent takes its own in addChild, so this
        // leaves the parent as sole owner. Releasing before addChild would free the node.
        n->release();
        return n;
    };
    add(root.get(), "a", 1);
    DrawProbe* below = add(root.get(), "b", -1);
    DrawProbe* hidden = add(root.get(), "h", 0);
    add(hidden, "x", 0);
    DrawProbe* moved = add(below, "m", -2);
    hidden->setVisible(false);
    below->setPosition(10, 0);
    moved->setPosition(0, 5);
    root->setPosition(100, 100);

    root->visit(Director::instance().getRenderer(), AffineTransform::identity());
    // Children below 0 come before their parent, so m precedes b, and both precede R. Next h at 0
    // is hidden and takes x with it, and a at 1 comes last.
    EXPECT_EQ(trace, "mbRa");
    // The positions add up: (0, 5) within b, b at (10, 0) within R, and R at (100, 100).
    EXPECT_EQ(moved->lastOrigin, Vec2(110, 105));
}

}  // namespace
