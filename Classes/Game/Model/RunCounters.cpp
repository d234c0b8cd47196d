/*
 * Checks the counter table at compile time and resets the counters between runs.
 */
#include "Model/RunCounters.h"

namespace {

// counterInfo indexes the table by enum value, so a misplaced row would describe another counter.
constexpr bool tableInEnumOrder() {
    for (std::size_t i = 0; i < kCounterCount; ++i)
        if (static_cast<std::size_t>(kCounters[i].counter) != i) return false;
    return true;
}
static_assert(tableInEnumOrder(), "kCounters lists the counters in the order of Counter");

constexpr bool statisticsWithinTheirKeys() {
    int previous = kFirstStatisticKey - 1;
    for (const CounterInfo& info : kCounters) {
        if (!info.banked()) continue;
        // Gaps such as 21 to 23 pass; a repeated or falling key stops the build.
        if (info.saveKey <= previous || info.saveKey > kLastStatisticKey) return false;
        previous = info.saveKey;
    }
    return true;
}
static_assert(statisticsWithinTheirKeys(), "banked counters come in rising save key order");

}  // namespace

void RunCounters::startRun() {
    for (const CounterInfo& info : kCounters)
        if (!info.keptAcrossRuns) (*this)[info.counter] = 0;
}

RunCounters& runCounters() {
    static RunCounters counters;
    return counters;
}
