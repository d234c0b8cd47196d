#pragma once

#include <array>
#include <cstddef>

// What a run counts, each counter once. The result screen banks the counters that have a
// lifetime statistic into the save (while a mission watches it), the per-run missions judge the
// run's own values, and the screens show them.
enum class Counter : int {
    Coin,
    MagnetCoin,
    ItemsBought,
    UpgradesBought,
    MissileDodge,
    EnemySpawn,
    Stomp,
    Ticket,
    MissileHit,
    Distance,  // whole metres: the run clock's meter, not counted here
    Run,
    Revive,
    Fall,
    Ghost,
    SpikeSpawn,
    WheelSpin,
    Jump,
    Magnet,
    IronShoes,
    Cape,
    LowRocketShoes,   // 1 once the low rocket shoes flew this run
    HighRocketShoes,  // and the high ones
};

struct CounterInfo {
    Counter counter;
    const char* name;
    // The save key of the lifetime statistic it is banked into; -1 for a run-only counter.
    int saveKey;
    // Purchases are counted since they were last banked, not since the run started.
    bool keptAcrossRuns;

    constexpr bool banked() const { return saveKey >= 0; }
};

// Every counter, in the order of its enum and of the save keys of the banked ones.
inline constexpr CounterInfo kCounters[] = {
    {Counter::Coin, "coins collected", 20, false},
    {Counter::MagnetCoin, "coins pulled by the magnet", 21, false},
    {Counter::ItemsBought, "start items bought", 23, true},
    {Counter::UpgradesBought, "upgrade levels bought", 24, true},
    {Counter::MissileDodge, "missiles dodged", 25, false},
    {Counter::EnemySpawn, "enemies met", 26, false},
    {Counter::Stomp, "enemies defeated", 27, false},
    {Counter::Ticket, "tickets held", 28, false},
    {Counter::MissileHit, "missile hits taken", 29, false},
    {Counter::Distance, "metres run", 30, false},
    {Counter::Run, "finished runs", 31, false},
    {Counter::Revive, "revivals used", 33, false},
    {Counter::Fall, "falls", 34, false},
    {Counter::Ghost, "ghost transformations", 36, false},
    {Counter::SpikeSpawn, "ground spikes met", 37, false},
    {Counter::WheelSpin, "lucky-wheel spins", 39, false},
    {Counter::Jump, "jumps", -1, false},
    {Counter::Magnet, "magnets caught", -1, false},
    {Counter::IronShoes, "iron shoes caught", -1, false},
    {Counter::Cape, "capes caught", -1, false},
    {Counter::LowRocketShoes, "low rocket shoes flown", -1, false},
    {Counter::HighRocketShoes, "high rocket shoes flown", -1, false},
};

inline constexpr std::size_t kCounterCount = std::size(kCounters);

// The lifetime statistics occupy the save keys from the first banked counter's to the last's.
inline constexpr int kFirstStatisticKey = 20;
inline constexpr int kLastStatisticKey = 39;
inline constexpr int kStatisticKeyCount = kLastStatisticKey - kFirstStatisticKey + 1;

constexpr const CounterInfo& counterInfo(Counter c) {
    return kCounters[static_cast<std::size_t>(c)];
}

// The banked counter whose statistic is save key `key`; null for any other key.
constexpr const CounterInfo* counterBankedAt(int key) {
    for (const CounterInfo& info : kCounters)
        if (info.saveKey == key) return &info;
    return nullptr;
}

// The values of one run's counters.
class RunCounters {
public:
    int& operator[](Counter c) { return values_[static_cast<std::size_t>(c)]; }
    int operator[](Counter c) const { return values_[static_cast<std::size_t>(c)]; }

    // A new run: every counter back to 0 but those kept across runs.
    void startRun();
    void clearAll() { values_.fill(0); }

private:
    std::array<int, kCounterCount> values_{};
};

// The counters of the run under way (one per process, like the run itself).
RunCounters& runCounters();
