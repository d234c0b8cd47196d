/*
 * Calls per-frame updates in order of priority, then the timers that are due. Callbacks may
 * schedule and unschedule freely: while update() runs, new entries go to the pending lists and
 * removed ones are only flagged, so the lists being walked do not change. compact() then erases
 * the flagged entries and merges the pending ones, which first run in the next frame. Outside
 * update() changes apply at once. Targets are held as plain pointers and must be unscheduled
 * before they die.
 */
#include "eng/Scheduler.h"

#include <algorithm>

#include "eng/Log.h"
#include "eng/Node.h"

namespace eng {

// A per-frame call of Node::update(). A removed entry is ignored by lookups and stays in its list
// until compact().
struct Scheduler::UpdateEntry {
    Node* target;
    int priority;
    bool paused;
    bool removed;
};

// A timer, identified by target and key together.
struct Scheduler::TimerEntry {
    Ref* target;
    TimerKey key;
    TimerCallback callback;
    double interval;
    double delay;
    // Time since the last firing, including what was left over from it; stands still while paused.
    double elapsed;
    // Calls after the first one: 2 means three calls in all, 0 a single one.
    unsigned repeat;
    unsigned fired;
    // Set while waiting for the first call, which comes after delay instead of interval.
    bool inDelay;
    bool paused;
    bool removed;
};

namespace {

template <class Entry, class Pred>
Entry* findLive(const std::vector<std::unique_ptr<Entry>>& list, Pred pred) {
    for (const auto& e : list)
        if (!e->removed && pred(*e)) return e.get();
    return nullptr;
}

// Keeps the per-frame updates ordered by priority, equal priorities in scheduling order.
template <class Entry>
void insertByPriority(std::vector<std::unique_ptr<Entry>>& list, std::unique_ptr<Entry> e) {
    // upper_bound finds the first larger priority: a new 0 in the list 0, 0, 5 goes between the
    // second 0 and the 5. Lower numbers run first.
    auto pos =
        std::upper_bound(list.begin(), list.end(), e->priority,
                         [](int p, const std::unique_ptr<Entry>& x) { return p < x->priority; });
    list.insert(pos, std::move(e));
}

}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::update(float dt) {
    ticking_ = true;
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* e = updates_[i].get();
        if (e->removed || e->paused) continue;
        // Holds the node until its update() has returned.
        RefPtr<Node> keep(e->target);  // the update may remove the node from the scene
        e->target->update(dt);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        TimerEntry* e = timers_[i].get();
        if (e->removed || e->paused) continue;
        e->elapsed += dt;
        double argument = 0.0;
        if (e->inDelay) {
            // With a delay of 1.0 and frames of 0.4, the first call comes in the third frame with
            // argument 1.2, and 0.2 counts towards the first interval.
            if (e->elapsed < e->delay) continue;
            argument = e->elapsed;
            e->elapsed -= e->delay;
            e->inDelay = false;
        } else {
            if (e->elapsed < e->interval) continue;
            argument = e->elapsed;
            // Carrying the rest over keeps the average rate: interval 0.5 reached at 0.6 leaves
            // 0.1. A timer fires at most once per frame, so after a long frame it catches up over
            // the next ones. Interval 0 fires every frame and carries nothing.
            e->elapsed = e->interval > 0.0 ? e->elapsed - e->interval : 0.0;
        }
        ++e->fired;
        // Decide the end before the call, so that a callback that schedules the same key
        // again (keeping the timer) is not undone afterwards.
        if (e->repeat != kRepeatForever && e->fired > e->repeat) {
            e->removed = true;
            dirty_ = true;
        }
        RefPtr<Ref> keep(e->target);
        e->callback(static_cast<float>(argument));  // entries are only freed in compact()
    }
    ticking_ = false;
    compact();
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) {
        log("Scheduler: scheduleUpdate without a target");
        return;
    }
    const auto same = [target](const UpdateEntry& e) { return e.target == target; };
    UpdateEntry* existing = findLive(updates_, same);
    if (!existing) existing = findLive(pendingUpdates_, same);
    // A changed priority needs a new entry, since the list is sorted by it; the same priority
    // leaves everything as it is.
    if (existing) {
        if (existing->priority == priority) return;
        existing->removed = true;
        dirty_ = true;
    }
    auto e = std::make_unique<UpdateEntry>(
        UpdateEntry{target, priority, paused || isTargetPaused(target), false});
    if (ticking_)
        pendingUpdates_.push_back(std::move(e));
    else {
        // Erases the entry flagged above before its replacement goes in.
        compact();
        insertByPriority(updates_, std::move(e));
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (e->target == target && !e->removed) {
                e->removed = true;
                dirty_ = true;
            }
    if (!ticking_) compact();
}

