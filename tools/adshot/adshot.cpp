// Draws the game scene by day with its footer advert, the pause with its 600 x 500 advert and the
// day's result and the records with their 300 x 250 advert, served by the reference advert
// server (started in-process), in windows of several shapes, as PNG files.
//   adshot OUTDIR [WxH ...]        (default 640x960 720x1560 1280x800)
//   adshot --hostile [SWITCH ...]   (default clear nested spanbomb picturebomb styleloop trickle)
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
#include <httplib.h>
#include <iostream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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
// Starts counting the peak resident size afresh (from the size now).
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Peak resident size since the last reset (VmHWM), in MB.
double peakMb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The reference server in a process of its own, so that its work (it compresses what it
// sends) does not count as the game's memory; its switches are thrown over HTTP.
struct ServerProcess {
    pid_t pid = -1;
    int port = -1;
    int keep = -1; // the child lives while this end stays open
    ServerProcess() {
        int toParent[2], toChild[2];
        if (pipe(toParent) != 0 || pipe(toChild) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(toParent[0]);
            close(toChild[1]);
            adserver::AdServer server([](const std::string&) {});
            const int p = server.start(0);
            (void)!write(toParent[1], &p, sizeof p);
            char c;
            (void)!read(toChild[0], &c, 1); // until the parent ends
            server.stop();
            _exit(0);
        }
        close(toParent[1]);
        close(toChild[0]);
        keep = toChild[1];
        if (read(toParent[0], &port, sizeof port) != sizeof port) port = -1;
        close(toParent[0]);
    }
    ~ServerProcess() {
        if (keep >= 0) close(keep);
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
    [[nodiscard]] std::string origin() const { return "http://127.0.0.1:" + std::to_string(port); }
    bool flip(const std::string& query) const {
        httplib::Client c("127.0.0.1", port);
        const auto r = c.Get(("/_switch?" + query).c_str());
        return r && r->status == 200;
    }
};

int hostile(const std::vector<std::string>& switches) {
    ServerProcess server;
    if (server.port <= 0) return 1;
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
            resetPeak();
            const double before = peakMb();
            if (!server.flip("clear=1&" + name + "=1")) return 1;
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
            bool failed = false, hostileShown = false;
            const std::string firstLoad = game.ad_fotter->adUrl_ram;
            while (std::chrono::steady_clock::now() < end) {
                const auto t0 = std::chrono::steady_clock::now();
                hl.step(1);
                // A failure, or a retry already begun after one (both may fall in one pass).
                failed = failed || game.ad_fotter->ngFlg == 1 || game.ad_fotter->adUrl_ram != firstLoad;
                if (std::getenv("ADSHOT_TRACE") && frames.size() % 24 == 0)
                    std::fprintf(stderr, "t=%zu ng=%d comp=%d title=%s loc=%s\n", frames.size() / 24,
                                 game.ad_fotter->ngFlg, game.ad_fotter->compFlg,
                                 game.ad_fotter->webView->title().c_str(),
                                 game.ad_fotter->webView->location().c_str());
                hostileShown =
                    hostileShown || (game.ad_fotter->compFlg == 1 && !game.ad_fotter->webView->hidden() &&
                                     game.ad_fotter->webView->title() == "くもの上の市場");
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
            server.flip("clear=1");
            game.ad_fotter->_reload();
            settle(hl, [&] { return game.ad_fotter->compFlg == 1; });
            const bool back = game.ad_fotter->compFlg == 1 && !game.ad_fotter->webView->hidden();
            std::printf(
                "%-12s frames %4zu  slowest %6.1f ms  over 45 ms %3ld  peak %6.1f -> %6.1f MB (+%.1f)  "
                "footer %s  after: %s  game %s\n",
                name.c_str(), frames.size(), slowest, long(over), before, after, after - before,
                failed         ? "failed"
                : hostileShown ? "shown, cut"
                               : "shown",
                back ? "back" : "NOT BACK", alive ? "alive" : "STOPPED");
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
        // "clear" first: the same run with good pages, to compare with.
        if (switches.empty())
            switches = {"clear", "nested", "spanbomb", "picturebomb", "styleloop", "trickle"};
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
