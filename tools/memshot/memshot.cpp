// Measures what the game's resident memory is made of over a long session, headless but with
// the real renderer and the real sound backend (SDL's dummy audio device):
//   memshot [DAYS [WIDTH HEIGHT]]
// A first play from an empty save: the title, the whole opening story, then the game scene on
// a grown inn (36 rooms of mixed types, 8 staff) for DAYS days (default 30) in speed mode, with
// the nights between them. Prints the resident size after each stage, the peak (VmHWM), and
// a breakdown: picture rasters, text textures, the rendered sound effects, the heap, the
// mapped files. Build it in release: cmake --build --preset release --target memshot.
// MEMSHOT_LIST=N lists the N largest rasters (1: 25); MEMSHOT_SILENT=1 leaves the sound backend out;
// MEMSHOT_SLOW=1 tells what the slowest frames did. Pictures are rasterised on workers, as the
// window does. Its last lines sum the frames up in one line (median, p99, p99.9, slowest, peak
// resident) and time every scene change: from the tap (or the call a tap makes) to the first
// frame of the new scene, and how many frames (at 24 a second) pass before that scene is drawn
// whole, no picture of it left out or drawn from a stand-in.
#include "app/Main.hpp"
#include "app/MangaScene.hpp"
#include "app/OpeningMovie.hpp"
#include "app/TitleScene.hpp"
#include "common/MyUtil.hpp"
#include "data/GamePro.hpp"
#include "dialogs/KirokuPop.hpp"
#include "dialogs/MenuPop.hpp"
#include "dialogs/PopButton.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/audio.hpp"
#include "platform/sdl/audio_effects.hpp"
#include "platform/sdl/headless.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

using namespace vako;

namespace {

std::map<std::string, long> procStatus() {
    std::map<std::string, long> out;
    std::ifstream in("/proc/self/status");
    std::string key;
    long value = 0;
    std::string unit;
    std::string line;
    while (std::getline(in, line)) {
        char name[64];
        if (std::sscanf(line.c_str(), "%63[^:]: %ld", name, &value) == 2) out[name] = value;
    }
    return out;
}

double mb(double kb) {
    return kb / 1024.0;
}

struct Meter {
    platform::sdl::Headless& hl;
    platform::sdl::SdlAudio* audio;
    std::size_t peakPictures = 0;
    double peakRss = 0;
    std::string peakAt;

