#include "eng/NotificationCenter.h"

#include <algorithm>

#include "eng/Log.h"
#include "eng/Ref.h"

namespace eng {

NotificationCenter& NotificationCenter::instance() {
    static auto* center = new NotificationCenter();
    return *center;
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name,
                                     Ref* object) {
    if (!target || !selector) {
        log("NotificationCenter: observer of \"%s\" without target or callback", name.c_str());
        return;
    }
    for (const Observer& o : observers_) {
        if (!o.removed && o.target == target && o.selector == selector && o.name == name &&
            o.object == object)
            return;
    }
    observers_.push_back(Observer{target, selector, name, object, false});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (Observer& o : observers_)
        if (o.target == target && o.name == name) o.removed = true;
    if (posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    for (Observer& o : observers_)
        if (o.target == target) o.removed = true;
    if (posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    auto counted = std::find_if(posted_.begin(), posted_.end(),
                                [&](const auto& entry) { return entry.first == name; });
    if (counted == posted_.end())
        posted_.emplace_back(name, 1);
    else
        ++counted->second;

    ++posting_;
    // Observers added by a callback are appended and wait for the next post; the vector may
    // grow during a call, so the callback is copied out before it is called.
    const std::size_t count = observers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Observer& o = observers_[i];
        if (o.removed || o.name != name || (o.object && o.object != object)) continue;
        Ref* target = o.target;
        const SEL_CallFuncO selector = o.selector;
        (target->*selector)(object);
    }
    if (--posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

std::size_t NotificationCenter::postedCount(const std::string& name) const {
    for (const auto& entry : posted_)
        if (entry.first == name) return entry.second;
    return 0;
}

}  // namespace eng
