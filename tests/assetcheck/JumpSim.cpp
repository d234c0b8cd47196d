#include "JumpSim.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Model/RabbitMotion.h"

namespace assetcheck {

namespace {

constexpr float kDt = 1.f / 60.f;

// The near block ends at x = 0 with its surface at 0; the far one lies across the gap.
struct Block {
    float left, right, top;
};

// The game's contact test against the two blocks, remembering which block the rabbit landed on.
class TwoBlocks final : public rabbit::Terrain {
public:
    explicit TwoBlocks(const Gap& g)
        : blocks_{{-4000.f, 0.f, 0.f},
                  {float(g.width - 2), float(g.width - 2 + g.farLength), float(g.step)}} {}

    rabbit::Contact contact(float x, float y, const rabbit::Box& r, float lastY, float& toX,
                            float& toY) override {
        const float ax = x + r.x, ay = y + r.y;
        for (int i = 0; i < 2; ++i) {
            const Block& b = blocks_[i];
            const float bottom = b.top - 1000.f;
            if (ax > b.right || ax + r.w < b.left || ay > b.top || ay + r.h < bottom) continue;
            if (lastY + r.y >= b.top) {
                landedOn = i;
                toX = x;
                toY = std::max(y, b.top - r.y);
                return rabbit::Contact::Landing;
            }
            toX = std::min(x, b.left - (r.w + r.x));
            toY = y;
            return rabbit::Contact::Side;
        }
        return rabbit::Contact::None;
    }

    float farRight() const { return blocks_[1].right; }
    int landedOn = -1;

private:
    Block blocks_[2];
};

rabbit::Tuning tuningOf(const Rabbit& r, const Gap& g) {
    const float speed = float(g.speed);
    return {speed,
            speed,
            float(r.jump),
            float(r.doubleJump),
            float(r.gravity),
            float(std::max(r.jump, r.doubleJump)),
            {float(r.rectX), float(r.rectY), float(r.rectW), float(r.rectH)}};
}

int framesOf(double seconds) {
    return int(std::ceil(seconds / double(kDt) - 1e-9)) + 1;
}

}  // namespace

bool clears(const Rabbit& r, const Gap& g, const Plan& plan) {
    TwoBlocks ground(g);
    const rabbit::Tuning tuning = tuningOf(r, g);
    rabbit::Body body;
    body.x = float(-plan.takeOffBack - r.rectX);
    body.y = body.lastY = float(-r.rectY);
    body.vx = tuning.baseSpeedX;
    body.state = STATE_RUN;
    int stateFrames = 0;
    auto enter = [&](ActorState s) {
        body.state = s;
        stateFrames = 0;
    };
    // A touch that starts the jump it is meant for; any other does nothing here.
    auto touch = [&](ActorState wanted) {
        const rabbit::TakeOff jump = rabbit::takeOff(body.state, tuning);
        if (jump.state != wanted) return;
        enter(jump.state);
        body.vy = jump.vy;
    };
    for (int frame = 0; frame < 400; ++frame) {
        if (frame == plan.jumpFrame) touch(STATE_JUMP);
        const bool secondNow =
            (plan.second == Plan::Second::AtFrame && frame == plan.secondFrame) ||
            (plan.second == Plan::Second::AtApex && body.state == STATE_APEX && stateFrames == 0);
        if (secondNow) touch(STATE_DOUBLE_JUMP);
        const rabbit::Moved moved = rabbit::step(body, tuning, kDt, &ground);
        if (moved.landed) enter(STATE_RUN);
        if (moved.contact == rabbit::Contact::Landing && ground.landedOn == 1) return true;
        // Against the far block's side: it slides down into the gap.
        if (moved.contact == rabbit::Contact::Side) return false;
        ++stateFrames;
        switch (body.state) {
            case STATE_JUMP:
                if (stateFrames >= framesOf(r.jumpTime)) enter(STATE_RISE);
                break;
            case STATE_RISE:
                if (rabbit::atApex(body.vy)) enter(STATE_APEX);
                break;
            case STATE_APEX:
                if (stateFrames >= framesOf(r.apexTime)) enter(STATE_FALL);
                break;
            case STATE_DOUBLE_JUMP:
                if (stateFrames >= framesOf(r.doubleJumpTime)) enter(STATE_DOUBLE_FALL);
                break;
            default:
                break;
        }
        if (body.y + tuning.shape.y < float(g.step) - 600.f ||
            body.x + tuning.shape.x > ground.farRight())
            return false;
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
