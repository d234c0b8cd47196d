#pragma once

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace eng {

// The kinds of trouble the save store ran into, each kept once, from any thread. The game's
// thread collects the new ones to show them to the player.
class SaveProblems {
public:
    // `kind` groups repeats (the same step failing for the same cause); `text` is shown.
    void add(const std::string& kind, const std::string& text);
    // Problems added since the last call, oldest first; cheap when there are none.
    std::vector<std::string> takeNew();
    bool any() const { return count_.load(std::memory_order_acquire) > 0; }

private:
    std::mutex mutex_;
    std::set<std::string> kinds_;
    std::vector<std::string> unseen_;
    std::atomic<int> count_{0};
    std::atomic<bool> hasUnseen_{false};
};

}  // namespace eng
