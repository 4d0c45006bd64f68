// Frame cost of the SDL backend, headless with the software renderer at 1x (640 x 960).
// BM_BusyFrame draws a busy scene through our display tree: 36 rooms of 370 x 200, 150
// figures of 100 x 100 and 20 texts. BM_BusyFrame_Limit copies the same textures with a bare
// SDL loop: the cost of the pixels alone, which ours should stay within 1.3x of.
// BM_Raster* compare a raster cache hit with a miss (rasterise and upload).
#include "platform/sdl/font_chain.hpp"
#include "platform/sdl/headless.hpp"
#include "platform/sdl/svg_raster.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace sdl = vako::platform::sdl;
using namespace vako::platform;
namespace fs = std::filesystem;

namespace {

// A room backdrop: opaque, with some detail for librsvg to chew on.
std::string roomSvg(int i) {
    std::string s =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 370 200" width="370" height="200">)";
    s += "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
         "stop-color=\"#f6e3c4\"/>"
         "<stop offset=\"1\" stop-color=\"#d9b98c\"/></linearGradient></defs>";
    s += "<rect width=\"370\" height=\"200\" fill=\"url(#g)\"/>";
    // The bars stand 30 apart; the last starts at 340 and ends at 364, inside the 370 wide box.
    // The rect behind them covers the whole picture, so no pixel stays transparent.
    for (int k = 0; k < 12; ++k) {
        s += "<rect x=\"" + std::to_string(10 + k * 30) +
             "\" y=\"140\" width=\"24\" height=\"50\" rx=\"6\" fill=\"#" + (k % 2 ? "c98a52" : "a86a3a") +
             "\" stroke=\"#5a3520\" stroke-width=\"2.5\"/>";
    }
    // Only this circle depends on i, which makes the room files differ: its centre runs from 60
    // for room 0 to 207 for room 21.
    s += "<circle cx=\"" + std::to_string(60 + i * 7) +
         "\" cy=\"60\" r=\"30\" fill=\"#9fd4f0\" stroke=\"#5a3520\" stroke-width=\"3\"/>";
    return s + "</svg>";
}

// A figure: transparent around a rounded body.
std::string figureSvg(int i) {
    // The index wraps at six colours, so fig0 and fig6 hold the same bytes under two names. The
    // limit case still uploads a texture for each, as it keys them by path.
    static const char* colors[] = {"#8fc9e8", "#f3b6a0", "#b8dcc0", "#fbe08e", "#d9a0e0", "#f7a3a3"};
    // The origin sits at the bottom centre, which is why layout() gives the figures bounds
    // starting at -50, -100. The two must change together.
    std::string s =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -100 100 100" width="100" height="100">)";
    s += "<path d=\"M-30 -6 q0 -44 30 -44 q30 0 30 44z\" fill=\"" + std::string(colors[i % 6]) +
         "\" stroke=\"#4a2c1a\" stroke-width=\"2.5\"/>";
    s += "<circle cx=\"0\" cy=\"-66\" r=\"28\" fill=\"#ffe2c8\" stroke=\"#4a2c1a\" stroke-width=\"2.5\"/>";
    s += "<circle cx=\"-9\" cy=\"-64\" r=\"3.5\" fill=\"#4a2c1a\"/><circle cx=\"9\" cy=\"-64\" r=\"3.5\" "
         "fill=\"#4a2c1a\"/>";
    return s + "</svg>";
}

constexpr int ROOM_KINDS = 22, FIGURE_KINDS = 24, ROOMS = 36, FIGURES = 150, TEXTS = 20;

const fs::path& assetsDir() {
    // The initialiser runs once per process, on the first call, so the files exist before a caller
    // gets the directory. Each ofstream is a temporary that closes at the end of its statement, so
    // its file is flushed by then.
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / "vako-render-bench";
        fs::create_directories(d / "pictures");
        for (int i = 0; i < ROOM_KINDS; ++i)
            std::ofstream(d / "pictures" / ("room" + std::to_string(i) + ".svg")) << roomSvg(i);
        for (int i = 0; i < FIGURE_KINDS; ++i)
            std::ofstream(d / "pictures" / ("fig" + std::to_string(i) + ".svg")) << figureSvg(i);
        return d;
    }();
    return dir;
}

