// The cost of the adverts. BM_GameFrameWithAdverts: frames of the game scene (night, 640 x 960,
// software renderer) while the three slots are shown and reload a page from the reference
// server every second; BM_GameFrameWithAdverts_Limit: the same scene with the slots off. The
// median frame of the first should stay within 1.2x of the limit's, and no frame above 45 ms.
// BM_AdvertPage: parsing, laying out and drawing one 600 x 500 advert page with its picture
// (on the web views' worker, never on a frame), at the scale of a 640 x 960 and a 720 x 1560
// window.
// Run: build/release/bench/advert_bench
#include "ad_pages.hpp"
#include "ad_server.hpp"
#include "ads/Ad.hpp"
#include "app/Main.hpp"
#include "app/TitleScene.hpp"
#include "inn/StartScene.hpp"
#include "platform/html/html_page.hpp"
#include "platform/sdl/headless.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

using namespace vako;
using Clock = std::chrono::steady_clock;

// CPU time of the calling thread, in ms: the game thread's own cost, which a busy machine's
// other work does not inflate the way it does wall time.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void frames(benchmark::State& state, bool adverts) {
    adserver::AdServer server([](const std::string&) {});
    if (server.start(0) < 0) {
        state.SkipWithError("cannot start the advert server");
        return;
    }
    platform::sdl::Headless hl;
    MyFileObject::setStorage(hl.platform().storageDir, nullptr);
    {
        auto so = MyFileObject::getLocal("vako");
        so->data[keys::opMangaFlg] = 1;
        so->data[keys::pushFirst] = 1;
        so->data[keys::install] = 1;
        so->flush();
    }
    Settings settings;
    settings.domain = server.origin();
    settings.adNetworkMarker = adserver::AdServer::NETWORK_MARKER;
    {
        Main game(hl.platform(), settings);
        hl.step(10);
        const auto b = game.titleScene->startTap->getBounds(nullptr);
        hl.tap(b.x + b.width / 2, b.y + b.height / 2);
        for (int i = 0; i < 60 && !(game.startScene && game.startScene->ticking()); ++i)
            hl.step(1);
        // All three on screen at once, each reloading every second of the game's clock.
        game.ad_600_500->_setOnly(20, 40, 600, 500, 1);
        game.ad_300_250->_setOnly(170, 560, 300, 250, 1);
        game.ad_fotter->_setDisplayFotter(1);
        for (Ad* ad : {game.ad_600_500.get(), game.ad_300_250.get(), game.ad_fotter.get()}) {
            if (adverts)
                ad->_start();
            else {
                ad->_stop();
                ad->_chudan();
            }
        }
        std::vector<double> ms, cpu;
        ms.reserve(static_cast<std::size_t>(state.max_iterations));
        cpu.reserve(static_cast<std::size_t>(state.max_iterations));
        for (auto _ : state) {
            const auto t0 = Clock::now();
            const double c0 = threadCpuMs();
            hl.step(1);
            cpu.push_back(threadCpuMs() - c0);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        std::sort(cpu.begin(), cpu.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["median_cpu_ms"] = cpu[cpu.size() / 2];
        state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
        state.counters["max_ms"] = ms.back();
        state.counters["pages"] = static_cast<double>(server.requests());
    }
    MyFileObject::close("vako");
}

void BM_GameFrameWithAdverts(benchmark::State& state) {
    frames(state, true);
}
void BM_GameFrameWithAdverts_Limit(benchmark::State& state) {
    frames(state, false);
}
// A minute of the game at 24 frames per second.
BENCHMARK(BM_GameFrameWithAdverts_Limit)->Iterations(1440)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameWithAdverts)->Iterations(1440)->Unit(benchmark::kMillisecond);

void BM_AdvertPage(benchmark::State& state) {
    const double scale = state.range(0) / 1000.0;
    const std::string origin = "http://127.0.0.1:8731";
    const std::string html = adserver::advertPage(adserver::Slot::Box600, 2, origin);
    const std::string picture = adserver::picture("hoshimi_scene");
    for (auto _ : state) {
        platform::html::HtmlPage page(html, origin + "/ad/vako/vako_600_500.php?xram=2", 600, 500);
        for (const auto& url : page.wantedImages())
            page.addImage(url, picture);
        page.layout(600, 500);
        auto raster = page.draw(scale);
        benchmark::DoNotOptimize(raster.pixels.data());
    }
}
BENCHMARK(BM_AdvertPage)->Arg(1000)->Arg(1125)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
