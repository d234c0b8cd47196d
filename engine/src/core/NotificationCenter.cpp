/*
 * Delivers named notifications to registered callbacks, at once and in the order of registration.
 * Observers may come and go during a post, so removal only flags entries while posting_ is above
 * zero, and the outermost post erases them. Posts are also counted by name.
 */
#include "eng/NotificationCenter.h"

#include <algorithm>

#include "eng/Log.h"
#include "eng/Ref.h"

namespace eng {

NotificationCenter& NotificationCenter::instance() {
    static auto* center = new NotificationCenter();
    return *center;
}

void NotificationCenter::addObserver(Ref* owner, NotificationCallback callback,
                                     const std::string& name, Ref* object) {
    if (!owner || !callback) {
        log("NotificationCenter: observer of \"%s\" without target or callback", name.c_str());
        return;
    }
    // One live entry per owner, name and object: a repeated registration is ignored and the first
    // callback stays.
    for (const Observer& o : observers_) {
        if (!o.removed && o.owner == owner && o.name == name && o.object == object) return;
    }
    observers_.push_back(Observer{owner, std::move(callback), name, object, false});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (Observer& o : observers_)
        if (o.owner == target && o.name == name) o.removed = true;
    // During a post erasing would shift the entries the loop is indexing; the flag alone already
    // stops further calls.
    if (posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    for (Observer& o : observers_)
        if (o.owner == target) o.removed = true;
    if (posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Counted even when nobody observes the name.
    auto counted = std::find_if(posted_.begin(), posted_.end(),
                                [&](const auto& entry) { return entry.first == name; });
    if (counted == posted_.end())
        posted_.emplace_back(name, 1);
    else
        ++counted->second;

    ++posting_;
    // Observers added by a callback are appended and wait for the next post; removed ones
    // are only erased once no post runs, so the observer being called stays in place.
    const std::size_t count = observers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Observer& o = observers_[i];
        // An observer registered without an object hears every post of its name, others only posts
        // with their own object.
        if (o.removed || o.name != name || (o.object && o.object != object)) continue;
        o.callback(object);
    }
    // Nested posts bring the counter above 1; only the return to zero erases.
    if (--posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

std::size_t NotificationCenter::postedCount(const std::string& name) const {
    for (const auto& entry : posted_)
        if (entry.first == name) return entry.second;
    return 0;
}

}  // namespace eng
