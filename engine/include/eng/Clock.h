#pragma once

#include <memory>

namespace eng {

// Wall-clock time for the game. Tests and --fake-clock replace it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const;  // seconds since the epoch

    static Clock& instance();
    static void setInstance(std::unique_ptr<Clock> clock);  // null restores the system clock
};

// A clock that only moves when told to.
class FakeClock : public Clock {
public:
    explicit FakeClock(double start = 1'000'000.0) : t_(start) {}
    double now() const override { return t_; }
    void advance(double seconds) { t_ += seconds; }
    void set(double t) { t_ = t; }

private:
    double t_;
};

}  // namespace eng
