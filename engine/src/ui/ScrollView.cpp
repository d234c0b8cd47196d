#include "eng/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "eng/Director.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"
#include "eng/TouchDispatcher.h"

namespace eng {

// Offsets and limits. The content offset is the container's position. Along x the container
// may move left until its right edge meets the window's right edge; along y down until its
// top meets the window's top. A container smaller than the window stays at the left (x) and
// at the top (y): a short top-down list starts under the window's top edge, a short strip at
// the window's left edge. Drags are clamped to these limits as they happen (no overscroll).

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    container_ = container ? container : Node::create();
    if (!container_) return false;
    container_->setAnchorPoint(Vec2());
    container_->setPosition(Vec2());
    addChild(container_);
    setAnchorPoint(Vec2());
    setPosition(Vec2());
    setViewSize(viewSize);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& s) {
    viewSize_ = s;
    setContentSize(s);
}

void ScrollView::setContentSizeOfContainer(const Size& s) {
    container_->setContentSize(s);
}

void ScrollView::setContentOffset(const Vec2& offset) {
    container_->setPosition(offset);
    onScrolled();
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

Vec2 ScrollView::minContainerOffset() const {
    const Size& c = container_->getContentSize();
    return Vec2(std::min(0.f, viewSize_.width - c.width * container_->getScaleX()),
                viewSize_.height - c.height * container_->getScaleY());
}

Vec2 ScrollView::maxContainerOffset() const {
    const Size& c = container_->getContentSize();
    return Vec2(0.f, std::max(0.f, viewSize_.height - c.height * container_->getScaleY()));
}

Rect ScrollView::getViewRect() const {
    return nodeToWorldTransform().applyToRect(Rect(Vec2(), viewSize_));
}

void ScrollView::registerWithTouchDispatcher() {
    Director::instance().getTouchDispatcher().addTargetedDelegate(this, kScrollViewTouchPriority,
                                                                  false);
}

bool ScrollView::shownOnScreen() const {
    if (!isRunning()) return false;
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool ScrollView::wouldTakeTouchAt(const Vec2& location) const {
    return touchId_ == -1 && shownOnScreen() && getViewRect().containsPoint(location);
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (touchId_ != -1 || !shownOnScreen()) return false;
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    touchId_ = touch->getId();
    dragging_ = false;
    touchMoved_ = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch->getId() != touchId_) return;
    const bool alongX = direction_ != ScrollDirection::Vertical;
    const bool alongY = direction_ != ScrollDirection::Horizontal;

    Vec2 delta;
    if (dragging_) {
        delta = touch->getLocation() - touch->getPreviousLocation();
    } else {
        // A small wobble of the finger is still a tap; once the finger has travelled past
        // the threshold the whole way from the start is applied, so the content follows it.
        const Vec2 moved = touch->getLocation() - touch->getStartLocation();
        const float travel = alongX && alongY ? moved.length()
                             : alongX         ? std::fabs(moved.x)
                                              : std::fabs(moved.y);
        if (travel <= kDragThreshold) return;
        dragging_ = true;
        touchMoved_ = true;
        delta = moved;
    }

    moveContentBy(delta);
}

bool ScrollView::moveContentBy(const Vec2& worldDelta) {
    // The delta is in world space; the container moves in this node's space.
    const AffineTransform toLocal = worldToNodeTransform();
    const Vec2 localDelta = toLocal.apply(worldDelta) - toLocal.apply(Vec2());
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    Vec2 offset = getContentOffset();
    if (direction_ != ScrollDirection::Vertical)
        offset.x = std::clamp(offset.x + localDelta.x, lo.x, hi.x);
    if (direction_ != ScrollDirection::Horizontal)
        offset.y = std::clamp(offset.y + localDelta.y, lo.y, hi.y);
    if (offset == getContentOffset()) return false;
    setContentOffset(offset);
    return true;
}

bool ScrollView::scrollBy(const Vec2& delta) {
    Vec2 d = delta;
    if (direction_ == ScrollDirection::Horizontal && d.x == 0.f) d = Vec2(-delta.y, 0.f);
    return moveContentBy(d);
}

void ScrollView::scrollToShow(const Rect& r) {
    const Rect w = getViewRect();
    // The shift along one axis that brings [lo, hi] inside [wlo, whi]; an item larger than
    // the window shows its left edge, or its top edge (a top-down list reads from the top).
    auto shift = [](float lo, float hi, float wlo, float whi, bool keepHigh) {
        if (hi - lo > whi - wlo) return keepHigh ? whi - hi : wlo - lo;
        if (lo < wlo) return wlo - lo;
        if (hi > whi) return whi - hi;
        return 0.f;
    };
    moveContentBy(Vec2(shift(r.getMinX(), r.getMaxX(), w.getMinX(), w.getMaxX(), false),
                       shift(r.getMinY(), r.getMaxY(), w.getMinY(), w.getMaxY(), true)));
}

namespace {

// The menus in a list's rows take touches before the list does; the wheel scrolls it anyway.
bool insideView(const TouchDelegate* delegate, const void* view) {
    for (auto* n = dynamic_cast<const Node*>(delegate); n; n = n->getParent())
        if (n == view) return true;
    return false;
}

void collectScrollViews(Node* node, std::vector<ScrollView*>& out) {
    if (!node->isVisible()) return;
    if (auto* view = dynamic_cast<ScrollView*>(node)) out.push_back(view);
    for (Node* child : node->getChildren()) collectScrollViews(child, out);
}

}  // namespace

bool ScrollView::scrollAt(const Vec2& location, const Vec2& delta) {
    Node* scene = Director::instance().getRunningScene();
    if (!scene) return false;
    std::vector<ScrollView*> views;
    collectScrollViews(scene, views);
    const TouchDispatcher& touches = Director::instance().getTouchDispatcher();
    // Drawn last is on top.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        ScrollView* view = *it;
        if (view->wouldTakeTouchAt(location) &&
            touches.wouldReach(view, location, &insideView, static_cast<const Node*>(view)))
            return view->scrollBy(delta);
    }
    return false;
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch->getId() != touchId_) return;
    touchId_ = -1;
    dragging_ = false;
}

// Not forwarded to onTouchEnded: subclasses react to a real release only.
void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch->getId() != touchId_) return;
    touchId_ = -1;
    dragging_ = false;
}

void ScrollView::onScrolled() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    const AffineTransform nodeToWorld = parentToWorld.concat(nodeToParentTransform());
    renderer.pushClip(nodeToWorld.applyToRect(Rect(Vec2(), viewSize_)));
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
}

}  // namespace eng
