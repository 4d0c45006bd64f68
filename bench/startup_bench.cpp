// Start-up cost: from the construction of Main to the title's _start (the tenth frame, when the
// title becomes interactive). The settle check's own wait (ten frames, about 0.42 s at 24 fps)
// is not counted: the clocks are fakes that skip it, only the work of those frames is measured.
//   BM_MainToTitleStart               the game alone, on the platform's test fakes (no drawing)
//   BM_MainToTitleStart_Headless      the game on the desktop backend, drawing every frame
//   BM_ProcessToTitleStart_Headless   the same, plus bringing up SDL, the window and the fonts
//   BM_ProcessToTitleStart_WithSound  the same with the desktop audio (soundfont, effects) too
#include "app/Harness.hpp"
#include "app/Main.hpp"
#include "app/TitleScene.hpp"
#include "platform/sdl/headless.hpp"
#include "store/MyFileObject.hpp"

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

void runToTitle(benchmark::State& state, vako::platform::sdl::Headless& hl) {
    vako::Main main(hl.platform(), vako::Settings::fromBuild());
    hl.step(10);
    if (main.titleScene->loading->visible) state.SkipWithError("the title did not start");
    state.PauseTiming();
}

void BM_MainToTitleStart_Headless(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            vako::platform::sdl::Headless hl;
            state.ResumeTiming();
            runToTitle(state, hl);
            vako::MyFileObject::close("vako");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainToTitleStart_Headless)->Unit(benchmark::kMillisecond);

void BM_ProcessToTitleStart_Headless(benchmark::State& state) {
    for (auto _ : state) {
        {
            vako::platform::sdl::Headless hl;
            runToTitle(state, hl);
            vako::MyFileObject::close("vako");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProcessToTitleStart_Headless)->Unit(benchmark::kMillisecond);

void BM_ProcessToTitleStart_WithSound(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        vako::testing::TempDir dir;
        state.ResumeTiming();
        {
            vako::platform::sdl::ManualClock clock;
            vako::platform::sdl::AppOptions options;
            options.headless = true;
            options.sound = true;
            options.clock = &clock;
            options.storageDir = dir.path;
            vako::platform::sdl::SdlApp app(options);
            app.setWaiter([](SDL_Event& event, std::int64_t) { return SDL_PollEvent(&event) == 1; });
            vako::Main main(app.platform(), vako::Settings::fromBuild());
            for (int i = 1; i <= 10; ++i) {
                clock.set(i * 1000 / 24);
                app.pass(0);
            }
            if (main.titleScene->loading->visible) state.SkipWithError("the title did not start");
            state.PauseTiming();
            vako::MyFileObject::close("vako");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProcessToTitleStart_WithSound)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
