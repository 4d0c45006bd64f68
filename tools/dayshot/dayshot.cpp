// Renders the game scene headless at the moments of the day cycle and writes each as PNG:
//   dayshot OUTDIR [ROOMS [WIDTH HEIGHT]]
// night.png (the first night at the desk), night_scrolled.png (the corridor at night),
// night_top.png (the roof and the night sky), day_start.png (7:00, dawn), day_noon.png
// (guests and staff at work), day_dusk.png and day_dusk_top.png (18:00), day_end.png (19:00) and
// next_night.png. ROOMS (2 to 36, default 8) rooms are built in a fresh save; the window is
// WIDTH x HEIGHT (default 640 x 960); the random draws are seeded, so the pictures repeat.
#include "app/Main.hpp"
#include "common/MyUtil.hpp"
#include "inn/CharaField.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/headless.hpp"
#include "shot_harness.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

using namespace vako;

int main(int argc, char** argv) {
    const auto out = harness::outDir(argc, argv, "dayshot OUTDIR [ROOMS [WIDTH HEIGHT]]");
    if (!out) return 2;
    const int rooms = argc > 2 ? std::clamp(std::atoi(argv[2]), 2, 36) : 8;
    MyUtil::seed(7);

    platform::sdl::Headless hl(harness::window(argc, argv, 3));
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
        harness::enterScene(game, hl);
        StartScene& s = *game.startScene;
        const harness::Camera shot(hl, *out);
        shot("night");

        // Scroll up the floors at night.
        harness::dragY(hl, 320, 500, 8, 40);
        hl.step(1);
        shot("night_scrolled");
        // On up to the roof and the night sky above it.
        for (int i = 0; i < 6; ++i)
            harness::dragY(hl, 320, 300, 8, 40);
        hl.step(1);
        shot("night_top");
        for (int i = 0; i < 6; ++i)
            harness::dragY(hl, 320, 820, 8, -40);

        // Back to the desk, where the night menu offers the day's start.
        harness::dragY(hl, 320, 820, 8, -40);
        hl.step(1);
        // The start confirmation's yes, and the banner's end.
        harness::startDay(s);
        hl.step(2);
        shot("day_start");
        hl.step(6 * 60 * 5); // five game hours
        shot("day_noon");
        while (s.dayFlg == 1 && s.timeCnt < 18 * 60)
            hl.step(1);
        hl.step(1);
        shot("day_dusk");
        for (int i = 0; i < 8; ++i)
            harness::dragY(hl, 320, 300, 8, 40);
        hl.step(1);
        shot("day_dusk_top");
        for (int i = 0; i < 8; ++i)
            harness::dragY(hl, 320, 820, 8, -40);
        while (s.dayFlg == 1)
            hl.step(1);
        hl.step(1);
        shot("day_end");
        s.closeEndDayPop();
        s.closeResultPop();
        hl.step(2);
        shot("next_night");
    }
    MyFileObject::close("vako");
    return 0;
}
