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
constexpr float kReadingRow = 8.f;  // buttons whose centres are this close in y share a row

Vec2 centreOf(const Rect& r) {
    return Vec2(r.getMidX(), r.getMidY());
}

// Reading order: rows from the top, each from the left.
bool readsBefore(const FocusCandidate* a, const FocusCandidate* b) {
    const float rowA = -std::round(a->rect.getMidY() / kReadingRow);
    const float rowB = -std::round(b->rect.getMidY() / kReadingRow);
    if (rowA != rowB) return rowA < rowB;
    return a->rect.getMidX() < b->rect.getMidX();
}

bool overlaps(float aLo, float aHi, float bLo, float bHi) {
    return aLo < bHi && bLo < aHi;
}

// How far `to` lies from `from` in `direction`: negative when it does not lie that way. Buttons
// in line (overlapping across the direction) are preferred over those to the side.
float distanceToward(const Rect& from, const Rect& to, FocusDirection direction) {
    const Vec2 a = centreOf(from), b = centreOf(to);
    float along = 0.f, across = 0.f;
    bool inLine = false;
    switch (direction) {
        case FocusDirection::Up:
        case FocusDirection::Down:
            along = direction == FocusDirection::Up ? b.y - a.y : a.y - b.y;
            across = std::fabs(b.x - a.x);
            inLine = overlaps(from.getMinX(), from.getMaxX(), to.getMinX(), to.getMaxX());
            break;
        case FocusDirection::Left:
        case FocusDirection::Right:
            along = direction == FocusDirection::Right ? b.x - a.x : a.x - b.x;
            across = std::fabs(b.y - a.y);
            inLine = overlaps(from.getMinY(), from.getMaxY(), to.getMinY(), to.getMaxY());
            break;
    }
    if (along < 1.f) return -1.f;
    return along + (inLine ? 0.f : 2.f * across);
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
    std::sort(order_.begin(), order_.end(), readsBefore);
    return focusOn(last ? *order_.back() : *order_.front());
}

bool FocusNavigator::move(FocusDirection direction) {
    scan();
    const FocusCandidate* current = focused_ ? find(focused_.get()) : nullptr;
    if (!current || !current->inView) return focusFirst(false);
    const FocusCandidate* best = nullptr;
    float bestDistance = 0.f;
    for (const FocusCandidate& c : all_) {
        // A list scrolls when focus moves along it from inside, not from outside.
        if (&c == current || (!c.inView && c.scroller != current->scroller)) continue;
        const float d = distanceToward(current->rect, c.rect, direction);
        if (d >= 0.f && (!best || d < bestDistance)) {
            best = &c;
            bestDistance = d;
        }
    }
    if (!best) return true;  // at the edge: focus stays
    const FocusCandidate chosen = *best;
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
    order_.clear();
    for (const FocusCandidate& c : all_)
        if (c.inView || c.scroller == current->scroller) order_.push_back(&c);
    std::sort(order_.begin(), order_.end(), readsBefore);
    const auto at = std::find(order_.begin(), order_.end(), current) - order_.begin();
    const auto count = static_cast<std::ptrdiff_t>(order_.size());
    const FocusCandidate chosen = *order_[(at + (forward ? 1 : count - 1)) % count];
    return focusOn(chosen);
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
    focused_.reset();
    return nullptr;
}

std::optional<Vec2> FocusNavigator::pressPoint() {
    const FocusCandidate* c = stillFocused();
    if (!c) return std::nullopt;
    return centreOf(c->rect);
}

void FocusNavigator::draw(Renderer& renderer) {
    const FocusCandidate* c = stillFocused();
    if (!c) return;
    if (!white_) {
        Image pixel;
        pixel.width = pixel.height = 1;
        pixel.rgba.assign(4, 255);
        white_ = Texture2D::create(std::move(pixel), "memory://focus-ring");
    }
    const Rect& r = c->rect;
    const float x0 = r.getMinX() - kRingGap - kRingWidth, x1 = r.getMaxX() + kRingGap;
    const float y0 = r.getMinY() - kRingGap - kRingWidth, y1 = r.getMaxY() + kRingGap;
    const float w = x1 + kRingWidth - x0, h = y1 + kRingWidth - y0;
    const Rect sides[4] = {Rect(x0, y0, w, kRingWidth), Rect(x0, y1, w, kRingWidth),
                           Rect(x0, y0, kRingWidth, h), Rect(x1, y0, kRingWidth, h)};
    QuadCommand quad;
    quad.texture = white_.get();
    quad.source = Rect(0.f, 0.f, 1.f, 1.f);
    quad.color = kRingColor;
    for (const Rect& side : sides) {
        quad.dest = side;
        renderer.drawQuad(quad);
    }
}

void FocusNavigator::reset() {
    focused_.reset();
    all_.clear();
    inView_.clear();
    order_.clear();
}

}  // namespace eng
