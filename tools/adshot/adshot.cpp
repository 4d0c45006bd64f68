// Draws the game scene by day with its footer advert, the pause with its 600 x 500 advert and the
// day's result and the records with their 300 x 250 advert, served by the reference advert
// server (started in-process), in windows of several shapes, as PNG files.
//   adshot OUTDIR [WxH ...]        (default 640x960 720x1560 1280x800)
//   adshot --hostile [SWITCH ...]   (default nested spanbomb picturebomb styleloop trickle)
// The second form plays the game scene in real time while every advert view (the footer, the
// full-screen advert, both of the interstitial's) loads a hostile page of the server, and
// tells the slowest frame, the frames over 45 ms, the growth of peak memory, and whether the
// footer's advert comes back once the switch is cleared.
#include "ad_server.hpp"
#include "ads/Ad.hpp"
#include "ads/InterAdMC.hpp"
#include "ads/Zengamen.hpp"
#include "app/Main.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/headless.hpp"
#include "shot_harness.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

using namespace vako;

namespace {
// Loop passes without moving the clock until the network and the page work are done.
void settle(platform::sdl::Headless& hl, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        hl.advance(0);
        if (done() && hl.app().http().active() == 0 && !hl.app().webViews().busy()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    hl.advance(0);
}
// Peak resident size so far (VmHWM), in MB.
double peakMb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

int hostile(const std::vector<std::string>& switches) {
    adserver::AdServer server([](const std::string&) {});
    if (server.start(0) < 0) return 1;
    int status = 0;
    for (const auto& name : switches) {
        adserver::Faults faults;
        if (!adserver::applySwitch(faults, name, "1")) {
            std::cerr << "adshot: unknown switch " << name << "\n";
            return 2;
        }
        platform::sdl::Headless hl;
        MyFileObject::setStorage(hl.platform().storageDir, nullptr);
        {
            auto so = MyFileObject::getLocal("vako");
            so->data[keys::opMangaFlg] = 1;
            so->data[keys::pushFirst] = 1;
            so->data[keys::install] = 1;
            so->data[keys::tutoFlg] = 3;
            so->flush();
        }
        Settings settings;
        settings.domain = server.origin();
        settings.adNetworkMarker = adserver::AdServer::NETWORK_MARKER;
        {
            Main game(hl.platform(), settings);
            game.toStart();
            hl.step(12);
            harness::startDay(*game.startScene);
            settle(hl, [&] { return game.ad_fotter->compFlg == 1 && game.interAdMC->ad1->compFlg == 1; });
            hl.step(24);
            const double before = peakMb();
            server.setFaults(faults);
            // Every view of an advert asks for the hostile page at once.
            game.ad_fotter->_reload();
            game.interAdMC->ad1->_reload();
            game.interAdMC->ad2->_reload();
            AdZengamen& zen = *game.ad_zengamen->adZengamen;
            zen.webView->loadURL(zen.adUrl + "&xram=1");
            // Frames in real time, as the window would run them, for longer than a page's deadline.
            const auto period = std::chrono::microseconds(1'000'000 / 24);
            std::vector<double> frames;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(18);
            auto next = std::chrono::steady_clock::now();
            while (std::chrono::steady_clock::now() < end) {
                const auto t0 = std::chrono::steady_clock::now();
                hl.step(1);
                frames.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                next += period;
                std::this_thread::sleep_until(next);
            }
            const double after = peakMb();
            const double slowest = *std::max_element(frames.begin(), frames.end());
            const auto over = std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 45; });
            const bool alive = game.startScene && game.startScene->ticking();
            // The switch cleared: the footer's next load brings a real advert back.
            server.setFaults({});
            game.ad_fotter->_reload();
            settle(hl, [&] { return game.ad_fotter->compFlg == 1; });
            const bool back = game.ad_fotter->compFlg == 1 && !game.ad_fotter->webView->hidden();
            std::printf(
                "%-12s frames %4zu  slowest %6.1f ms  over 45 ms %3ld  peak %6.1f -> %6.1f MB (+%.1f)  "
                "footer %s  after: %s  game %s\n",
                name.c_str(), frames.size(), slowest, long(over), before, after, after - before,
                game.ad_fotter->ngFlg == 1 ? "failed" : "shown", back ? "back" : "NOT BACK",
                alive ? "alive" : "STOPPED");
            if (!back || !alive || over > 0 || after - before >= 64) status = 1;
        }
        MyFileObject::close("vako");
    }
    return status;
}
} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--hostile") {
        std::vector<std::string> switches(argv + 2, argv + argc);
        if (switches.empty()) switches = {"nested", "spanbomb", "picturebomb", "styleloop", "trickle"};
        return hostile(switches);
    }
    if (argc < 2) {
        std::cerr << "usage: adshot OUTDIR [WxH ...]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    std::vector<std::pair<int, int>> sizes;
    for (int i = 2; i < argc; ++i) {
        int w = 0, h = 0;
        if (std::sscanf(argv[i], "%dx%d", &w, &h) == 2) sizes.emplace_back(w, h);
    }
    if (sizes.empty()) sizes = {{640, 960}, {720, 1560}, {1280, 800}};

    adserver::AdServer server([](const std::string&) {});
    if (server.start(0) < 0) return 1;
    for (const auto& [w, h] : sizes) {
        const std::string tag = std::to_string(w) + "x" + std::to_string(h);
        platform::sdl::HeadlessOptions options;
        options.width = w;
        options.height = h;
        platform::sdl::Headless hl(options);
        MyFileObject::setStorage(hl.platform().storageDir, nullptr);
        {
            auto so = MyFileObject::getLocal("vako");
            so->data[keys::opMangaFlg] = 1;
            so->data[keys::pushFirst] = 1;
            so->data[keys::install] = 1;
            so->data[keys::roomNum] = 6;
            so->data[keys::tutoFlg] = 3; // past the tutorials
            so->data[keys::dayCnt] = 4;
            for (int i = 0; i < 6; ++i)
                so->data[keys::roomTypeArray(i)] = 2 + i * 3;
            so->flush();
        }
        Settings settings;
        settings.domain = server.origin();
        settings.adNetworkMarker = adserver::AdServer::NETWORK_MARKER;
        {
            // The device reports the window's size, so the footer follows the screen's edge.
            Main game(hl.platform(), settings);
            game.toStart();
            hl.step(12);
            StartScene& s = *game.startScene;
            harness::startDay(s);
            hl.step(6 * 60 * 2); // two game hours: guests about
            settle(hl, [&] { return game.ad_fotter->compFlg == 1; });
            hl.savePng(out / ("day_footer_" + tag + ".png"));

            // The pause by day, with its 600 x 500 advert.
            s.pause_pop.open();
            settle(hl, [&] { return game.ad_600_500->compFlg == 1; });
            hl.step(12);
            settle(hl, [] { return true; });
            hl.savePng(out / ("pause_" + tag + ".png"));
            s.pause_pop.close();
            hl.step(2);
            // The day's result and the records, with their 300 x 250 advert.
            s.result_pop.open(1, 12, 840, 260);
            settle(hl, [&] { return game.ad_300_250->compFlg == 1; });
            hl.step(48);
            settle(hl, [] { return true; });
            hl.savePng(out / ("result_" + tag + ".png"));
            s.result_pop.close();
            hl.step(2);
            s.kiroku_pop.open();
            hl.step(12);
            settle(hl, [&] { return game.ad_300_250->compFlg == 1; });
            hl.savePng(out / ("records_" + tag + ".png"));
            s.kiroku_pop.close();
            std::cout << out.string() << "/*_" << tag << ".png\n";
        }
        MyFileObject::close("vako");
    }
    return 0;
}