// x and y place the picture's origin and bounds is relative to it, so the top left corner on
// screen is x + bounds.x, y + bounds.y.
struct Placed {
    std::string path;
    double x, y;
    Rect bounds;
};

// Positions shared by both cases: rooms two to a row, stacked so that all are on screen.
std::vector<Placed> layout() {
    std::vector<Placed> out;
    for (int i = 0; i < ROOMS; ++i) {
        // The right column spans 270 to 640. Rows are 42 apart, so the last spans 714 to 914,
        // inside the 960 high window. The rooms overlap, and many pixels are painted several times
        // in a frame.
        out.push_back({"room" + std::to_string(i % ROOM_KINDS) + ".svg",
                       (i % 2) * 270.0,
                       (i / 2) * 42.0,
                       {0, 0, 370, 200}});
    }
    for (int i = 0; i < FIGURES; ++i) {
        // x stays within 50 to 609 and y within 100 to 959. Figure 16 gets x 82 (592 - 560 + 50)
        // and y 948 (848 + 100).
        out.push_back({"fig" + std::to_string(i % FIGURE_KINDS) + ".svg",
                       50.0 + (i * 37) % 560,
                       100.0 + (i * 53) % 860,
                       {-50, -100, 100, 100}});
    }
    return out;
}

// The numbers make each text different, so no two of the 20 can share a rendering: text 0 ends in
// 15G, text 19 in 300G.
std::string textOf(int i) {
    return "おきゃくさん" + std::to_string(i) + "：いっぱく" + std::to_string(15 * (i + 1)) + "G";
}

sdl::HeadlessOptions options() {
    sdl::HeadlessOptions o;
    o.assetsDir = assetsDir();
    return o;
}

void BM_BusyFrame(benchmark::State& state) {
    sdl::Headless h(options());
    auto field = std::make_shared<MovieClip>();
    h.stage().addChild(field);
    for (const auto& p : layout()) {
        auto pic = std::make_shared<Picture>(p.path, p.bounds);
        pic->x = p.x;
        pic->y = p.y;
        // Figures sit in clips of their own, as actors do.
        auto holder = std::make_shared<MovieClip>();
        holder->addChild(pic);
        field->addChild(holder);
    }
    for (int i = 0; i < TEXTS; ++i) {
        auto t = std::make_shared<TextField>();
        t->text = textOf(i);
        t->size = 22;
        t->width_ = 300;
        t->x = (i % 2) * 320.0;
        t->y = 20.0 + i * 46;
        field->addChild(t);
    }
    h.step(2); // rasterise everything once
    for (auto _ : state)
        h.app().render();
    // The divisor adds the two warm-up frames of h.step(2) to the timed ones, because the draw
    // count is read once, at the end, and not reset after the warm-up.
    state.counters["draws"] = double(h.app().renderer().stats().draws) / double(state.iterations() + 2);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond);

