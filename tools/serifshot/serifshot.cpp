// Renders eavesdropping headless, played by taps as a player would, and writes each moment as PNG:
//   serifshot OUTDIR [WIDTH HEIGHT]
// question.png (a question conversation at its question, the innkeeper at an even room),
// banner.png (the reward rising and the completion banner), hitokoto.png (a one-line remark,
// the innkeeper at an odd room), couple_first.png and couple_last.png (a couple scene of four
// pages, its box below the room), blackout.png (the blackout at its middle), after.png (the
// room asleep again) and board.png (the next morning: four lines on the speech board at the desk).
// The window is WIDTH x HEIGHT (default 640 x 960); the random draws are seeded.
#include "app/Main.hpp"
#include "common/MyUtil.hpp"
#include "dialogs/BlackoutPop.hpp"
#include "dialogs/PopButton.hpp"
#include "dialogs/SerifBoard.hpp"
#include "dialogs/SerifPop.hpp"
#include "inn/CharaField.hpp"
#include "inn/Guest.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/headless.hpp"
#include "shot_harness.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <iostream>
#include <string>

using namespace vako;

int main(int argc, char** argv) {
    const auto out = harness::outDir(argc, argv, "serifshot OUTDIR [WIDTH HEIGHT]");
    if (!out) return 2;
    MyUtil::seed(11);
    try {
        platform::sdl::Headless hl(harness::window(argc, argv, 2));
        Main game(hl.platform(), Settings::fromBuild());
        hl.step(10);
        // A night some days in: guests asleep in rooms 0, 1 and 4, each with tonight's conversation.
        auto& d = game.so->data;
        d[keys::dayCnt] = 4;
        d[keys::roomNum] = 6;
        d[keys::tutoFlg] = 3;
        d[keys::money] = 2400;
        const int types[] = {5, 9, 3, 7, 12, 4};
        const int guests[] = {2, 7, -1, -1, 11, -1};
        const int serifs[] = {0, 60, -1, -1, 102, -1};
        for (int i = 0; i < 36; ++i) {
            d[keys::roomTypeArray(i)] = i < 6 ? types[i] : 0;
            d[keys::roomStatArray(i)] = i < 6 && guests[i] >= 0 ? 2 : 0;
            d[keys::roomGuestArray(i)] = i < 6 ? guests[i] : -1;
            d[keys::roomSerifNoArray(i)] = i < 6 ? serifs[i] : -1;
            d[keys::roomSerifKidokuArray(i)] = 0;
        }
        for (int n = 0; n < 150; ++n)
            d[keys::serifCompArray(n)] = 0;
        harness::enterScene(game, hl);
        StartScene& s = *game.startScene;
        CharaField& field = *s.chara_field;
        const harness::Camera shot(hl, *out);
        auto kiku = [&](int room) -> Guest& {
            Guest& g = *field.guest(field.getRoomGuestIndex(room));
            harness::tapCentre(hl, *g.kiku_btn);
            return g;
        };
        SerifPop& pop = *s.serif_pop.get();

        // The question, at the front: room 0 stands right of the corridor.
        kiku(0);
        hl.step(6);
        harness::tapCentre(hl, *pop.serif_waku);
        hl.step(8);
        shot("question");
        harness::tapCentre(hl, *pop.yes_btn);
        hl.step(4);
        harness::tapCentre(hl, *pop.serif_waku);
        hl.step(12);
        shot("banner");
        hl.step(60);

        // A one-line remark at the odd room beside it.
        kiku(1);
        hl.step(8);
        shot("hitokoto");
        harness::tapCentre(hl, *pop.serif_waku);
        hl.step(60);

        // A couple scene two floors up, with the field scrolled so that its room stands high.
        harness::dragY(hl, 320, 600, 6, 50);
        hl.step(2);
        kiku(4);
        hl.step(8);
        shot("couple_first");
        for (int page = 2; page <= 4; ++page) {
            harness::tapCentre(hl, *pop.serif_waku);
            hl.step(4);
        }
        hl.step(4);
        shot("couple_last");
        harness::tapCentre(hl, *pop.serif_waku);
        // The blackout started on that tap; its middle is frame 16.
        while (s.blackout_pop->currentFrame() < BlackoutPop::END_ICHA_FRAME - 1)
            hl.step(1);
        shot("blackout");
        hl.step(40);
        shot("after");

        // The next morning at the desk: farewells and greetings fill the speech board.
        s.setFront();
        hl.step(2);
        harness::startDay(s);
        for (int frame = 0; frame < 4000 && s.serif_board->msg1->text.empty(); ++frame)
            hl.step(1);
        shot("board");
    } catch (const std::exception& e) {
        std::cerr << "serifshot: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
