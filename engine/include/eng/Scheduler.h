#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "eng/Callbacks.h"

namespace eng {

class Node;

inline constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max() - 1;

// Per-frame updates and timers. Targets are plain pointers; a Node unschedules everything
// of its own in cleanup() and in its destructor. Entries added, removed or changed from
// inside a callback take effect safely: removed entries never fire again, new entries fire
// from the next frame on.
//
// Timing rules:
//  - update(dt) first calls the per-frame updates (Node::update) in ascending priority,
//    equal priorities in scheduling order, then the timers in scheduling order.
//  - A timer with interval 0 fires every frame with that frame's dt.
//  - A timer with interval i > 0 accumulates dt (in double precision); it fires once in the
//    frame in which the accumulated time reaches i (after an optional initial delay), passes
//    the accumulated time as its argument and keeps the remainder.
//  - repeat = n fires n + 1 times in all; scheduleOnce fires exactly once after `delay`.
//  - Scheduling a target/key pair that already exists keeps one timer and only updates
//    its interval (the elapsed time is kept; the callback first given stays).
//  - Paused targets (nodes not in the running scene) are skipped and keep their elapsed time.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void update(float dt);

    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);

    // The callback may be empty when the timer exists already (only its interval changes).
    void schedule(Ref* target, const TimerKey& key, TimerCallback callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(Ref* target, const TimerKey& key);
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    bool isScheduled(const Ref* target, const TimerKey& key) const;
    bool isUpdateScheduled(const Node* target) const;

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    std::size_t timerCount() const;

private:
    struct UpdateEntry;
    struct TimerEntry;
    void compact();

    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<std::unique_ptr<TimerEntry>> timers_;
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
    std::vector<std::unique_ptr<TimerEntry>> pendingTimers_;
    bool ticking_ = false;
    bool dirty_ = false;
};

}  // namespace eng
