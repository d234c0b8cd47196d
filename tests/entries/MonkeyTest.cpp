// Seeded random input over every screen, sent through the native entries as a shell sends it:
// taps on whatever is on screen and anywhere else, drags (through the shop's lists), the menu
// key, trips to the background with input while away (not the back key: it ends the game). No
// seed may crash, trip a sanitizer or leave a save key at a value the game never writes. A run
// prints its seed first; RABBITRUN_MONKEY_SEED=N replays seed N alone (RABBITRUN_MONKEY_FRAMES=F
// for another length).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Monkey.h"

namespace {

constexpr int kFramesPerSeed = 36000;  // ten minutes of play: many runs and trips to every popup
constexpr int kCheckEvery = 300;

int envInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

class MonkeyTest : public LibraryTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(MonkeyTest, NoSeedBreaksTheGameOrItsSave) {
    const unsigned seed = static_cast<unsigned>(envInt("RABBITRUN_MONKEY_SEED", GetParam()));
    const int frameCount = envInt("RABBITRUN_MONKEY_FRAMES", kFramesPerSeed);
    std::fprintf(stderr, "monkey: seed %u, %d frames (replay: RABBITRUN_MONKEY_SEED=%u)\n", seed,
                 frameCount, seed);
    SCOPED_TRACE("monkey seed " + std::to_string(seed));
    RoleData* save = GameInfo::instance()->getRole();
    if (seed % 2 == 1) {
        // Rich and experienced: the shop sells, costumes and upgrades change hands.
        save->saveDataByKeyValue(KEY_COIN, "50000");
        save->saveDataByKeyValue(KEY_PLAYER_LEVEL, "20");
        backToTitle();
    }
    Monkey monkey(seed);
    const std::string wrong = monkey.play(frameCount, kCheckEvery, *save);
    EXPECT_TRUE(wrong.empty()) << "seed " << seed << ", " << wrong;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
