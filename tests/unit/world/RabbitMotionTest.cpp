// The shared motion step on its own: ground contact, gravity and the wall, with a terrain of
// one flat surface at y = 0 whose left side stands at x = 100.
#include <gtest/gtest.h>

#include <algorithm>

#include "Model/RabbitMotion.h"

namespace {

class StepAtWall final : public rabbit::Terrain {
public:
    rabbit::Contact contact(float x, float y, const rabbit::Box& s, float lastY, float& toX,
                            float& toY) override {
        ++tests;
        if (x + s.x + s.w < kWallX || y + s.y > 0.f) return rabbit::Contact::None;
        if (lastY + s.y >= 0.f) {
            toX = x;
            toY = std::max(y, -s.y);
            return rabbit::Contact::Landing;
        }
        toX = std::min(x, kWallX - (s.w + s.x));
        toY = y;
        return rabbit::Contact::Side;
    }
    static constexpr float kWallX = 100.f;
    int tests = 0;
};

rabbit::Tuning tuning() {
    return {400.f, 1000.f, 800.f, 700.f, 2000.f, 800.f, {-10.f, 0.f, 20.f, 40.f}};
}

TEST(RabbitMotion, StepLandsFallsAndStopsAtWalls) {
    constexpr float dt = 0.1f;
    struct Case {
        const char* what;
        rabbit::Body before;
        rabbit::Contact contact;
        bool landed;
        float x, y, vy;
    } cases[] = {
        // Running on the ground: no gravity, the surface holds it.
        {"runs",
         {200.f, 0.f, 100.f, 0.f, 0.f, STATE_RUN},
         rabbit::Contact::Landing,
         false,
         210.f,
         0.f,
         0.f},
        // Falling onto the ground: put back on the surface, running again.
        {"lands",
         {200.f, 5.f, 100.f, -100.f, 5.f, STATE_FALL},
         rabbit::Contact::Landing,
         true,
         210.f,
         0.f,
         0.f},
        // A jump leaving the ground gets gravity even while still touching it.
        {"takes off",
         {200.f, 0.f, 0.f, 800.f, 0.f, STATE_JUMP},
         rabbit::Contact::None,
         false,
         200.f,
         60.f,
         600.f},
        // Below the surface and moving into it: pushed back off its side, height kept.
        {"hits the wall",
         {85.f, -50.f, 100.f, 0.f, -50.f, STATE_RUN},
         rabbit::Contact::Side,
         false,
         90.f,
         -50.f - 20.f,
         -200.f},
        // Over the gap: nothing to touch.
        {"drops",
         {0.f, 10.f, 100.f, 0.f, 10.f, STATE_RUN},
         rabbit::Contact::None,
         false,
         10.f,
         -10.f,
         -200.f},
    };
    for (const Case& c : cases) {
        StepAtWall ground;
        rabbit::Body body = c.before;
        const rabbit::Moved moved = rabbit::step(body, tuning(), dt, &ground);
        EXPECT_EQ(moved.contact, c.contact) << c.what;
        EXPECT_EQ(moved.landed, c.landed) << c.what;
        EXPECT_FLOAT_EQ(body.x, c.x) << c.what;
        EXPECT_FLOAT_EQ(body.y, c.y) << c.what;
        EXPECT_FLOAT_EQ(body.vy, c.vy) << c.what;
        EXPECT_FLOAT_EQ(body.lastY, body.y) << c.what;
        EXPECT_EQ(ground.tests, 2) << c.what;  // before and after the move
    }
}

TEST(RabbitMotion, WithoutTerrainOnlyTheUpwardCapHolds) {
    rabbit::Body body{0.f, 0.f, 0.f, 5000.f, 0.f, STATE_JUMP};
    rabbit::step(body, tuning(), 0.1f, nullptr);
    EXPECT_FLOAT_EQ(body.vy, 800.f);
    EXPECT_FLOAT_EQ(body.y, 80.f);
    body.vy = -5000.f;
    rabbit::step(body, tuning(), 0.1f, nullptr);
    EXPECT_FLOAT_EQ(body.vy, -5000.f);
}

}  // namespace
