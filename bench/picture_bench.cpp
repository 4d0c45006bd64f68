// Cost of rasterising the inn's pictures once at 1x (field, rooms, actors, board, ui, the room
// dialogs' thumbnails and figures, the dialog kit and the night dialogs' art), as the renderer
// pays on first use: per picture the best of the passes (librsvg warm), summed over all
// pictures, and the slowest single picture (its name is the label).
// PICTURE_BENCH_LIST=1 also lists the 20 slowest pictures on stderr.
#include "platform/sdl/asset_dir.hpp"
#include "platform/sdl/svg_raster.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> innPictures() {
    std::vector<fs::path> files;
    const fs::path root = vako::platform::sdl::findAssetsDir() / "pictures";
    for (const char* sub : {"field", "room", "actors", "board", "ui", "roompops", "kit", "pop"})
        for (const auto& e : fs::recursive_directory_iterator(root / sub))
            if (e.path().extension() == ".svg") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

void BM_RasteriseInnPictures(benchmark::State& state) {
    const auto files = innPictures();
    std::vector<double> best(files.size(), 1e9);
    for (auto _ : state) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            auto r = vako::platform::sdl::rasteriseSvg(files[i], 1.0);
            benchmark::DoNotOptimize(r.surface.get());
            const auto t1 = std::chrono::steady_clock::now();
            best[i] = std::min(best[i], std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
    }
    const auto worst = static_cast<std::size_t>(std::max_element(best.begin(), best.end()) - best.begin());
    double total = 0;
    for (double ms : best)
        total += ms;
    state.counters["pictures"] = static_cast<double>(files.size());
    state.counters["total_ms"] = total;
    state.counters["slowest_ms"] = best[worst];
    state.SetLabel("slowest " + files[worst].filename().string());
    if (std::getenv("PICTURE_BENCH_LIST")) {
        std::vector<std::size_t> order(files.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](auto a, auto b) { return best[a] > best[b]; });
        for (std::size_t i = 0; i < std::min<std::size_t>(20, order.size()); ++i)
            std::fprintf(stderr, "%7.2f ms  %s\n", best[order[i]], files[order[i]].string().c_str());
    }
}
BENCHMARK(BM_RasteriseInnPictures)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