    void sample(const std::string& where) {
        const auto st = procStatus();
        peakPictures = std::max(peakPictures, hl.app().renderer().pictureBytes());
        if (st.at("VmRSS") > peakRss) {
            peakRss = st.at("VmRSS");
            peakAt = where;
        }
    }
    void report(const std::string& where) {
        sample(where);
        const auto st = procStatus();
        const auto heap = mallinfo2();
        std::size_t pcm = 0;
        if (audio) {
            for (const auto& name : audio->effectNames())
                if (const auto* e = audio->effect(name)) pcm += e->samples.size() * sizeof(std::int16_t);
        }
        auto& r = hl.app().renderer();
        std::printf(
            "%-22s rss %6.1f MB (anon %6.1f, file %5.1f)  peak %6.1f  heap %6.1f  pictures %5.1f MB in %3zu"
            "  texts %4.1f MB in %3zu  effects %4.1f MB\n",
            where.c_str(), mb(st.at("VmRSS")), mb(st.at("RssAnon")), mb(st.at("RssFile")), mb(st.at("VmHWM")),
            (heap.uordblks + heap.hblkhd) / 1048576.0, r.pictureBytes() / 1048576.0, r.cachedPictures(),
            r.textBytes() / 1048576.0, r.cachedTexts(), pcm / 1048576.0);
        std::fflush(stdout);
    }
    void largest() {
        const char* list = std::getenv("MEMSHOT_LIST");
        const int n = list ? std::atoi(list) : 0;
        largest(n > 1 ? n : 25);
    }
    void largest(int n) {
        int i = 0;
        for (const auto& [path, bytes] : hl.app().renderer().pictureSizes()) {
            if (i++ >= n) break;
            std::printf("    %7.2f MB  %s\n", bytes / 1048576.0, path.c_str());
        }
    }
};

// Wall time of every frame stepped through `step`, to tell a slower frame from a leaner one.
struct FrameTimes {
    std::vector<double> ms;
    // MEMSHOT_SLOW=1: what the slowest frames did (pictures and texts made in them).
    struct Slow {
        double ms;
        long frame, rasters, texts;
    };
    std::vector<Slow> slow;
    long step(platform::sdl::Headless& hl, int frames = 1) {
        long done = 0;
        auto& r = hl.app().renderer();
        for (int i = 0; i < frames; ++i) {
            const auto before = r.stats();
            const auto t0 = std::chrono::steady_clock::now();
            done += hl.step(1);
            const double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            ms.push_back(t);
            // The rest of the frame's period, which a window spends waiting, is the workers'.
            r.waitForRasters(std::max(0.0, 1000.0 / 24 - t));
            if (t > 8) {
                const auto& after = r.stats();
                slow.push_back({t, long(ms.size()), after.rasterMisses - before.rasterMisses,
                                after.textMisses - before.textMisses});
            }
        }
        return done;
    }
    void reportSlow() const {
        auto sorted = slow;
        std::sort(sorted.begin(), sorted.end(), [](const Slow& a, const Slow& b) { return a.ms > b.ms; });
        int rastering = 0, texting = 0, neither = 0;
        for (const Slow& s : sorted) {
            if (s.rasters) ++rastering;
            else if (s.texts) ++texting;
            else ++neither;
        }
        std::printf("frames over 8 ms: %zu (%d rasterising, %d setting text only, %d neither)\n", sorted.size(),
                    rastering, texting, neither);
        for (std::size_t i = 0; i < sorted.size() && i < (std::getenv("MEMSHOT_SLOW")[0] == '2' ? sorted.size() : 20); ++i)
            std::printf("    %7.2f ms  frame %6ld  rasters %ld  texts %ld\n", sorted[i].ms, sorted[i].frame,
                        sorted[i].rasters, sorted[i].texts);
    }
    void report(int w, int h, double peakMb) {
        if (ms.empty()) return;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        auto at = [&](double q) {
            return sorted[std::min(sorted.size() - 1, std::size_t(q * double(sorted.size())))];
        };
        std::printf(
            "%d x %d: %zu frames, median %.2f ms, p99 %.2f ms, p99.9 %.2f ms, slowest %.2f ms, peak resident "
            "%.1f MB\n",
            w, h, sorted.size(), at(0.5), at(0.99), at(0.999), sorted.back(), peakMb);
    }
};

// Scene changes: the wall time from the tap (or the call) to the end of the first frame that
// shows the new scene, and the frames until it is drawn whole.
struct SceneChanges {
    struct Change {
        std::string name;
        double ms;
        int framesToWhole;
        double actMs = 0; // of ms, the tap's handling or the call, before the first frame
    };
    std::vector<Change> list;

