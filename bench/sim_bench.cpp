// The cost of the inn's simulation: one tick of a full inn (36 rooms of mixed types, 40 active
// guests, 8 staff) and one whole game day (4320 ticks) from the day's start to 19:00.
// Run: build/release/bench/sim_bench
#include "inn/inn_harness.hpp"

#include <benchmark/benchmark.h>

namespace {

using vako::inntest::InnHarness;

void fillInn(InnHarness& h) {
    vako::StartScene& s = h.scene();
    h.buildRooms(36);
    for (int r = 0; r < 36; ++r)
        s.roomTypeArray[r] = 2 + (r * 7) % 20;
    s.staffNum = 8;
    h.field().reloadRoomType();
}

// Every guest slot busy all the time: arrivals every tick refill whatever frees up.
void BM_TickFullInn(benchmark::State& state) {
    vako::MyUtil::seed(42);
    InnHarness h;
    fillInn(h);
    h.startDay();
    h.freezeClock(600);
    h.field().setRaitenKankaku(1);
    h.ticks(3000); // rooms taken, staff at work
    int active = 0;
    for (int i = 0; i < 40; ++i)
        active += h.guest(i).isActive() ? 1 : 0;
    for (auto _ : state) {
        h.tick();
    }
    state.counters["active_guests"] = active;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TickFullInn);

void BM_WholeDay(benchmark::State& state) {
    vako::MyUtil::seed(7);
    InnHarness h;
    fillInn(h);
    int day = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.scene().vipDayCnt = (++day + 2) % 7;
        h.endNight();
        state.ResumeTiming();
        h.startDay();
        int ticks = 0;
        while (h.scene().dayFlg == 1) {
            h.tick();
            ++ticks;
        }
        state.PauseTiming();
        h.ticks(150);
        h.startNight();
        state.counters["ticks"] = ticks;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeDay)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