void Scheduler::schedule(Ref* target, const TimerKey& key, TimerCallback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target || key.empty()) {
        log("Scheduler: schedule without a target or a callback");
        return;
    }
    // Written as a negation so that NaN is caught along with negative values.
    if (!(interval >= 0.f)) {
        log("Scheduler: interval %g treated as 0 (every frame)", interval);
        interval = 0.f;
    }
    if (!(delay >= 0.f)) {
        log("Scheduler: delay %g treated as 0", delay);
        delay = 0.f;
    }
    const auto same = [&](const TimerEntry& e) { return e.target == target && e.key == key; };
    TimerEntry* existing = findLive(timers_, same);
    if (!existing) existing = findLive(pendingTimers_, same);
    // Rescheduling a live timer changes its interval only; callback, repeat, delay and elapsed
    // time stay. This is why the callback is checked further down: it may be empty here. A timer
    // in its last call is already flagged, so it is not found and a new one is made.
    if (existing) {
        existing->interval = interval;
        return;
    }
    if (!callback) {
        log("Scheduler: schedule without a target or a callback");
        return;
    }
    // A new timer starts paused if the caller says so or if the target's existing entries are
    // paused.
    auto e = std::make_unique<TimerEntry>(TimerEntry{target, key, std::move(callback), interval,
                                                     delay, 0.0, repeat, 0, delay > 0.f,
                                                     paused || isTargetPaused(target), false});
    if (ticking_)
        pendingTimers_.push_back(std::move(e));
    else
        timers_.push_back(std::move(e));
}

void Scheduler::unschedule(Ref* target, const TimerKey& key) {
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& e : *list)
            if (e->target == target && e->key == key && !e->removed) {
                e->removed = true;
                dirty_ = true;
            }
    // While ticking, update() calls compact() itself when it is done.
    if (!ticking_) compact();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& e : *list)
            if (e->target == target && !e->removed) {
                e->removed = true;
                dirty_ = true;
            }
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (static_cast<Ref*>(e->target) == target && !e->removed) {
                e->removed = true;
                dirty_ = true;
            }
    if (!ticking_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& e : *list) e->removed = true;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list) e->removed = true;
    dirty_ = true;
    if (!ticking_) compact();
}

bool Scheduler::isScheduled(const Ref* target, const TimerKey& key) const {
    const auto same = [&](const TimerEntry& e) { return e.target == target && e.key == key; };
    // Pending timers count too, so a timer made inside a callback is reported at once.
    return findLive(timers_, same) || findLive(pendingTimers_, same);
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    const auto same = [target](const UpdateEntry& e) { return e.target == target; };
    return findLive(updates_, same) || findLive(pendingUpdates_, same);
}

void Scheduler::pauseTarget(Ref* target) {
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& e : *list)
            if (e->target == target) e->paused = true;
    // Only marks existing entries. Time spent paused is not added to elapsed, so a timer resumes
    // where it stopped.
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (static_cast<Ref*>(e->target) == target) e->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& e : *list)
            if (e->target == target) e->paused = false;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (static_cast<Ref*>(e->target) == target) e->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    // The first live entry answers for all, since pausing and resuming mark every entry of a
    // target. A target without entries counts as not paused.
    for (const auto* list : {&timers_, &pendingTimers_})
        for (const auto& e : *list)
            if (!e->removed && e->target == target) return e->paused;
    for (const auto* list : {&updates_, &pendingUpdates_})
        for (const auto& e : *list)
            if (!e->removed && static_cast<const Ref*>(e->target) == target) return e->paused;
    return false;
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    // Includes paused and pending timers, but not per-frame updates.
    for (const auto* list : {&timers_, &pendingTimers_})
        for (const auto& e : *list)
            if (!e->removed) ++n;
    return n;
}

void Scheduler::compact() {
    // Must not run while update() walks the lists, as it frees entries and moves others.
    if (dirty_) {
        std::erase_if(updates_, [](const auto& e) { return e->removed; });
        std::erase_if(timers_, [](const auto& e) { return e->removed; });
        std::erase_if(pendingUpdates_, [](const auto& e) { return e->removed; });
        std::erase_if(pendingTimers_, [](const auto& e) { return e->removed; });
        dirty_ = false;
    }
    // Flagged pending entries are gone by now, so only live ones are merged.
    for (auto& e : pendingUpdates_) insertByPriority(updates_, std::move(e));
    pendingUpdates_.clear();
    for (auto& e : pendingTimers_) timers_.push_back(std::move(e));
    pendingTimers_.clear();
}

}  // namespace eng
