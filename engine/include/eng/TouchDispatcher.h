#pragma once

#include <memory>
#include <vector>

#include "eng/Touch.h"

namespace eng {

// Priorities used by the engine's own widgets (lower values see a touch first).
inline constexpr int kMenuTouchPriority = -128;
inline constexpr int kScrollViewTouchPriority = -64;
inline constexpr int kLayerTouchPriority = 0;

// Targeted single-touch dispatch. On touch began, receivers are asked in ascending priority
// (equal priorities: the one registered first); a receiver that takes the touch and swallows
// stops the search. Moved/ended/cancelled go only to the receivers that took that touch.
// Receivers may register or unregister while a touch is being dispatched: one removed is
// never called again; one added takes part from the next touch event on.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const TouchDelegate* delegate) const;
    // Whether a touch beginning at `location` would be offered to `target`: it is registered
    // and no swallowing receiver asked before it would take the touch (those `passes` lets
    // through left aside).
    bool wouldReach(const TouchDelegate* target, const Vec2& location,
                    bool (*passes)(const TouchDelegate*, const void*) = nullptr,
                    const void* context = nullptr) const;

    // Input from the shell, locations in design pixels.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);

    void setDispatchEvents(bool enabled) { enabled_ = enabled; }
    bool isDispatchEvents() const { return enabled_; }

private:
    struct Handler;
    struct ActiveTouch;
    void finishTouch(int id, const Vec2& location, bool cancelled);
    void applyPending();

    std::vector<std::unique_ptr<Handler>> handlers_;
    std::vector<std::unique_ptr<Handler>> pending_;
    std::vector<std::unique_ptr<ActiveTouch>> active_;
    int locked_ = 0;
    bool enabled_ = true;
};

}  // namespace eng
