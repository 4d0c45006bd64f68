// Renders the game scene's night and day dialogs headless, as the player sees them over the
// inn, and writes each as PNG:
//   popshot OUTDIR [WIDTH HEIGHT]
// menu, tutorials, the start confirmation (a plain eve, two days before and the eve of a VIP
// day), the day banners at a few frames, the VIP notice, the skip confirmation, the result at
// its end, the anniversary, the pause, the help on each page, the records and the replay
// confirmation. The window is WIDTH x HEIGHT (default 640 x 960); random draws are seeded.
#include "app/Main.hpp"
#include "common/MyUtil.hpp"
#include "dialogs/EndDayPop.hpp"
#include "dialogs/HelpPop.hpp"
#include "dialogs/KirokuPop.hpp"
#include "dialogs/ResultPop.hpp"
#include "dialogs/StartDayPop.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/headless.hpp"
#include "shot_harness.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <string>

using namespace vako;

int main(int argc, char** argv) {
    const auto out = harness::outDir(argc, argv, "popshot OUTDIR [WIDTH HEIGHT]");
    if (!out) return 2;
    MyUtil::seed(11);
    platform::sdl::Headless hl(harness::window(argc, argv, 2));
    {
        Main game(hl.platform(), Settings::fromBuild());
        hl.step(10);
        auto& d = game.so->data;
        const auto prepare = [&](int day, int tuto, int totalGuest = 37) {
            d[keys::dayCnt] = day;
            d[keys::roomNum] = 6;
            d[keys::staffNum] = 2;
            d[keys::tutoFlg] = tuto;
            d[keys::money] = 4321;
            d[keys::totalGuest] = totalGuest;
            d[keys::kinenNo] = 0;
            for (int i = 0; i < 36; ++i)
                d[keys::roomTypeArray(i)] = i < 6 ? 2 + (i * 3) % 10 : 0;
            for (int i = 0; i < 150; ++i)
                d[keys::serifCompArray(i)] = i % 9 == 0 ? 11 : (i % 4 == 0 ? 1 : 0);
            harness::enterScene(game, hl);
        };
        const harness::Camera shot(hl, *out);

        prepare(1, 0);
        StartScene* s = game.startScene.get();
        shot("tuto1");
        s->closeTutoPop1();
        hl.step(2);
        shot("menu");
        s->openStartKakuninPop();
        hl.step(1);
        shot("kakunin_plain");
        s->closeStartKakuninPop();

        prepare(3, 3);
        s = game.startScene.get();
        s->openStartKakuninPop();
        hl.step(1);
        shot("kakunin_2days");
        s->closeStartKakuninPop();
        s->endNight();
        s->startDay();
        for (int f : {4, 10, 30, 54}) {
            while (s->startDay_pop.shown() && s->startDay_pop->currentFrame() < f)
                hl.step(1);
            shot("startday_" + std::to_string(f));
        }
        while (s->startDay_pop.shown())
            hl.step(1);
        hl.step(24 * 20);
        s->openPausePop();
        hl.step(1);
        shot("pause");
        s->closePausePop();
        s->checkIn = s->roomNum;
        hl.step(1);
        s->openSkipPop();
        hl.step(1);
        shot("skip");
        s->closeSkipPop();
        s->skip();
        while (s->dayFlg == 1)
            hl.step(1);
        for (int f : {6, 14, 40}) {
            while (s->endDay_pop.shown() && s->endDay_pop->currentFrame() < f)
                hl.step(1);
            shot("endday_" + std::to_string(f));
        }
        while (!s->result_pop.shown())
            hl.step(1);
        hl.step(20);
        shot("result_middle");
        hl.step(50);
        shot("result_end");

        prepare(5, 3);
        s = game.startScene.get();
        s->openStartKakuninPop();
        hl.step(1);
        shot("kakunin_vip");
        s->closeStartKakuninPop();
        s->closeMenuPop(); // as the day's start closes it
        s->openVipDayPop();
        hl.step(6);
        shot("vipday");
        s->closeVipDayPop();

        prepare(8, 2, 60);
        s = game.startScene.get();
        hl.step(10);
        shot("kinen");
        s->closeKinenPop();
        hl.step(1);
        shot("tuto2");
        s->closeTutoPop2();
        s->openHelpPop();
        for (int p = 1; p <= 7; ++p) {
            s->help_pop->changePage(p);
            hl.step(1);
            shot("help_" + std::to_string(p));
        }
        s->closeHelpPop();
        s->openKirokuPop();
        s->dispPlayTime(3600 * 5 + 62);
        hl.step(1);
        shot("kiroku");
        s->kiroku_pop->openOpKakuninPop();
        hl.step(1);
        shot("kiroku_replay");
    }
    MyFileObject::close("vako");
    return 0;
}