    static bool drawnWhole(const platform::sdl::SdlRenderer::Stats& before,
                           const platform::sdl::SdlRenderer::Stats& after) {
        return after.leftOut == before.leftOut && after.standIns == before.standIns &&
               after.textsDeferred == before.textsDeferred;
    }
    // `act` makes the change (a tap is delivered on the next frame); `arrived` tells the new scene is up.
    template <class Act, class Arrived>
    void time(const std::string& name, platform::sdl::Headless& hl, FrameTimes& times, Act act,
              Arrived arrived) {
        auto& r = hl.app().renderer();
        const auto t0 = std::chrono::steady_clock::now();
        act();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        const double actMs = ms;
        bool whole = false;
        for (int frames = 0; frames < 240; ++frames) {
            const auto before = r.stats();
            times.step(hl);
            ms += times.ms.back(); // the frames' own time, not the waits between them
            if (arrived()) {
                whole = drawnWhole(before, r.stats());
                break;
            }
        }
        list.push_back({name, ms, 0, actMs});
        if (!whole) wholeAfter(hl, times, list.back());
    }
    // Steps until a frame draws every picture from its own raster.
    static void wholeAfter(platform::sdl::Headless& hl, FrameTimes& times, Change& change) {
        auto& r = hl.app().renderer();
        for (bool whole = false; !whole && change.framesToWhole < 240;) {
            const auto before = r.stats();
            times.step(hl);
            ++change.framesToWhole;
            whole = drawnWhole(before, r.stats());
        }
    }
    void report() const {
        double slowest = 0;
        for (const Change& c : list) {
            std::printf(
                "scene change %-26s %7.2f ms (%6.2f before the first frame), drawn whole %d frames later\n",
                c.name.c_str(), c.ms, c.actMs, c.framesToWhole);
            slowest = std::max(slowest, c.ms);
        }
        std::printf("scene changes %zu, slowest %.2f ms\n", list.size(), slowest);
    }
};

void tapCentre(platform::sdl::Headless& hl, const platform::DisplayObject& obj) {
    const auto b = obj.getBounds(nullptr);
    hl.tap(b.x + b.width / 2, b.y + b.height / 2);
}

} // namespace

