/*
 * Implements the scene tree: each node holds a reference to its children, which point back to it
 * without owning it. Children stay sorted by z-order, and visit() relies on that to draw some
 * behind and some in front of their parent. Entering and leaving a running scene spreads down the
 * tree and resumes or pauses each node's timers and actions, which live in the director's
 * scheduler and action manager. Local transforms are computed on demand from position, anchor,
 * scale and rotation, and chained through the parents for world coordinates.
 */
#include "eng/Node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "eng/ActionManager.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Renderer.h"

namespace eng {
namespace {

std::size_t g_liveNodes = 0;
unsigned long long g_arrivals = 0;

Scheduler& scheduler() {
    return Director::instance().getScheduler();
}
ActionManager& actions() {
    return Director::instance().getActionManager();
}

}  // namespace

Node::Node() {
    ++g_liveNodes;
}

Node::~Node() {
    // The scheduler keeps plain pointers to its targets, so an entry left behind would call into
    // freed memory.
    actions().removeAllActionsFromTarget(this);
    scheduler().unscheduleAllForTarget(this);
    for (Node* child : children_) {
        // A child that someone else still holds survives this release and must not point to a dead
        // parent.
        child->parent_ = nullptr;
        child->release();
    }
    --g_liveNodes;
}

std::size_t Node::liveCount() {
    return g_liveNodes;
}

Node* Node::create() {
    auto* n = new Node();
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    // The pool releases this reference at its next drain; a caller that wants to keep the node
    // must retain it or add it to a parent before then.
    n->autorelease();
    return n;
}

bool Node::init() {
    return true;
}

// ---- Geometry ----------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    position_ = p;
}
void Node::setAnchorPoint(const Vec2& a) {
    anchor_ = a;
}
void Node::setContentSize(const Size& s) {
    contentSize_ = s;
}

void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
}
void Node::setScaleX(float s) {
    scaleX_ = s;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
}
float Node::getScale() const {
    // Reports the horizontal scale only, also when setScaleX() and setScaleY() made the two
    // differ.
    return scaleX_;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

// ---- Children ----------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Keeps the z-order and tag the child already has. A null child is passed on, and the full
    // overload reports it.
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("Node::addChild: no child");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    // Walks up from this node to the root. Adding an ancestor, or the node itself, would close a
    // loop that this walk and the world transforms would never leave.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            log("Node::addChild: a node cannot contain itself");
            return;
        }
    }
    child->retain();
    child->parent_ = this;
    child->tag_ = tag;
    insertChild(child, zOrder);
    // Runs after the child is fully linked, because onEnter() may run game code that looks at the
    // parent or the siblings.
    if (running_) child->onEnter();
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = ++g_arrivals;
    // After every child with a lower or equal z-order: equal z-orders keep insertion order.
    auto pos = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(pos, child);
}

// Searches direct children only. With duplicate tags the one first in z-order is returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        log("Node::reorderChild: not a child");
        return;
    }
    // Taken out and inserted afresh without touching the reference count. The child therefore
    // lands after its siblings of equal z-order, even if its z-order did not change.
    children_.erase(it);
    insertChild(child, zOrder);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || std::find(children_.begin(), children_.end(), child) == children_.end()) return;
    // Without cleanup the child keeps its timers and actions, paused by onExit(), and they go on
    // when it is added to a running parent again.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit() and cleanup() run game code, which may already have detached the child.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    // Gives back the reference taken by addChild(); the child may be destroyed here.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // Quietly nothing when there is no such child: callers clear tags that may be absent.
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> old;
    // The list is emptied before game code runs: a callback that removes one of these children
    // finds nothing and cannot release it twice, and children it adds are kept.
    old.swap(children_);
    for (Node* child : old) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may be gone when the call returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

// ---- Transforms --------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    // Scale, then turn clockwise by rotation_, both around the anchor, which lands on
    // position_ in the parent.
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.f;
    // Example: size 100x50, anchor (0.5, 0.5), position (200, 100), scale 1 and rotation 90 give
    // a=0, b=-1, c=1, d=0. The anchor is (50, 25) in node units, so tx = 200 - 25 = 175 and ty =
    // 100 + 50 = 150, and the anchor maps back to (200, 100).
    const float cs = std::cos(radians), sn = std::sin(radians);
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    const Vec2 anchor(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::parentToNodeTransform() const {
    return nodeToParentTransform().inverse();
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each parent is applied after what is below it, so the order of concat() matters.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    // If a node on the way to the root is scaled to zero, the inverse maps every point to NaN.
    return nodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    // The upright box around the turned rectangle, in the parent's coordinates: a 100x50 node
    // turned by 90 degrees yields 50x100. Children are not included.
    return nodeToParentTransform().applyToRect(
        Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

// ---- Actions -----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: no action");
        return nullptr;
    }
    // Starts paused while the node is outside a running scene; onEnter() resumes it.
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}
std::size_t Node::numberOfRunningActions() const {
    return actions().numberOfRunningActionsInTarget(this);
}

// ---- Scheduling --------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // Like actions, updates wait in paused state until the node enters.
    scheduler().scheduleUpdate(this, priority, !running_);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::scheduleTimer(const TimerKey& key, TimerCallback callback, float interval,
                         unsigned repeat, float delay) {
    scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::unscheduleTimer(const TimerKey& key) {
    scheduler().unschedule(this, key);
}

bool Node::isTimerScheduled(const TimerKey& key) const {
    return scheduler().isScheduled(this, key);
}

void Node::unscheduleAllSelectors() {
    scheduler().unscheduleAllForTarget(this);
}

// Called once per frame after scheduleUpdate(); does nothing unless overridden.
void Node::update(float) {}

// ---- Lifecycle ---------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are visited, so that a child added by one of their callbacks enters
    // at once through addChild().
    running_ = true;
    resumeSchedulerAndActions();
    // A snapshot, retained: an onEnter() may add or remove siblings. Children added meanwhile
    // already entered through addChild().
    forEachChildOfSnapshot([this](Node* child) {
        // An earlier callback may have removed this child or already made it enter.
        if (child->parent_ == this && !child->running_) child->onEnter();
    });
}

void Node::onExit() {
    // Cleared first, so that a child added while leaving does not enter.
    running_ = false;
    pauseSchedulerAndActions();
    forEachChildOfSnapshot([this](Node* child) {
        if (child->parent_ == this && child->running_) child->onExit();
    });
}

// The few children most nodes have are held on the stack: removing an actor from the world
// during a run takes no memory.
template <class F>
void Node::forEachChildOfSnapshot(F&& visit) {
    // Up to 16 children use the array; from 17 on the snapshot goes to the heap.
    constexpr std::size_t kOnStack = 16;
    if (children_.size() > kOnStack) {
        std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
        for (const auto& child : snapshot) visit(child.get());
        return;
    }
    std::array<RefPtr<Node>, kOnStack> snapshot;
    const std::size_t count = children_.size();
    // Copying into RefPtr retains each child, so none is destroyed while the callbacks run. Unused
    // slots stay null and are not visited.
    std::copy(children_.begin(), children_.end(), snapshot.begin());
    for (std::size_t i = 0; i < count; ++i) visit(snapshot[i].get());
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    // The size is read again at each step instead of holding iterators into the list.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

// ---- Drawing -----------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Hides the whole subtree, not just this node.
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld.concat(nodeToParentTransform());
    std::size_t i = 0;
    // Works because the list is sorted. With z-orders -1, 0 and 2 the drawing order is -1, this
    // node, 0, 2.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace eng
