#pragma once

#include <string>
#include <vector>

#include "eng/Callbacks.h"

namespace eng {

// Named notifications to member callbacks `void T::m(Ref* object)`. Observers may be added
// or removed while a notification is posted.
class NotificationCenter {
public:
    static NotificationCenter& instance();

    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object);
    template <class T>
    void addObserver(T* target, void (T::*m)(Ref*), const std::string& name,
                     Ref* object = nullptr) {
        addObserver(static_cast<Ref*>(target), static_cast<SEL_CallFuncO>(m), name, object);
    }
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    // Calls every observer of `name` whose object is null or equal to `object`.
    void postNotification(const std::string& name, Ref* object = nullptr);
    std::size_t postedCount(const std::string& name) const;  // for tests

private:
    struct Observer {
        Ref* target;
        SEL_CallFuncO selector;
        std::string name;
        Ref* object;
        bool removed;
    };
    std::vector<Observer> observers_;
    std::vector<std::pair<std::string, std::size_t>> posted_;
    int posting_ = 0;
};

}  // namespace eng
