/*
 * Walks the visible node tree from the root, parents before children, and lists what keyboard
 * focus could land on. visit carries the transform to world space downwards and keeps a stack of
 * enclosing scroll views with their clipped windows. Focus targets and menu items both end in add,
 * which uses the top of those stacks to tell whether a button is in view, merely scrolled out, or
 * to be left out.
 */
#include "FocusScan.h"

#include "eng/Director.h"
#include "eng/Menu.h"
#include "eng/MenuItem.h"
#include "eng/Node.h"
#include "eng/ScrollView.h"
#include "eng/TouchDispatcher.h"

namespace eng {
namespace {

struct Walk {
    const TouchDispatcher& touches;
    std::vector<FocusCandidate>& out;
    std::vector<ScrollView*>& scrollers;
    std::vector<Rect>& windows;
};

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    // Rectangles that do not meet give an empty one: spans 0 to 100 and 150 to 200 give x0 = 150,
    // x1 = 100 and a width of 0, not -50.
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

// The receiver that gets a touch on a focus target: its nearest registered ancestor.
const TouchDelegate* receiverOf(const Node* node, const TouchDispatcher& touches) {
    for (const Node* n = node; n; n = n->getParent()) {
        auto* delegate = dynamic_cast<const TouchDelegate*>(n);
        if (delegate && touches.hasDelegate(delegate)) return delegate;
    }
    return nullptr;
}

void add(Walk& walk, Node* node, const Rect& rect, const TouchDelegate* receiver,
         bool receiverTakes) {
    if (!receiver) return;
    FocusCandidate c;
    c.node = node;
    c.rect = rect;
    c.scroller = walk.scrollers.empty() ? nullptr : walk.scrollers.back();
    const Vec2 centre(rect.getMidX(), rect.getMidY());
    c.inView = walk.windows.back().containsPoint(centre);
    // In view, the receiver must both accept this node and be the one a touch at the centre
    // reaches. Scrolled out, neither can be judged yet, so being registered is enough; a scan
    // after scrolling decides.
    if (c.inView) {
        if (!receiverTakes || !walk.touches.wouldReach(receiver, centre)) return;
    } else if (!c.scroller || !walk.touches.hasDelegate(receiver)) {
        return;  // off the screen, not in a list that could scroll it in
    }
    walk.out.push_back(c);
}

void addMenuItems(Walk& walk, Menu* menu, const AffineTransform& menuToWorld) {
    // The same two conditions make Menu::onTouchBegan refuse a touch.
    if (!menu->isEnabled() || !menu->isRunning()) return;
    for (Node* child : menu->getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Rect rect = menuToWorld.applyToRect(item->rect());
        const Vec2 centre(rect.getMidX(), rect.getMidY());
        // Another item of the same menu drawn over this one's centre would get the touch.
        const bool takes = menu->itemAt(centre) == item;
        add(walk, item, rect, menu, takes);
    }
}

void visit(Walk& walk, Node* node, const AffineTransform& parentToWorld) {
    if (!node->isVisible()) return;
    const AffineTransform toWorld = parentToWorld.concat(node->nodeToParentTransform());
    if (node->isFocusTarget()) {
        const Size& s = node->getContentSize();
        const TouchDelegate* receiver = receiverOf(node, walk.touches);
        add(walk, node, toWorld.applyToRect(Rect(0.f, 0.f, s.width, s.height)), receiver,
            receiver && receiver->acceptsFocusOn(node));
    }
    if (auto* menu = dynamic_cast<Menu*>(node)) addMenuItems(walk, menu, toWorld);
    auto* scroller = dynamic_cast<ScrollView*>(node);
    if (scroller) {
        // Pushed only after the scroll view itself was handled, so it counts as lying in the outer
        // list, not in its own. The pops below must match, or later siblings would be clipped by
        // this window.
        const Rect window = scroller->getViewRect();
        walk.windows.push_back(intersection(walk.windows.back(), window));
        walk.scrollers.push_back(scroller);
    }
    for (Node* child : node->getChildren()) visit(walk, child, toWorld);
    if (scroller) {
        walk.windows.pop_back();
        walk.scrollers.pop_back();
    }
}

}  // namespace

void FocusScan::run(Node* root, std::vector<FocusCandidate>& out) {
    // Clearing comes before the null check, so no root gives an empty list. Pointers into the list
    // from an earlier run are dead from here on.
    out.clear();
    if (!root) return;
    scrollers_.clear();
    // The screen stays at the bottom of the stack, so windows.back() is valid throughout the walk,
    // even outside any scroll view.
    windows_.assign(1, Rect(Vec2(), Director::instance().getWinSize()));
    Walk walk{Director::instance().getTouchDispatcher(), out, scrollers_, windows_};
    visit(walk, root, AffineTransform::identity());
}

}  // namespace eng
