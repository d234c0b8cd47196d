#include "eng/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "FocusScan.h"
#include "eng/Director.h"
#include "eng/Image.h"
#include "eng/Node.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"
#include "eng/ScrollView.h"
#include "eng/Texture2D.h"

namespace eng {
namespace {

constexpr float kRingGap = 3.f;    // between the button and the ring, design pixels
constexpr float kRingWidth = 4.f;  // design pixels
constexpr Color3B kRingColor{255, 214, 0};
// The ring: a bright band between two dark edges, so that it shows on dark scenes and on the
// cream panels alike.
constexpr float kRingEdge = 2.f;  // design pixels
constexpr Color3B kRingEdgeColor{70, 35, 0};

Vec2 centreOf(const Rect& r) {
    return Vec2(r.getMidX(), r.getMidY());
}

// Reading order: rows from the top, each from the left. A thing belongs to the row of the
// topmost one whose height its centre lies within, so that a button set a little higher than its
// neighbours is still read in its row.
template <class T, class RectOf>
void sortInRows(std::vector<T>& things, RectOf rectOf) {
    std::sort(things.begin(), things.end(), [&](const T& a, const T& b) {
        const Rect &ra = rectOf(a), &rb = rectOf(b);
        if (ra.getMidY() != rb.getMidY()) return ra.getMidY() > rb.getMidY();
        return ra.getMidX() < rb.getMidX();
    });
    for (auto row = things.begin(); row != things.end();) {
        const float bottom = rectOf(*row).getMinY();
        auto end = std::find_if(row, things.end(),
                                [&](const T& t) { return rectOf(t).getMidY() < bottom; });
        std::stable_sort(row, end, [&](const T& a, const T& b) {
            return rectOf(a).getMidX() < rectOf(b).getMidX();
        });
        row = end;
    }
}

// A scrolled list is read where its window is, whole, its own buttons (scrolled out or not) in
// their reading order: Tab goes through a list to its end before it goes on.
void sortInReadingOrder(std::vector<const FocusCandidate*>& order) {
    sortInRows(order, [](const FocusCandidate* c) -> const Rect& { return c->rect; });
    struct Unit {
        Rect rect;
        const FocusCandidate* button;  // or, for a list, null
        const ScrollView* list;
    };
    std::vector<Unit> units;
    for (const FocusCandidate* c : order) {
        if (!c->scroller) {
            units.push_back({c->rect, c, nullptr});
        } else if (std::none_of(units.begin(), units.end(),
                                [c](const Unit& u) { return u.list == c->scroller; })) {
            units.push_back({c->scroller->getViewRect(), nullptr, c->scroller});
        }
    }
    sortInRows(units, [](const Unit& u) -> const Rect& { return u.rect; });
    const std::vector<const FocusCandidate*> byRect = order;
    order.clear();
    for (const Unit& u : units) {
        if (u.button) {
            order.push_back(u.button);
            continue;
        }
        for (const FocusCandidate* c : byRect)
            if (c->scroller == u.list) order.push_back(c);
    }
}

// How far `to` lies from `from` in `direction`: negative when it does not lie that way. Buttons
// in line (overlapping across the direction) are preferred over those to the side; across, the
// gap between the two buttons' extents counts, not between their centres, so that a wide button
// a little to the side is nearer than a small one far along.
float distanceToward(const Rect& from, const Rect& to, FocusDirection direction) {
    const Vec2 a = centreOf(from), b = centreOf(to);
    auto gap = [](float aLo, float aHi, float bLo, float bHi) {
        return std::max(0.f, std::max(bLo - aHi, aLo - bHi));
    };
    float along = 0.f, across = 0.f;
    switch (direction) {
        case FocusDirection::Up:
        case FocusDirection::Down:
            along = direction == FocusDirection::Up ? b.y - a.y : a.y - b.y;
            across = gap(from.getMinX(), from.getMaxX(), to.getMinX(), to.getMaxX());
            break;
        case FocusDirection::Left:
        case FocusDirection::Right:
            along = direction == FocusDirection::Right ? b.x - a.x : a.x - b.x;
            across = gap(from.getMinY(), from.getMaxY(), to.getMinY(), to.getMaxY());
            break;
    }
    if (along < 1.f) return -1.f;
    return along + 2.f * across;
}

constexpr std::size_t kCoveredKept = 4;  // openers remembered under popups over popups
// A list whose further rows are not built yet (or have no button) is scrolled this part of its
// window at a time, at most so many times, while focus looks for its next button.
constexpr float kListStep = 0.5f;
constexpr int kListSteps = 40;

// Scrolls `list` a step so that more of it shows in `direction`; false at its end.
bool scrollAlong(ScrollView* list, FocusDirection direction) {
    const Size& view = list->getViewSize();
    const ScrollDirection d = list->getDirection();
    const bool vertical = direction == FocusDirection::Up || direction == FocusDirection::Down;
    if (vertical ? d == ScrollDirection::Horizontal : d == ScrollDirection::Vertical) return false;
    switch (direction) {
        case FocusDirection::Down:  // what lies below shows as the content moves up
            return list->scrollBy(Vec2(0.f, view.height * kListStep));
        case FocusDirection::Up:
            return list->scrollBy(Vec2(0.f, -view.height * kListStep));
        case FocusDirection::Right:
            return list->scrollBy(Vec2(-view.width * kListStep, 0.f));
        case FocusDirection::Left:
            return list->scrollBy(Vec2(view.width * kListStep, 0.f));
    }
    return false;
}

// Tab's way along a list: down a list that scrolls up and down, else right.
FocusDirection readingWay(const ScrollView* list, bool forward) {
    if (list->getDirection() == ScrollDirection::Horizontal)
        return forward ? FocusDirection::Right : FocusDirection::Left;
    return forward ? FocusDirection::Down : FocusDirection::Up;
}

}  // namespace

FocusNavigator::FocusNavigator() : scan_(std::make_unique<FocusScan>()) {}
FocusNavigator::~FocusNavigator() = default;

void FocusNavigator::scan() {
    scan_->run(Director::instance().getRunningScene(), all_);
}

const FocusCandidate* FocusNavigator::find(const Node* node) const {
    for (const FocusCandidate& c : all_)
        if (c.node == node) return &c;
    return nullptr;
}

const std::vector<FocusCandidate>& FocusNavigator::candidates() {
    scan();
    inView_.clear();
    for (const FocusCandidate& c : all_)
        if (c.inView) inView_.push_back(c);
    return inView_;
}

bool FocusNavigator::focusOn(const FocusCandidate& candidate) {
    Node* node = candidate.node;
    if (candidate.scroller) {
        candidate.scroller->scrollToShow(candidate.rect);
        scan();  // scrolling moves the buttons, and a list may build or reuse its rows
        const FocusCandidate* now = find(node);
        if (!now || !now->inView) return false;
        focusedRect_ = now->rect;
    } else if (!candidate.inView) {
        return false;
    } else {
        focusedRect_ = candidate.rect;
    }
    focused_ = node;
    return true;
}

bool FocusNavigator::focusFirst(bool last) {
    order_.clear();
    for (const FocusCandidate& c : all_)
        if (c.inView) order_.push_back(&c);
    if (order_.empty()) return false;
    sortInReadingOrder(order_);
    return focusOn(last ? *order_.back() : *order_.front());
}

// The nearest button from `from` in `direction` (those scrolled out only along their own list),
// or null.
const FocusCandidate* FocusNavigator::nearest(const Rect& from, const ScrollView* list,
                                              FocusDirection direction,
                                              const FocusCandidate* skip) const {
    const FocusCandidate* best = nullptr;
    float bestDistance = 0.f;
    for (const FocusCandidate& c : all_) {
        // A list scrolls when focus moves along it from inside, not from outside.
        if (&c == skip || (!c.inView && (!list || c.scroller != list))) continue;
        const float d = distanceToward(from, c.rect, direction);
        if (d >= 0.f && (!best || d < bestDistance)) {
            best = &c;
            bestDistance = d;
        }
    }
    return best;
}

bool FocusNavigator::move(FocusDirection direction) {
    scan();
    const FocusCandidate* current = focused_ ? find(focused_.get()) : nullptr;
    if (!current || !current->inView) {
        // The first arrow goes that way from the middle of the screen (a popup's page arrow
        // on the right, the play button below), else to the first button.
        const Size win = Director::instance().getWinSize();
        const Rect middle(win.width / 2, win.height / 2, 0.f, 0.f);
        if (const FocusCandidate* c = nearest(middle, nullptr, direction, nullptr)) {
            const FocusCandidate chosen = *c;
            return focusOn(chosen);
        }
        return focusFirst(false);
    }
    const FocusCandidate* best = nearest(current->rect, current->scroller, direction, current);
    // Focus leaves a list only at its end: until then the list scrolls on to its next button.
    for (int steps = 0; current->scroller && (!best || best->scroller != current->scroller) &&
                        steps < kListSteps && scrollAlong(current->scroller, direction);
         ++steps) {
        scan();
        current = find(focused_.get());
        if (!current) return focusFirst(false);
        best = nearest(current->rect, current->scroller, direction, current);
    }
    const FocusCandidate chosen = best ? *best : *current;  // at the edge: focus stays
    return focusOn(chosen);
}

bool FocusNavigator::focus(Node* node) {
    scan();
    const FocusCandidate* c = node ? find(node) : nullptr;
    if (!c) return false;
    const FocusCandidate chosen = *c;
    return focusOn(chosen);
}

bool FocusNavigator::next() {
    return step(true);
}

bool FocusNavigator::previous() {
    return step(false);
}

bool FocusNavigator::step(bool forward) {
    scan();
    const FocusCandidate* current = focused_ ? find(focused_.get()) : nullptr;
    if (!current || !current->inView) return focusFirst(!forward);
    const FocusCandidate* chosen = following(*current, forward);
    // Focus leaves a list only at its end: until then the list scrolls on to its next button.
    for (int steps = 0;
         current->scroller && chosen->scroller != current->scroller && steps < kListSteps &&
         scrollAlong(current->scroller, readingWay(current->scroller, forward));
         ++steps) {
        scan();
        current = find(focused_.get());
        if (!current) return focusFirst(!forward);
        chosen = following(*current, forward);
    }
    // Into a list from outside: from its start (Shift+Tab: from its end).
    if (ScrollView* list = chosen->scroller; list && list != current->scroller) {
        for (int steps = 0; steps < kListSteps && scrollAlong(list, readingWay(list, !forward));
             ++steps) {
        }
        scan();
        chosen = nullptr;
        order_.clear();
        for (const FocusCandidate& c : all_)
            if (c.scroller == list) order_.push_back(&c);
        sortInReadingOrder(order_);
        if (order_.empty()) return false;
        chosen = forward ? order_.front() : order_.back();
    }
    const FocusCandidate target = *chosen;
    return focusOn(target);
}

// The button after (or before) `current` in reading order, round at the ends.
const FocusCandidate* FocusNavigator::following(const FocusCandidate& current, bool forward) {
    order_.clear();
    for (const FocusCandidate& c : all_)
        if (c.inView || c.scroller) order_.push_back(&c);
    sortInReadingOrder(order_);
    const auto at = std::find(order_.begin(), order_.end(), &current) - order_.begin();
    const auto count = static_cast<std::ptrdiff_t>(order_.size());
    return order_[(at + (forward ? 1 : count - 1)) % count];
}

const FocusCandidate* FocusNavigator::stillFocused() {
    if (!focused_) return nullptr;
    scan();
    if (const FocusCandidate* c = find(focused_.get()); c && c->inView) {
        focusedRect_ = c->rect;
        return c;
    }
    // A button that gave way to another in the same place (buy becoming wear, a switch turned
    // over) hands the focus on; anything else drops it.
    const Vec2 was = centreOf(focusedRect_);
    for (const FocusCandidate& c : all_) {
        if (c.inView && c.rect.containsPoint(was) && focusedRect_.containsPoint(centreOf(c.rect))) {
            focused_ = c.node;
            focusedRect_ = c.rect;
            return &c;
        }
    }
    // Covered (a popup over it) or gone: remembered, so that focus comes back to it once it
    // can be reached again.
    const Node* scene = Director::instance().getRunningScene();
    if (scene != coveredScene_) {
        covered_.clear();
        coveredScene_ = scene;
    }
    covered_.push_back(focused_);
    if (covered_.size() > kCoveredKept) covered_.erase(covered_.begin());
    focused_.reset();
    return nullptr;
}

// With nothing focused, the newest remembered button that can be reached again takes the focus
// back (the button that opened a popup, once the popup closed).
void FocusNavigator::restoreCovered() {
    if (covered_.empty()) return;
    if (Director::instance().getRunningScene() != coveredScene_) {
        covered_.clear();
        return;
    }
    scan();
    for (auto it = covered_.rbegin(); it != covered_.rend(); ++it) {
        const FocusCandidate* c = find(it->get());
        if (!c || !c->inView) continue;
        focused_ = c->node;
        focusedRect_ = c->rect;
        covered_.erase(std::prev(it.base()), covered_.end());
        return;
    }
}

std::optional<Vec2> FocusNavigator::pressPoint() {
    const FocusCandidate* c = stillFocused();
    if (!c) return std::nullopt;
    return centreOf(c->rect);
}

void FocusNavigator::draw(Renderer& renderer) {
    if (!focused_) restoreCovered();
    const FocusCandidate* c = stillFocused();
    if (!c) return;
    if (!white_) {
        Image pixel;
        pixel.width = pixel.height = 1;
        pixel.rgba.assign(4, 255);
        white_ = Texture2D::create(std::move(pixel), "memory://focus-ring");
    }
    QuadCommand quad;
    quad.texture = white_.get();
    quad.source = Rect(0.f, 0.f, 1.f, 1.f);
    // The dark band first, the bright one inside it, leaving a dark edge on either side.
    const Rect& r = c->rect;
    drawRing(renderer, quad, r, kRingGap - kRingEdge, kRingWidth + 2.f * kRingEdge, kRingEdgeColor);
    drawRing(renderer, quad, r, kRingGap, kRingWidth, kRingColor);
}

void FocusNavigator::drawRing(Renderer& renderer, QuadCommand& quad, const Rect& r, float gap,
                              float width, const Color3B& color) {
    const float x0 = r.getMinX() - gap - width, x1 = r.getMaxX() + gap;
    const float y0 = r.getMinY() - gap - width, y1 = r.getMaxY() + gap;
    const float w = x1 + width - x0, h = y1 + width - y0;
    const Rect sides[4] = {Rect(x0, y0, w, width), Rect(x0, y1, w, width), Rect(x0, y0, width, h),
                           Rect(x1, y0, width, h)};
    quad.color = color;
    for (const Rect& side : sides) {
        quad.dest = side;
        renderer.drawQuad(quad);
    }
}

void FocusNavigator::reset() {
    focused_.reset();
    covered_.clear();
    all_.clear();
    inView_.clear();
    order_.clear();
}

}  // namespace eng
