#include "JumpPlanner.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

constexpr int kWaitFrames = 70;  // running on must be safe this long to wait
constexpr int kLateMargin = 4;   // frames kept between a chosen jump and the last safe one
constexpr int kNever = -1;
constexpr int kMaxSecondDelay = 60;
constexpr int kFirstSecondDelay = 6;  // the take-off animation ignores touches
// Releases tried for a first jump, in frames after the press: the full jump first.
constexpr std::array<int, 6> kReleaseDelays = {kNever, 0, 5, 8, 11, 14};
// Forecast levels: the plan lands safely and the way on is open; it only lands safely.
constexpr int kOnward = 2, kLands = 1;

template <std::size_t N>
using Levels = std::array<int, N>;

// The first run [first, last] of entries at `level` or better; false when there is none.
bool firstRun(std::span<const int> levels, int level, int& first, int& last) {
    first = -1;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        if (levels[i] < level) {
            if (first >= 0) break;
            continue;
        }
        if (first < 0) first = i;
        last = i;
    }
    return first >= 0;
}

JumpPlan shifted(JumpPlan plan) {
    // Touches at frame 0 were sent last frame; they become -1 (done) like the unused ones.
    plan.press = plan.press > 0 ? plan.press - 1 : kNever;
    plan.release = plan.release > 0 ? plan.release - 1 : kNever;
    plan.second = plan.second > 0 ? plan.second - 1 : kNever;
    return plan;
}

// A second jump is a tap: a held first touch is let go at the latest then.
JumpPlan withSecond(JumpPlan plan, int second, bool holdingThen) {
    plan.second = second;
    if (holdingThen && (plan.release == kNever || plan.release > second)) plan.release = second;
    return plan;
}

JumpPlan firstJump(int press, int releaseDelay) {
    return JumpPlan{press, releaseDelay == kNever ? kNever : press + releaseDelay, kNever};
}

}  // namespace

int JumpPlanner::level(const RunForecast& forecast, const JumpPlan& plan) {
    const Forecast f = forecast.follow(plan);
    if (f.frames > longestFrames_) {
        longestFrames_ = f.frames;
        longest_ = plan;
    }
    return f.onward ? kOnward : f.survives ? kLands : 0;
}

JumpPlan JumpPlanner::choose(const RunForecast& forecast, bool holding) {
    if (kept_) plan_ = shifted(plan_);
    if (kept_ && plan_.lastTouch() >= 0 && forecast.follow(plan_).onward) return plan_;

    const Forecast idle = forecast.follow(JumpPlan{}, kWaitFrames, false);
    kept_ = true;
    if (idle.survives) {
        plan_ = JumpPlan{};
        return plan_;
    }
    longestFrames_ = -1;
    const ActorState s = forecast.rabbitState();
    if (s == STATE_RUN || s == STATE_RUN_ONCE)
        plan_ = searchRunning(forecast, idle.frames);
    else
        plan_ = searchInAir(forecast, holding);
    return plan_;
}

JumpPlan JumpPlanner::searchRunning(const RunForecast& forecast, int deathFrame) {
    // A press later than the frame running on ends in comes too late.
    const int count = std::min(deathFrame + 1, RunForecast::kFrames - kMaxSecondDelay);
    Levels<RunForecast::kFrames> single{}, twice{};
    std::array<int, RunForecast::kFrames> release{};
    for (int k = 0; k < count; ++k) {
        for (int delay : kReleaseDelays) {
            const int l = level(forecast, firstJump(k, delay));
            if (l > single[k]) {
                single[k] = l;
                release[k] = delay;
            }
            if (l == kOnward) break;
        }
    }
    auto pickSingle = [&](int need, JumpPlan& plan) {
        int first = 0, last = 0;
        if (!firstRun(std::span(single).first(count), need, first, last)) return false;
        const int k = std::max(first, last - kLateMargin);
        plan = firstJump(k, release[k]);
        return true;
    };
    // Single jumps first, to keep the second jump in reserve; then the second jump added to
    // the full or the shortest first jump.
    bool twiceDone = false;
    auto pickTwice = [&](int need, JumpPlan& plan) {
        for (int k = 0; k < count && !twiceDone; ++k) {
            for (int delay : {kNever, 0}) {
                for (int d = kFirstSecondDelay; d <= kMaxSecondDelay && twice[k] < kOnward; d += 2)
                    twice[k] = std::max(
                        twice[k], level(forecast, withSecond(firstJump(k, delay), k + d, true)));
            }
        }
        twiceDone = true;
        int first = 0, last = 0;
        if (!firstRun(std::span(twice).first(count), need, first, last)) return false;
        const int k = std::max(first, last - kLateMargin);
        Levels<kMaxSecondDelay + 1> seconds{};
        int bestWidth = 0;
        for (int delay : {kNever, 0}) {
            for (int d = kFirstSecondDelay; d <= kMaxSecondDelay; ++d)
                seconds[d] = level(forecast, withSecond(firstJump(k, delay), k + d, true));
            int a = 0, b = 0;
            if (firstRun(seconds, need, a, b) && b - a + 1 > bestWidth) {
                bestWidth = b - a + 1;
                plan = withSecond(firstJump(k, delay), k + (a + b) / 2, true);
            }
        }
        return bestWidth > 0;
    };
    JumpPlan plan;
    if (pickSingle(kOnward, plan) || pickTwice(kOnward, plan) || pickSingle(kLands, plan) ||
        pickTwice(kLands, plan))
        return plan;
    return longest_;
}

JumpPlan JumpPlanner::searchInAir(const RunForecast& forecast, bool holding) {
    const bool cut = holding && forecast.canCutJump();
    const int releases = cut ? static_cast<int>(kReleaseDelays.size()) : 1;
    Levels<kReleaseDelays.size()> single{};
    for (int i = 0; i < releases; ++i)
        single[i] = level(forecast, {kNever, kReleaseDelays[i], kNever});

    auto pickSingle = [&](int need, JumpPlan& plan) {
        for (int i = 0; i < releases; ++i) {
            if (single[i] < need) continue;
            plan = JumpPlan{kNever, kReleaseDelays[i], kNever};
            return true;
        }
        return false;
    };
    // The second jump in the middle of its window, with the release that gives the widest one.
    std::array<Levels<kMaxSecondDelay + 1>, kReleaseDelays.size()> twice{};
    bool twiceDone = false;
    auto pickTwice = [&](int need, JumpPlan& plan) {
        if (!forecast.canJumpAgain()) return false;
        for (int i = 0; i < releases && !twiceDone; ++i) {
            for (int d = 0; d <= kMaxSecondDelay; ++d)
                twice[i][d] =
                    level(forecast, withSecond({kNever, kReleaseDelays[i], kNever}, d, holding));
        }
        twiceDone = true;
        int bestWidth = 0;
        for (int i = 0; i < releases; ++i) {
            int a = 0, b = 0;
            if (firstRun(twice[i], need, a, b) && b - a + 1 > bestWidth) {
                bestWidth = b - a + 1;
                plan = withSecond({kNever, kReleaseDelays[i], kNever}, (a + b) / 2, holding);
            }
        }
        return bestWidth > 0;
    };
    JumpPlan plan;
    if (pickSingle(kOnward, plan) || pickTwice(kOnward, plan) || pickSingle(kLands, plan) ||
        pickTwice(kLands, plan))
        return plan;
    return longest_;
}
