// Start-up cost: from the construction of Main to the title's first drawn frame, headless,
// on the game's real assets. The settle check's own wait (ten frames, about 0.42 s at 24 fps)
// is not counted: the fake clock skips it, only the work of those frames is measured.
#include "app/Harness.hpp"
#include "app/Main.hpp"
#include "app/TitleScene.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_MainToTitleStart(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<vako::testing::Harness>();
        state.ResumeTiming();
        auto main = std::make_unique<vako::Main>(h->platform, vako::Settings::fromBuild());
        h->frames(10);
        if (main->titleScene->loading->visible) state.SkipWithError("the title did not start");
        benchmark::DoNotOptimize(main.get());
        state.PauseTiming();
        main.reset();
        h.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainToTitleStart)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
