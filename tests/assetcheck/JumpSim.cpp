#include "JumpSim.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetcheck {

namespace {

constexpr double kDt = 1.0 / 60.0;

enum class State { Run, Jump, Rise, Apex, Fall, DoubleJump, DoubleFall };

struct Block {
    double left, right, top;
};

struct Contact {
    int answer = 0;  // 0 none, 1 landing, 2 side
    int block = -1;
    double x = 0, y = 0;
};

Contact test(const Rabbit& r, const Block (&blocks)[2], double x, double y, double lastY) {
    const double ax = x + r.rectX, ay = y + r.rectY;
    for (int i = 0; i < 2; ++i) {
        const Block& b = blocks[i];
        const double bottom = b.top - 1000;
        if (ax > b.right || ax + r.rectW < b.left || ay > b.top || ay + r.rectH < bottom) continue;
        if (lastY + r.rectY >= b.top) return {1, i, x, std::max(y, b.top - r.rectY)};
        return {2, i, std::min(x, b.left - (r.rectW + r.rectX)), y};
    }
    return {};
}

int framesOf(double seconds) {
    return int(std::ceil(seconds / kDt - 1e-9)) + 1;
}

}  // namespace

bool clears(const Rabbit& r, const Gap& g, const Plan& plan) {
    const Block blocks[2] = {{-4000, 0, 0}, {g.width - 2, g.width - 2 + g.farLength, g.step}};
    double x = -plan.takeOffBack - r.rectX, y = -r.rectY, lastY = y, vy = 0;
    State state = State::Run;
    int stateFrames = 0;
    const double maxY = std::max(r.jump, r.doubleJump);
    auto enter = [&](State s) {
        state = s;
        stateFrames = 0;
    };
    for (int frame = 0; frame < 400; ++frame) {
        if (frame == plan.jumpFrame && state == State::Run) {
            enter(State::Jump);
            vy = r.jump;
        }
        const bool secondNow =
            (plan.second == Plan::Second::AtFrame && frame == plan.secondFrame) ||
            (plan.second == Plan::Second::AtApex && state == State::Apex && stateFrames == 0);
        if (secondNow && (state == State::Rise || state == State::Apex || state == State::Fall)) {
            enter(State::DoubleJump);
            vy = r.doubleJump;
        }
        Contact c = test(r, blocks, x, y, lastY);
        if (c.answer == 1 && state == State::Run) {
            vy = 0;
        } else {
            vy -= r.gravity * kDt;
        }
        vy = std::min(vy, maxY);
        x += g.speed * kDt;
        y += vy * kDt;
        c = test(r, blocks, x, y, lastY);
        if (c.answer == 1) {
            y = c.y;
            if (state == State::Fall || state == State::DoubleFall) enter(State::Run);
            vy = 0;
            if (c.block == 1) return true;
        } else if (c.answer == 2) {
            return false;  // against the far block's side: it slides down into the gap
        }
        lastY = y;
        ++stateFrames;
        switch (state) {
            case State::Jump:
                if (stateFrames >= framesOf(r.jumpTime)) enter(State::Rise);
                break;
            case State::Rise:
                if (std::fabs(vy) <= 20) enter(State::Apex);
                break;
            case State::Apex:
                if (stateFrames >= framesOf(r.apexTime)) enter(State::Fall);
                break;
            case State::DoubleJump:
                if (stateFrames >= framesOf(r.doubleJumpTime)) enter(State::DoubleFall);
                break;
            default:
                break;
        }
        if (y + r.rectY < g.step - 600 || x + r.rectX > blocks[1].right) return false;
    }
    return false;
}

bool clearable(const Rabbit& r, const Gap& g) {
    static const std::vector<Plan> plans = [] {
        std::vector<Plan> all;
        // The plain one first: jump at the edge, jump again at the top.
        all.push_back({0, 0, Plan::Second::AtApex, 0});
        all.push_back({0, 0, Plan::Second::None, 0});
        // Run off the edge and jump while dropping (the state still allows it).
        for (int late = 1; late <= 12; late += 2) {
            all.push_back({0, late, Plan::Second::None, 0});
            all.push_back({0, late, Plan::Second::AtApex, 0});
        }
        // Take off earlier, with the second jump early, at the top or not at all.
        for (int back = 16; back <= 240; back += 16) {
            all.push_back({double(back), 0, Plan::Second::AtApex, 0});
            all.push_back({double(back), 0, Plan::Second::None, 0});
            for (int second = 8; second <= 30; second += 2) {
                all.push_back({double(back), 0, Plan::Second::AtFrame, second});
            }
        }
        return all;
    }();
    for (const Plan& plan : plans) {
        if (clears(r, g, plan)) return true;
    }
    return false;
}

}  // namespace assetcheck
