// What a page of the eavesdrop dialogue costs. A page replaces the whole message at once, so its
// text is laid out and rasterised fresh on the frame after the tap: BM_PageText measures that
// for the longest page at the window scales of 640 x 960 (1x), 720 x 1560 (1.125x) and a large
// desktop window (2x); it should stay well inside one frame (41 ms). BM_DialogueFrame draws whole
// frames with the dialogue open over a bare stage, turning a page every frame.
#include "data/GuestPro.hpp"
#include "dialogs/PopButton.hpp"
#include "platform/clips.hpp"
#include "platform/sdl/font_chain.hpp"
#include "platform/sdl/headless.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace sdl = vako::platform::sdl;
using namespace vako;

namespace {

std::vector<std::string> pages() {
    std::vector<std::string> out;
    for (int n = 0; n < GuestPro::SERIF_NUM_MAX; ++n)
        for (int f = 0; f < 4; ++f)
            if (!GuestPro::getGuestSerif(n)[f].empty()) out.push_back(GuestPro::getGuestSerif(n)[f]);
    return out;
}

std::string longestPage() {
    std::string best;
    for (const auto& p : pages())
        if (sdl::decodeUtf8(p).size() > sdl::decodeUtf8(best).size()) best = p;
    return best;
}

void BM_PageText(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0)) / 1000;
    sdl::FontChain fonts;
    sdl::TextStyle style;
    style.sizePx = static_cast<int>(std::lround(24 * scale));
    style.leadingPx = static_cast<int>(std::lround(10 * scale));
    style.boxWidthPx = static_cast<int>(std::lround(534 * scale));
    style.wordWrap = true;
    style.color = 0x3a2a20;
    const std::string page = longestPage();
    for (auto _ : state) {
        auto rendered = fonts.render(page, style);
        benchmark::DoNotOptimize(rendered.surface.get());
    }
}
BENCHMARK(BM_PageText)->Arg(1000)->Arg(1125)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_DialogueFrame(benchmark::State& state) {
    sdl::Headless hl;
    auto& lib = *hl.platform().clips;
    PopButton::registerKit(lib);
    auto pop = lib.create("SerifPop");
    pop->x = 0;
    pop->visible = true;
    hl.stage().addChild(pop);
    auto* text = dynamic_cast<platform::TextField*>(pop->getChildByName("msg_text"));
    const auto all = pages();
    hl.step(2);
    std::size_t i = 0;
    for (auto _ : state) {
        // Every page once, then again from the text cache.
        text->text = all[i++ % all.size()];
        hl.step(1);
    }
}
BENCHMARK(BM_DialogueFrame)->Unit(benchmark::kMillisecond)->Iterations(900);

} // namespace

BENCHMARK_MAIN();
