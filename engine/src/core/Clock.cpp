/*
 * Gives wall-clock time in seconds through one replaceable clock. instance() builds the default
 * clock on first use, and again after setInstance() was given null.
 */
#include "eng/Clock.h"

#include <chrono>

namespace eng {
namespace {

std::unique_ptr<Clock>& slot() {
    static auto* s = new std::unique_ptr<Clock>();
    return *s;
}

}  // namespace

double Clock::now() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

Clock& Clock::instance() {
    std::unique_ptr<Clock>& s = slot();
    if (!s) s = std::make_unique<Clock>();
    return *s;
}

// Destroys the previous clock, so a reference obtained earlier from instance() dangles afterwards.
void Clock::setInstance(std::unique_ptr<Clock> clock) {
    slot() = std::move(clock);
}

}  // namespace eng
