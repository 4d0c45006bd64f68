// Renders the game scene headless at the moments of the day cycle and writes each as PNG:
//   dayshot OUTDIR [ROOMS [WIDTH HEIGHT]]
// night.png (the first night at the desk), night_scrolled.png (the corridor at night),
// day_start.png, day_noon.png (guests and staff at work), day_end.png (19:00) and
// next_night.png. ROOMS (2 to 36, default 8) rooms are built in a fresh save; the window is
// WIDTH x HEIGHT (default 640 x 960); the random draws are seeded, so the pictures repeat.
#include "app/Main.hpp"
#include "common/MyUtil.hpp"
#include "inn/CharaField.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/headless.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

using namespace vako;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: dayshot OUTDIR [ROOMS [WIDTH HEIGHT]]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const int rooms = argc > 2 ? std::clamp(std::atoi(argv[2]), 2, 36) : 8;
    std::filesystem::create_directories(out);
    MyUtil::seed(7);

    platform::sdl::HeadlessOptions options;
    if (argc > 4) {
        options.width = std::clamp(std::atoi(argv[3]), 160, 4000);
        options.height = std::clamp(std::atoi(argv[4]), 160, 4000);
    }
    platform::sdl::Headless hl(options);
    {
        Main game(hl.platform(), Settings::fromBuild());
        hl.step(10);
        // A game some days in: rooms of mixed types, staff, both tutorials done.
        auto& d = game.so->data;
        d[keys::dayCnt] = 3;
        d[keys::roomNum] = rooms;
        d[keys::staffNum] = std::min(8, 1 + rooms / 4);
        d[keys::tutoFlg] = 3;
        d[keys::money] = 12345;
        for (int i = 0; i < 36; ++i)
            d[keys::roomTypeArray(i)] = i < rooms ? 2 + (i * 5) % 20 : 0;
        game.so->flush();
        game.toStart();
        hl.step(12);
        StartScene& s = *game.startScene;
        auto shot = [&](const char* name) {
            hl.savePng(out / name);
            std::cout << (out / name).string() << "\n";
        };
        shot("night.png");

        // Scroll up the floors at night.
        hl.pointerDown(320, 500);
        for (int i = 0; i < 8; ++i) {
            hl.pointerMove(320, 500 + 40 * (i + 1));
            hl.step(1);
        }
        hl.pointerUp(320, 820);
        hl.step(1);
        shot("night_scrolled.png");

        // Back to the desk, where the night menu offers the day's start.
        hl.pointerDown(320, 820);
        for (int i = 0; i < 8; ++i) {
            hl.pointerMove(320, 820 - 40 * (i + 1));
            hl.step(1);
        }
        hl.pointerUp(320, 500);
        hl.step(1);
        // The start confirmation's yes, and the banner's end.
        s.endNight();
        s.startDay();
        s.closeStartDayPop();
        hl.step(2);
        shot("day_start.png");
        hl.step(6 * 60 * 5); // five game hours
        shot("day_noon.png");
        while (s.dayFlg == 1)
            hl.step(1);
        hl.step(1);
        shot("day_end.png");
        s.closeEndDayPop();
        s.closeResultPop();
        hl.step(2);
        shot("next_night.png");
    }
    MyFileObject::close("vako");
    return 0;
}
