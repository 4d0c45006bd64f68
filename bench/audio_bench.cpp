// What sound costs at start and on a tune change: rendering every effect from the soundfont,
// opening the audio with them, and switching the background music (on the frame loop only the
// hand-over: the audio thread starts the new tune on the synthesiser it already has). Runs on
// SDL's dummy audio driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/asset_dir.hpp"
#include "platform/sdl/audio.hpp"
#include "platform/sdl/audio_effects.hpp"

namespace {

class NullLog final : public vako::platform::LogSink {
  public:
    void line(const std::string&) override {}
};

const std::filesystem::path kAssets = vako::platform::sdl::findAssetsDir();

void BM_LoadSoundFont(benchmark::State& state) {
    NullLog log;
    for (auto _ : state) {
        vako::platform::sdl::EffectRenderer renderer(vako::platform::sdl::kSoundFontPath, log);
        benchmark::DoNotOptimize(renderer.hasSoundFont());
    }
}
BENCHMARK(BM_LoadSoundFont)->Unit(benchmark::kMillisecond);

void BM_RenderAllEffects(benchmark::State& state) {
    NullLog log;
    for (auto _ : state)
        benchmark::DoNotOptimize(vako::platform::sdl::renderEffects(kAssets / "sounds", log));
}
BENCHMARK(BM_RenderAllEffects)->Unit(benchmark::kMillisecond);

// Opening returns at once; the effects render on a worker meanwhile.
void BM_OpenAudio(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    NullLog log;
    for (auto _ : state) {
        auto audio = std::make_unique<vako::platform::sdl::SdlAudio>(kAssets, log);
        benchmark::DoNotOptimize(audio->deviceOpen());
        state.PauseTiming();
        audio.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAudio)->Unit(benchmark::kMillisecond);

void BM_SwitchMusic(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    NullLog log;
    vako::platform::sdl::SdlAudio audio(kAssets, log);
    auto day = audio.sound("Main1Sound");
    auto night = audio.sound("Main2Sound");
    bool toNight = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize((toNight ? night : day)->play(0.7, 30000));
        toNight = !toNight;
    }
}
BENCHMARK(BM_SwitchMusic)->Unit(benchmark::kMicrosecond);

void BM_PlayEffect(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    NullLog log;
    vako::platform::sdl::SdlAudio audio(kAssets, log);
    auto click = audio.sound("ClickSound");
    for (auto _ : state)
        click->play(2.5)->stop();
}
BENCHMARK(BM_PlayEffect)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
