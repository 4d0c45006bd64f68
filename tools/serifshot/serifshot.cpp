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
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

using namespace vako;

namespace {

void tapCentre(platform::sdl::Headless& hl, const platform::DisplayObject& obj) {
    const platform::DisplayObject& area =
        dynamic_cast<const platform::MovieClip*>(&obj) && static_cast<const platform::MovieClip&>(obj).hitArea
            ? *static_cast<const platform::MovieClip&>(obj).hitArea
            : obj;
    const auto b = area.getBounds(nullptr);
    hl.tap(b.x + b.width / 2, b.y + b.height / 2);
    hl.step(1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: serifshot OUTDIR [WIDTH HEIGHT]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    MyUtil::seed(11);
    platform::sdl::HeadlessOptions options;
    if (argc > 3) {
        options.width = std::clamp(std::atoi(argv[2]), 160, 4000);
        options.height = std::clamp(std::atoi(argv[3]), 160, 4000);
    }
    try {
        platform::sdl::Headless hl(options);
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
        game.so->flush();
        game.toStart();
        hl.step(12);
        StartScene& s = *game.startScene;
        CharaField& field = *s.chara_field;
        auto shot = [&](const char* name) {
            hl.savePng(out / name);
            std::cout << (out / name).string() << "\n";
        };
        auto kiku = [&](int room) -> Guest& {
            Guest& g = *field.guest(field.getRoomGuestIndex(room));
            tapCentre(hl, *g.kiku_btn);
            return g;
        };
        SerifPop& pop = *s.serif_pop.get();

        // The question, at the front: room 0 stands right of the corridor.
        kiku(0);
        hl.step(6);
        tapCentre(hl, *pop.serif_waku);
        hl.step(8);
        shot("question.png");
        tapCentre(hl, *pop.yes_btn);
        hl.step(4);
        tapCentre(hl, *pop.serif_waku);
        hl.step(12);
        shot("banner.png");
        hl.step(60);

        // A one-line remark at the odd room beside it.
        kiku(1);
        hl.step(8);
        shot("hitokoto.png");
        tapCentre(hl, *pop.serif_waku);
        hl.step(60);

        // A couple scene two floors up, with the field scrolled so that its room stands high.
        hl.pointerDown(320, 600);
        for (int i = 0; i < 6; ++i) {
            hl.pointerMove(320, 600 + 50 * (i + 1));
            hl.step(1);
        }
        hl.pointerUp(320, 900);
        hl.step(2);
        kiku(4);
        hl.step(8);
        shot("couple_first.png");
        for (int page = 2; page <= 4; ++page) {
            tapCentre(hl, *pop.serif_waku);
            hl.step(4);
        }
        hl.step(4);
        shot("couple_last.png");
        tapCentre(hl, *pop.serif_waku);
        // The blackout started on that tap; its middle is frame 16.
        while (s.blackout_pop->currentFrame() < BlackoutPop::END_ICHA_FRAME - 1)
            hl.step(1);
        shot("blackout.png");
        hl.step(40);
        shot("after.png");

        // The next morning at the desk: farewells and greetings fill the speech board.
        s.setFront();
        hl.step(2);
        s.endNight();
        s.startDay();
        s.closeStartDayPop();
        for (int frame = 0; frame < 4000 && s.serif_board->msg1->text.empty(); ++frame)
            hl.step(1);
        shot("board.png");
    } catch (const std::exception& e) {
        std::cerr << "serifshot: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
