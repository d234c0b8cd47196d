// What one steady frame of a run costs beyond time: heap allocations, counted in this process,
// and system calls, counted by frame_cost.py from an strace log of this program (each frame
// is preceded by a marker call that fails harmlessly: write(-1, "frame N")).
//
// The built-in player plays a fixed-seed run with the fake clock, as the shell's --autoplay
// does, and every frame is sorted into one of three kinds:
//   building: a node joined the scene (a terrain block, an actor, an effect, a warning, a digit
//             more) or the screen changed (death, result, wheel, restart): pictures take memory;
//   touch:    the player touched the screen; the engine's touch dispatcher keeps a record of
//             each touch it hands out;
//   steady:   everything else: the rabbit runs and jumps, enemies walk, coins are taken, the
//             counters count. These frames should cost nothing but time.
#include <unistd.h>

#include <sys/syscall.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Autoplay.h"
#include "BenchGame.h"
#include "Frame/GameInfo.h"
#include "Frame/GameLayer.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/TouchDispatcher.h"

namespace {

enum class Kind { Steady, Touch, Building };

// Touches straight into the engine's dispatcher, counted.
class CountedInput final : public DesignInput {
public:
    void touchDown(float x, float y) override {
        ++touches;
        eng::Director::instance().getTouchDispatcher().touchBegan(0, eng::Vec2(x, y));
    }
    void touchUp(float x, float y) override {
        ++touches;
        eng::Director::instance().getTouchDispatcher().touchEnded(0, eng::Vec2(x, y));
    }
    int touches = 0;
};

unsigned long long latestArrival(const eng::Node* node) {
    unsigned long long latest = node->getOrderOfArrival();
    for (const eng::Node* child : node->getChildren())
        latest = std::max(latest, latestArrival(child));
    return latest;
}

struct Snapshot {
    const eng::Scene* scene = nullptr;
    bool running = false;
    unsigned long long latest = 0;  // the last node added to the scene graph

    void take() {
        scene = eng::Director::instance().getRunningScene();
        running = bench::running();
        latest = scene ? latestArrival(scene) : 0;
    }
};

// The frame being played, for a debugger's conditions (break ... if currentFrame == N).
volatile long currentFrame = -1;

void marker(long frame) {
    currentFrame = frame;
    char text[32];
    const int n = std::snprintf(text, sizeof text, "frame %ld", frame);
    syscall(SYS_write, -1, text, static_cast<std::size_t>(n));
}

struct Options {
    long warmup = 600;
    long frames = 3600;
    long seed = 5;
    bool list = false;  // one line per frame: number, kind, allocations
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list") == 0) o.list = true;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const long value = std::atol(argv[i + 1]);
        if (std::strcmp(argv[i], "--warmup") == 0) o.warmup = value;
        if (std::strcmp(argv[i], "--frames") == 0) o.frames = value;
        if (std::strcmp(argv[i], "--seed") == 0) o.seed = value;
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    bench::setUpGame();
    srand48(options.seed);
    bench::newScene(true);
    Autoplay player;
    CountedInput input;
    for (long i = 0; i < options.warmup; ++i) {
        player.beforeFrame(input);
        eng::Director::instance().mainLoop(bench::kFrame);
    }

    // Filled in before the window: the window itself must not grow them.
    std::vector<long> allocations(static_cast<std::size_t>(options.frames));
    std::vector<Kind> kinds(static_cast<std::size_t>(options.frames));
    Snapshot before, after;
    for (long i = 0; i < options.frames; ++i) {
        before.take();
        const int touchesBefore = input.touches;
        marker(i);
        const long allocatedBefore = bench::allocationCount();
        player.beforeFrame(input);
        eng::Director::instance().mainLoop(bench::kFrame);
        allocations[i] = bench::allocationCount() - allocatedBefore;
        after.take();
        const bool building = !before.running || !after.running || before.scene != after.scene ||
                              after.latest > before.latest;
        kinds[i] = building                         ? Kind::Building
                   : input.touches != touchesBefore ? Kind::Touch
                                                    : Kind::Steady;
    }
    marker(options.frames);

    long count[3] = {}, allocated[3] = {}, worst[3] = {};
    std::string steady;
    for (long i = 0; i < options.frames; ++i) {
        const int k = static_cast<int>(kinds[i]);
        count[k] += 1;
        allocated[k] += allocations[i];
        if (allocations[i] > worst[k]) worst[k] = allocations[i];
        if (kinds[i] == Kind::Steady) steady += " " + std::to_string(i);
    }
    const char* names[3] = {"steady", "touch", "building"};
    if (options.list) {
        for (long i = 0; i < options.frames; ++i)
            std::printf("frame %ld %s %ld\n", i, names[static_cast<int>(kinds[i])], allocations[i]);
    }
    for (int k = 0; k < 3; ++k)
        std::printf("%-8s frames %5ld  allocations %7ld  per frame %8.3f  worst frame %ld\n",
                    names[k], count[k], allocated[k],
                    count[k] ? static_cast<double>(allocated[k]) / count[k] : 0.0, worst[k]);
    const long total = allocated[0] + allocated[1] + allocated[2];
    std::printf("all      frames %5ld  allocations %7ld  per frame %8.3f\n", options.frames, total,
                static_cast<double>(total) / static_cast<double>(options.frames));
    std::printf("steady frame numbers:%s\n", steady.c_str());
    return 0;
}
