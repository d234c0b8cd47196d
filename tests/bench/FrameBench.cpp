// The cost of one frame of the game, headless: the title screen (the world already runs
// behind it) and a run that is restarted whenever the rabbit dies.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchGame.h"
#include "eng/Director.h"

namespace {

using bench::kFrame;
using bench::newScene;
using bench::setUpGame;

void BM_TitleScreenFrame(benchmark::State& state) {
    setUpGame();
    srand48(7);
    newScene(false);
    for (auto _ : state) eng::Director::instance().mainLoop(kFrame);
    eng::Director::instance().reset();
}
BENCHMARK(BM_TitleScreenFrame);

void BM_RunFrame(benchmark::State& state) {
    setUpGame();
    srand48(11);
    newScene(true);
    for (auto _ : state) {
        eng::Director::instance().mainLoop(kFrame);
        if (!bench::running()) {
            state.PauseTiming();
            newScene(true);
            state.ResumeTiming();
        }
    }
    eng::Director::instance().reset();
}
BENCHMARK(BM_RunFrame);

}  // namespace

BENCHMARK_MAIN();