void BM_BusyFrame_Limit(benchmark::State& state) {
    sdl::Headless h(options());
    // The copies go through the renderer of the same headless window as BM_BusyFrame, so both
    // cases pay for the same target and differ only in what issues the draws.
    SDL_Renderer* r = h.app().window().renderer();
    struct Copy {
        SDL_Texture* tex;
        SDL_Rect dst;
    };
    std::vector<SDL_Texture*> owned;
    std::vector<Copy> copies;
    // Copies the surface into a new texture, so the surface may go once this returns. The pixels
    // are passed on unconverted and must already be ARGB8888. Opaque pictures are copied without
    // blending, which spares reading the pixels beneath. The texture is noted in owned for the
    // cleanup at the end.
    auto upload = [&](SDL_Surface* s, bool opaque) {
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
        SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch);
        SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        owned.push_back(t);
        return t;
    };
    std::map<std::string, SDL_Texture*> byPath;
    for (const auto& p : layout()) {
        // t refers to the map's own entry, null when the path is new, so the upload below fills
        // the map. The 186 placed pictures need only 46 textures, 22 rooms and 24 figures.
        SDL_Texture*& t = byPath[p.path];
        if (!t) {
            auto raster = sdl::rasteriseSvg(assetsDir() / "pictures" / p.path, 1.0);
            t = upload(raster.surface.get(), raster.opaque);
        }
        copies.push_back(
            {t, {int(p.x + p.bounds.x), int(p.y + p.bounds.y), int(p.bounds.width), int(p.bounds.height)}});
    }
    auto& fonts = h.app().renderer().fonts();
    for (int i = 0; i < TEXTS; ++i) {
        // Size, box width and positions repeat those of the texts in BM_BusyFrame; change them in
        // both places or the comparison no longer holds.
        sdl::TextStyle style;
        style.sizePx = 22;
        style.boxWidthPx = 300;
        auto text = fonts.render(textOf(i), style);
        copies.push_back({upload(text.surface.get(), false),
                          {(i % 2) * 320, 20 + i * 46, text.surface->w, text.surface->h}});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // The order is the painting order: rooms, then figures, then texts on top.
        for (const auto& c : copies)
            SDL_RenderCopy(r, c.tex, nullptr, &c.dst);
        SDL_RenderPresent(r);
    }
    // The textures belong to the renderer inside h, so they are destroyed while h is still alive.
    for (SDL_Texture* t : owned)
        SDL_DestroyTexture(t);
}
BENCHMARK(BM_BusyFrame_Limit)->Unit(benchmark::kMillisecond);

void BM_RasterHit(benchmark::State& state) {
    sdl::Headless h(options());
    auto& r = h.app().renderer();
    // This first call, outside the timing, fills the cache, so the loop measures hits alone.
    r.preparePicture("room3.svg");
    for (auto _ : state)
        benchmark::DoNotOptimize(r.preparePicture("room3.svg"));
}
BENCHMARK(BM_RasterHit);

void BM_RasterMiss(benchmark::State& state) {
    sdl::Headless h(options());
    auto& r = h.app().renderer();
    for (auto _ : state) {
        // Without this only the first pass would be a miss. The clearing itself is part of the
        // measured time.
        r.clearCaches();
        benchmark::DoNotOptimize(r.preparePicture("room3.svg"));
    }
}
BENCHMARK(BM_RasterMiss)->Unit(benchmark::kMillisecond);

// Renders `text` afresh each iteration, as a text block seen for the first time.
void renderTextBlocks(benchmark::State& state, const char* text, int outlinePx) {
    SDL_Init(0);
    TTF_Init();
    {
        // The inner block ends the life of fonts before TTF_Quit, since a font must not be closed
        // after the library has shut down.
        sdl::FontChain fonts;
        sdl::TextStyle style;
        style.sizePx = 24;
        style.boxWidthPx = 500;
        style.wordWrap = true;
        style.outlinePx = outlinePx;
        style.outlineColor = 0x4a2c1a;
        for (auto _ : state)
            benchmark::DoNotOptimize(fonts.render(text, style));
    }
    TTF_Quit();
    SDL_Quit();
}

void BM_TextMiss(benchmark::State& state) {
    renderTextBlocks(state, "ベルをおすとおとがなります。おきゃくさんはドラッグしてうごかせます。", 0);
}
BENCHMARK(BM_TextMiss)->Unit(benchmark::kMillisecond);

// A paragraph with an outline, as the dialogs and the speech board set theirs.
void BM_TextMissOutlined(benchmark::State& state) {
    renderTextBlocks(state,
                     "きょうから きみが この やどの しゅじんだよ！ よるは みせの じゅんびの じかん。"
                     "みぎしたの メニューの「みせを あける」を おすと 1にちが はじまるよ。",
                     2);
}
BENCHMARK(BM_TextMissOutlined)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