int main(int argc, char** argv) {
    const int days = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 1000) : 30;
    platform::sdl::HeadlessOptions options;
    if (argc > 3) {
        options.width = std::clamp(std::atoi(argv[2]), 160, 4000);
        options.height = std::clamp(std::atoi(argv[3]), 160, 4000);
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    MyUtil::seed(11);
    std::unique_ptr<platform::sdl::SdlAudio> audio;
    // MEMSHOT_SILENT=1: without the sound backend, to tell its share.
    if (!std::getenv("MEMSHOT_SILENT")) {
        try {
            audio = std::make_unique<platform::sdl::SdlAudio>(options.assetsDir, platform::stderrLog());
            options.audio = audio.get();
        } catch (const std::exception& e) {
            std::cerr << "memshot: measuring without sound: " << e.what() << "\n";
        }
    }
    options.prepareAhead = true; // as the window does
    options.rasterThreads = -1;
    // MEMSHOT_THREADS=N: N raster workers instead of the window's choice (0: on the frame loop).
    if (const char* threads = std::getenv("MEMSHOT_THREADS")) options.rasterThreads = std::atoi(threads);
    platform::sdl::Headless hl(options);
    // MEMSHOT_BUDGET=N: a picture budget of N MB instead of the window's, to weigh one against the other.
    if (const char* budget = std::getenv("MEMSHOT_BUDGET"); budget && std::atoi(budget) > 0)
        hl.app().renderer().setPictureBudget(std::size_t(std::atoi(budget)) << 20);
    Meter meter{hl, audio.get(), 0, 0, {}};
    FrameTimes times;
    SceneChanges changes;
    meter.report("platform");
    {
        Main game(hl.platform(), Settings::fromBuild());
        times.step(hl, 24);
        meter.report("title");
        changes.time(
            "title to story", hl, times, [&] { tapCentre(hl, *game.titleScene->startTap); },
            [&] { return game.mangaScene != nullptr; });
        for (int frame = 0; !game.startScene && frame < 5000; ++frame) {
            times.step(hl);
            if (game.startScene) {
                // The story's last frame switched to the inn and drew it.
                changes.list.push_back({"story to inn", times.ms.back(), 0});
                changes.wholeAfter(hl, times, changes.list.back());
                break;
            }
            if (frame % 8 == 0) meter.sample("opening story");
            if (game.mangaScene && game.mangaScene->op_manga->waitingForTap()) {
                times.step(hl, 12); // a reader's pause
                // A page turned, or the story's end: the scene changes within a frame or so.
                changes.time(
                    "story page to inn", hl, times, [&] { hl.tap(320, 480); },
                    [&] {
                        return game.startScene != nullptr || !game.mangaScene ||
                               !game.mangaScene->op_manga->waitingForTap();
                    });
                if (!game.startScene) changes.list.pop_back(); // only a page turned
            }
        }
        if (!game.startScene) {
            std::cerr << "memshot: the opening story did not end\n";
            return 1;
        }
        meter.report("after the story");
        times.step(hl, 24);
        meter.report("first night");
        if (std::getenv("MEMSHOT_LIST")) meter.largest();

        // A grown inn: every room built, of mixed types, full staff, the tutorials behind.
        auto& d = game.so->data;
        d[keys::roomNum] = 36;
        d[keys::staffNum] = 8;
        d[keys::tutoFlg] = 3;
        d[keys::money] = 500000;
        for (int i = 0; i < 36; ++i)
            d[keys::roomTypeArray(i)] = 2 + (i * 7) % 20;
        game.so->flush();
        changes.time(
            "inn to grown inn", hl, times, [&] { game.toStart(); }, [&] { return true; });
        times.step(hl, 24);
        meter.report("grown inn, night");

        for (int day = 1; day <= days; ++day) {
            StartScene& s = *game.startScene;
            s.endNight();
            s.startDay();
            s._speed();
            times.step(hl, 61);
            s.closeStartDayPop();
            if (s.vipDayCnt == 0) {
                times.step(hl, 48);
                s.closeVipDayPop();
            }
            for (int frame = 0; s.dayFlg == 1 && frame < 20000; ++frame) {
                times.step(hl);
                if (frame % 24 == 0) meter.sample("day " + std::to_string(day));
            }
            times.step(hl, 30);
            changes.time(
                "day's end to results", hl, times, [&] { s.closeEndDayPop(); }, [&] { return true; });
            times.step(hl, 30);
            changes.time(
                "results to night", hl, times, [&] { s.closeResultPop(); }, [&] { return true; });
            times.step(hl, 12);
            if (s.kinenNo < GamePro::KINEN_NUM_MAX &&
                GamePro::getKinenTotalGuest(s.kinenNo) <= s.totalGuest) {
                times.step(hl, 24);
                s.closeKinenPop();
            }
            times.step(hl, 24);
            if (s.menu_pop && s.menu_pop->kiroku_btn) {
                changes.time(
                    "night to records", hl, times, [&] { tapCentre(hl, *s.menu_pop->kiroku_btn); },
                    [&] { return s.kiroku_pop.shown(); });
                times.step(hl, 24);
                if (s.kiroku_pop && s.kiroku_pop->close_btn) {
                    changes.time(
                        "records to night", hl, times, [&] { tapCentre(hl, *s.kiroku_pop->close_btn); },
                        [&] { return !s.kiroku_pop.shown(); });
                }
                times.step(hl, 12);
            }
            meter.sample("night " + std::to_string(day));
            if (day == 1 || day % 10 == 0) meter.report("after day " + std::to_string(day));
        }
    }
    if (std::getenv("MEMSHOT_LIST")) meter.largest();
    MyFileObject::close("vako");
    meter.report("end");
    const auto st = procStatus();
    if (std::getenv("MEMSHOT_SLOW")) times.reportSlow();
    const auto& stats = hl.app().renderer().stats();
    std::printf("rasterised %ld times (%ld pictures drawn from the cache)\n", stats.rasterMisses, stats.rasterHits);
    std::printf("peak resident %.1f MB (VmHWM; sampled peak %.1f MB at %s); peak picture rasters %.1f MB\n",
                mb(st.at("VmHWM")), mb(meter.peakRss), meter.peakAt.c_str(), meter.peakPictures / 1048576.0);
    changes.report();
    times.report(options.width, options.height, mb(st.at("VmHWM")));
    return 0;
}
