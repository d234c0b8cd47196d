/*
 * Offers each new touch to the registered receivers in ascending priority and sends its later
 * moves and its end to those that claimed it. Handlers are owned by handlers_, or by pending_
 * while they wait, and active touches point at them with raw pointers. While callbacks run,
 * locked_ is above zero: additions queue and removals only set a flag. The outermost call then
 * lets applyPending bring the lists up to date, so neither indexes nor pointers go stale in the
 * middle of a dispatch.
 */
#include "eng/TouchDispatcher.h"

#include <algorithm>

#include "eng/Log.h"

namespace eng {

// Held by unique_ptr, so its address stays the same when the lists grow or it moves from pending_
// to handlers_; claimers rely on that.
struct TouchDispatcher::Handler {
    TouchDelegate* delegate;
    int priority;
    bool swallows;
    bool removed;
};

struct TouchDispatcher::ActiveTouch {
    Touch touch;
    std::vector<Handler*> claimers;  // the receivers that took this touch, in asking order
};

namespace {

// Ascending priority; equal priorities keep registration order.
template <class H>
void insertByPriority(std::vector<std::unique_ptr<H>>& list, std::unique_ptr<H> h) {
    // upper_bound lands behind equal priorities: a new 5 put into 0, 5, 5, 10 goes just before the
    // 10.
    auto pos = std::upper_bound(list.begin(), list.end(), h->priority,
                                [](int p, const std::unique_ptr<H>& x) { return p < x->priority; });
    list.insert(pos, std::move(h));
}

}  // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    if (!delegate) {
        log("TouchDispatcher: no receiver to add");
        return;
    }
    // A receiver flagged as removed no longer counts as registered, so it can be added again from
    // the same callback; the new handler waits in pending_ while the old one awaits erasure.
    if (hasDelegate(delegate)) {
        log("TouchDispatcher: receiver %p is already registered", static_cast<void*>(delegate));
        return;
    }
    auto h = std::make_unique<Handler>(Handler{delegate, priority, swallowsTouches, false});
    if (locked_ > 0)
        pending_.push_back(std::move(h));  // takes part from the next touch event on
    else
        insertByPriority(handlers_, std::move(h));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    for (auto& h : handlers_)
        if (h->delegate == delegate) h->removed = true;
    // Pending handlers can be erased at once, even while locked: no touch points at them and no
    // dispatch loop walks this list.
    std::erase_if(pending_, [delegate](const auto& h) { return h->delegate == delegate; });
    applyPending();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& h : handlers_) h->removed = true;
    pending_.clear();
    applyPending();
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    for (const auto* list : {&handlers_, &pending_})
        for (const auto& h : *list)
            if (!h->removed && h->delegate == delegate) return true;
    return false;
}

// Predicts whether a touch at this point would get as far as target, without sending anything.
// Receivers ahead of it block only if they swallow touches and would take this one; those accepted
// by passes are ignored. An unregistered target, or one still in pending_, gives false.
bool TouchDispatcher::wouldReach(const TouchDelegate* target, const Vec2& location,
                                 bool (*passes)(const TouchDelegate*, const void*),
                                 const void* context) const {
    for (const auto& h : handlers_) {
        if (h->removed) continue;
        if (h->delegate == target) return true;
        if (passes && passes(h->delegate, context)) continue;
        if (h->swallows && h->delegate->wouldTakeTouchAt(location)) return false;
    }
    return false;
}

void TouchDispatcher::touchBegan(int id, const Vec2& location) {
    if (!enabled_) return;
    if (std::any_of(active_.begin(), active_.end(),
                    [id](const auto& a) { return a->touch.getId() == id; })) {
        // The shell lost the end of the earlier touch with this id: cancel it first.
        log("TouchDispatcher: touch %d began twice; cancelling the first", id);
        finishTouch(id, location, true);
    }
    auto active = std::make_unique<ActiveTouch>(ActiveTouch{Touch(id, location), {}});
    // A counter, not a flag, because a callback may feed in another touch; only the outermost call
    // may change the lists.
    ++locked_;
    // handlers_ does not change while locked: additions wait in pending_, removals only mark.
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        Handler* h = handlers_[i].get();
        if (h->removed) continue;
        const bool taken = h->delegate->onTouchBegan(&active->touch);
        if (!taken) continue;
        // A receiver that unregistered itself while taking the touch gets no further events from
        // it, yet its swallowing still counts below.
        if (!h->removed) active->claimers.push_back(h);
        if (h->swallows) break;
    }
    --locked_;
    // A touch nobody claimed is dropped, so its later events find nothing. A claimed one must be
    // in active_ before applyPending, which strips removed handlers from the touches listed there;
    // otherwise it would keep a pointer to a freed handler.
    if (!active->claimers.empty()) active_.push_back(std::move(active));
    applyPending();
}

void TouchDispatcher::touchMoved(int id, const Vec2& location) {
    if (!enabled_) return;
    auto it = std::find_if(active_.begin(), active_.end(),
                           [id](const auto& a) { return a->touch.getId() == id; });
    if (it == active_.end()) return;
    ActiveTouch* active = it->get();
    active->touch.moveTo(location);
    ++locked_;
    for (std::size_t i = 0; i < active->claimers.size(); ++i) {
        Handler* h = active->claimers[i];
        if (!h->removed) h->delegate->onTouchMoved(&active->touch);
    }
    --locked_;
    applyPending();
}

void TouchDispatcher::touchEnded(int id, const Vec2& location) {
    if (enabled_) finishTouch(id, location, false);
}

void TouchDispatcher::touchCancelled(int id, const Vec2& location) {
    if (enabled_) finishTouch(id, location, true);
}

void TouchDispatcher::finishTouch(int id, const Vec2& location, bool cancelled) {
    auto it = std::find_if(active_.begin(), active_.end(),
                           [id](const auto& a) { return a->touch.getId() == id; });
    if (it == active_.end()) return;
    // Take the touch out first, so that a receiver starting a new touch with the same id
    // from its callback does not meet this one.
    std::unique_ptr<ActiveTouch> active = std::move(*it);
    active_.erase(it);
    if (!(active->touch.getLocation() == location)) active->touch.moveTo(location);
    ++locked_;
    for (std::size_t i = 0; i < active->claimers.size(); ++i) {
        Handler* h = active->claimers[i];
        if (h->removed) continue;
        if (cancelled)
            h->delegate->onTouchCancelled(&active->touch);
        else
            h->delegate->onTouchEnded(&active->touch);
    }
    --locked_;
    // Handlers named by this touch may be erased below, once nothing points at them.
    active.reset();
    applyPending();
}

// Does nothing until the last nested dispatch has finished; then flagged handlers go and queued
// ones come in.
void TouchDispatcher::applyPending() {
    if (locked_ > 0) return;
    const bool anyRemoved =
        std::any_of(handlers_.begin(), handlers_.end(), [](const auto& h) { return h->removed; });
    if (anyRemoved) {
        // Claimers are cleaned while the handlers still exist, since the test reads the flag
        // through the pointer.
        for (auto& a : active_)
            std::erase_if(a->claimers, [](const Handler* h) { return h->removed; });
        std::erase_if(handlers_, [](const auto& h) { return h->removed; });
    }
    for (auto& h : pending_) insertByPriority(handlers_, std::move(h));
    pending_.clear();
}

}  // namespace eng
