#pragma once

#include <functional>
#include <string_view>

#include "eng/Ref.h"

namespace eng {

class Node;

// Callbacks are plain callables, so whoever builds a button or an action binds its own
// handler, whether or not it is a Ref.
using MenuCallback = std::function<void(Ref* sender)>;
using ActionCallback = std::function<void()>;
using NodeCallback = std::function<void(Node* actionTarget)>;
using TimerCallback = std::function<void(float elapsed)>;
using NotificationCallback = std::function<void(Ref* object)>;

// A member function of a Ref as a callback that keeps its owner alive while it runs: a
// handler may close the very popup or screen that owns it.
template <class T, class R, class... Args>
std::function<R(Args...)> slot(T* owner, R (T::*member)(Args...)) {
    return [owner, member](Args... args) -> R {
        RefPtr<Ref> keep(owner);
        return (owner->*member)(args...);
    };
}

// Which of its owner's timers a callback is: scheduling the same key again keeps one timer
// and unscheduling finds it. A member function is its own key; any other callable is given
// a name (a string literal, or any text that outlives the timer).
class TimerKey {
public:
    template <class T>
    TimerKey(void (T::*member)(float))  // NOLINT(google-explicit-constructor)
        : member_(static_cast<void (Ref::*)(float)>(member)) {}
    explicit TimerKey(std::string_view name) : name_(name) {}

    bool operator==(const TimerKey& other) const {
        return member_ == other.member_ && name_ == other.name_;
    }
    bool empty() const { return member_ == nullptr && name_.empty(); }

private:
    void (Ref::*member_)(float) = nullptr;
    std::string_view name_;
};

}  // namespace eng
