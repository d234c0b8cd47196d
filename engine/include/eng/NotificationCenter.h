#pragma once

#include <deque>
#include <string>
#include <vector>

#include "eng/Callbacks.h"

namespace eng {

// Named notifications to callbacks `void(Ref* object)`, each with an owner by which it is
// removed. An owner observes a name (for one object, or for any) once: adding it again
// keeps the first callback. Observers may be added or removed while a notification is posted.
class NotificationCenter {
public:
    static NotificationCenter& instance();

    void addObserver(Ref* owner, NotificationCallback callback, const std::string& name,
                     Ref* object = nullptr);
    template <class T>
    void addObserver(T* owner, void (T::*m)(Ref*), const std::string& name, Ref* object = nullptr) {
        addObserver(owner, NotificationCallback(slot(owner, m)), name, object);
    }
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    // Calls every observer of `name` whose object is null or equal to `object`.
    void postNotification(const std::string& name, Ref* object = nullptr);
    std::size_t postedCount(const std::string& name) const;  // for tests

private:
    struct Observer {
        Ref* owner;
        NotificationCallback callback;
        std::string name;
        Ref* object;
        bool removed;
    };
    std::deque<Observer> observers_;  // appending keeps the running callback where it is
    std::vector<std::pair<std::string, std::size_t>> posted_;
    int posting_ = 0;
};

}  // namespace eng
