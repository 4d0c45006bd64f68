// The display runtime's own share of a frame, without any drawing: the frame pass, the walk
// that hands leaves to the renderer, and pointer targeting, over a tree the size of a busy
// inn (36 rooms, 68 figures, a status board).
#include "platform/renderer.hpp"
#include "platform/stage.hpp"

#include <benchmark/benchmark.h>

using namespace vako::platform;

namespace {

// Each draw passes the matrix's tx to DoNotOptimize, so the matrix handed down for a leaf counts
// as used although nothing is drawn.
class NullRenderer : public Renderer {
  public:
    void beginFrame() override {}
    void drawPicture(const Picture&, const Matrix& m, double) override { benchmark::DoNotOptimize(m.tx); }
    void drawText(const TextField&, const Matrix& m, double) override { benchmark::DoNotOptimize(m.tx); }
    void drawShape(const Shape&, const Matrix& m, double) override { benchmark::DoNotOptimize(m.tx); }
    void endFrame() override {}
};

std::shared_ptr<MovieClip> figure(int frames, int pictures) {
    auto c = std::make_shared<MovieClip>();
    c->setTotalFrames(frames);
    for (int i = 0; i < pictures; ++i)
        c->addChild(std::make_shared<Picture>("p.svg", Rect{-50, -50, 100, 100}));
    c->addFrameScript(frames, [] {});
    return c;
}

// The tree holds 420 pictures (6 in each of 36 rooms, 3 in each of 68 figures) and 56 texts (one
// per room, 20 on the board). Changing a count here changes what both benchmarks measure.
void buildInn(Stage& stage) {
    auto field = std::make_shared<MovieClip>();
    stage.addChild(field);
    for (int r = 0; r < 36; ++r) {
        auto room = std::make_shared<MovieClip>();
        // Two rooms to a row: room 5 lands at x 320, y 400, and the last, room 35, at y 3400.
        room->x = (r % 2) * 320;
        room->y = (r / 2) * 200;
        room->addChild(std::make_shared<Picture>("room.svg", Rect{0, 0, 370, 200}));
        room->addChild(figure(22, 1)); // backdrop clip
        for (int i = 0; i < 4; ++i)
            room->addChild(figure(1, 1)); // bed, door, garbage, effect
        auto t = std::make_shared<TextField>();
        t->text = "ランク:F";
        room->addChild(t);
        int owner = 0;
        room->addEventListener(EventType::MOUSE_DOWN, &owner, [](Event&) {});
        field->addChild(room);
    }
    for (int i = 0; i < 68; ++i) {
        auto f = figure(8, 3);
        // Steps of 37 and 53 scatter the figures without a random source, so each run gets the
        // same tree: figure 20 lands at x 100 (740 - 640), y 1060.
        f->x = (i * 37) % 640;
        f->y = (i * 53) % 3600;
        field->addChild(f);
    }
    auto board = std::make_shared<MovieClip>();
    for (int i = 0; i < 20; ++i) {
        auto t = std::make_shared<TextField>();
        t->text = "123456789G";
        board->addChild(t);
    }
    stage.addChild(board);
}

void BM_FramePassAndWalk(benchmark::State& state) {
    Stage stage;
    buildInn(stage);
    NullRenderer renderer;
    for (auto _ : state) {
        stage.frame();
        stage.render(renderer);
    }
}
BENCHMARK(BM_FramePassAndWalk)->Unit(benchmark::kMicrosecond);

void BM_PointerDown(benchmark::State& state) {
    Stage stage;
    buildInn(stage);
    int i = 0;
    for (auto _ : state) {
        // The point moves on each pass, so the result does not rest on one spot: pass 40 presses x
        // 40 (680 - 640), y 200 (1160 - 960).
        stage.pointerDown((i * 17) % 640, (i * 29) % 960);
        ++i;
    }
}
BENCHMARK(BM_PointerDown)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
