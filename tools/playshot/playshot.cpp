// Plays a new game headless the way a player does, by taps and drags at drawn positions, and
// writes a PNG of every screen on the way: playshot OUTDIR [WIDTH HEIGHT]
// The title, the opening story, the first night with its tutorial, the top floor, a room's
// panel, the day at speed, the result, the second night and a room built from its marker.
#include "app/Main.hpp"
#include "app/MangaScene.hpp"
#include "app/OpeningMovie.hpp"
#include "app/TitleScene.hpp"
#include "common/MyUtil.hpp"
#include "dialogs/MenuPop.hpp"
#include "dialogs/PopButton.hpp"
#include "dialogs/ReformPop.hpp"
#include "dialogs/ResultPop.hpp"
#include "dialogs/SDKakuninPop.hpp"
#include "dialogs/TutoPop1.hpp"
#include "dialogs/TutoPop2.hpp"
#include "dialogs/ZouchikuPop.hpp"
#include "inn/CharaField.hpp"
#include "inn/Room.hpp"
#include "inn/SmallClips.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/headless.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

using namespace vako;

// Runs one fixed script through four helpers: shot, tapOn, drag and until. Each step relies on the
// screen the step before it left open, so the order can't be changed freely. A button that is null
// is only reported and the script goes on; an exception ends it with 1.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: playshot OUTDIR [WIDTH HEIGHT]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    // Seeded before the game is made, so that a repeated run makes the same random draws.
    MyUtil::seed(11);
    platform::sdl::HeadlessOptions options;
    // The size counts only when both numbers are given. Text that is not a number becomes 0 in
    // atoi and is then raised to 160.
    if (argc > 3) {
        options.width = std::clamp(std::atoi(argv[2]), 160, 4000);
        options.height = std::clamp(std::atoi(argv[3]), 160, 4000);
    }
    platform::sdl::Headless hl(options);
    int shots = 0;
    // The running number makes the files sort in the order they were taken, as in 01-title.png.
    auto shot = [&](const std::string& name) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d-", ++shots);
        const auto file = out / (prefix + name + ".png");
        hl.savePng(file);
        std::cout << file.string() << "\n";
    };
    // Taps the middle of the clip's hit area, or of the object itself when it has none, then runs
    // two frames so that the game can react before the next step.
    auto tapOn = [&](const platform::DisplayObject* obj, const char* what) {
        if (!obj) {
            std::cerr << "playshot: no " << what << "\n";
            return false;
        }
        const auto* clip = dynamic_cast<const platform::MovieClip*>(obj);
        const auto b = (clip && clip->hitArea ? *clip->hitArea : *obj).getBounds(nullptr);
        hl.tap(b.x + b.width / 2, b.y + b.height / 2);
        hl.step(2);
        return true;
    };
    // Spreads the way over eight moves with a frame after each, so the game sees a moving finger
    // and not a jump. From 200 to 900 each move is 87.5 units, and the eighth already stands on
    // `y1`.
    auto drag = [&](double y0, double y1) {
        hl.pointerDown(320, y0);
        for (int i = 1; i <= 8; ++i) {
            hl.pointerMove(320, y0 + (y1 - y0) * i / 8);
            hl.step(1);
        }
        hl.pointerUp(320, y1);
        hl.step(2);
    };
    // The condition is tested before each frame, so nothing is stepped when it already holds, and
    // once more after the last one. False means that the limit ran out.
    auto until = [&](const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            hl.step(1);
        return done();
    };
    try {
        Main game(hl.platform(), Settings::fromBuild());
        hl.step(20);
        shot("title");
        tapOn(game.titleScene ? game.titleScene->startTap : nullptr, "title");
        hl.step(10);
        // The story waits for a tap at each pause. `pages` counts the taps, so the first and fifth
        // pauses are shot, as story-page1 and story-page5. The loop ends as soon as the game scene
        // exists.
        for (int frame = 0, pages = 0; frame < 4000 && !game.startScene; ++frame) {
            hl.step(1);
            if (game.mangaScene && game.mangaScene->op_manga && game.mangaScene->op_manga->waitingForTap()) {
                if (pages == 0 || pages == 4) shot("story-page" + std::to_string(pages + 1));
                ++pages;
                hl.tap(320, 480);
            }
        }
        // The steps below use the scene without testing it again, so the run has to stop here if
        // it is not ticking.
        if (!until([&] { return game.startScene && game.startScene->ticking(); }, 200)) throw std::runtime_error("no game");
        StartScene& s = *game.startScene;
        hl.step(10);
        shot("first-night-tutorial");
        tapOn(s.tuto_pop1->close_btn, "tutorial close");
        shot("first-night-menu");
        tapOn(s.chara_field ? s.chara_field->room(0) : nullptr, "front room");
        shot("front-room-panel");
        if (s.reform_pop.shown()) tapOn(s.reform_pop->close_btn, "panel close");
        shot("front-after-panel");
        for (int i = 0; i < 3; ++i)
            drag(200, 900);
        shot("night-top-floor");
        for (int i = 0; i < 3; ++i)
            drag(900, 200);
        tapOn(s.menu_pop->start_btn, "menu start");
        shot("start-confirmation");
        tapOn(s.startDayKakunin_pop->yes_btn, "yes");
        shot("day-banner");
        // The result is not looked at: after 100 frames the script goes on either way.
        until([&] { return !s.startDay_pop.shown(); }, 100);
        tapOn(s.speed_btn, "speed");
        hl.step(500);
        shot("day-noon");
        drag(300, 600);
        shot("day-corridor");
        drag(600, 300);
        until([&] { return s.result_pop.shown(); }, 1600);
        hl.step(90);
        shot("result");
        // This tap skips the count-up of the figures, so that the close button is there for the
        // next one.
        hl.tap(320, 160);
        hl.step(2);
        tapOn(s.result_pop->close_btn, "result close");
        hl.step(5);
        shot("second-night-tutorial");
        if (s.tuto_pop2.shown()) tapOn(s.tuto_pop2->close_btn, "tutorial close");
        shot("second-night-menu");
        drag(300, 560);
        shot("second-night-marker");
        // Rooms count from 0, so `roomNum` is also the index of the next slot to build.
        // localToGlobal turns the slot's place in the field into a screen position that takes the
        // scrolling into account. The dialog is closed again without its yes being tapped.
        if (s.zouchiku_btn && s.zouchiku_btn->visible) {
            const auto p = s.chara_field->localToGlobal({double(s.chara_field->getRoomX(s.roomNum)),
                                                         double(s.chara_field->getRoomY(s.roomNum))});
            hl.tap(p.x, p.y);
            hl.step(3);
            shot("build-dialog");
            if (s.zouchiku_pop.shown()) tapOn(s.zouchiku_pop->close_btn, "build close");
        }
        const auto p = s.chara_field->localToGlobal({double(s.chara_field->getRoomX(1)),
                                                     double(s.chara_field->getRoomY(1))});
        hl.tap(p.x, p.y);
        hl.step(3);
        shot("corridor-room-panel");
    } catch (const std::exception& e) {
        std::cerr << "playshot: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
