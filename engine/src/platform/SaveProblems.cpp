/*
 * Records each kind of save trouble once, under a mutex, and hands the collected texts over in one
 * move; an atomic flag lets an idle poll skip the lock.
 */
#include "platform/SaveProblems.h"

#include "eng/Log.h"

namespace eng {

void SaveProblems::add(const std::string& kind, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A kind stays known after takeNew(), so a repeat is neither logged nor queued.
    if (!kinds_.insert(kind).second) return;
    log("UserDefault: %s", text.c_str());
    unseen_.push_back(text);
    count_.fetch_add(1, std::memory_order_release);
    hasUnseen_.store(true, std::memory_order_release);
}

std::vector<std::string> SaveProblems::takeNew() {
    if (!hasUnseen_.load(std::memory_order_acquire)) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    hasUnseen_.store(false, std::memory_order_release);
    return std::move(unseen_);
}

}  // namespace eng
