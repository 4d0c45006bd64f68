// Renders the room, renovation, expansion and hiring dialogs as the game shows them, driven by
// taps on the headless desktop platform, for looking at them without playing.
//   roomshot OUTDIR [WIDTH HEIGHT]
// writes one PNG per screen into OUTDIR (the window 640 x 960 unless given).
#include "app/Main.hpp"
#include "common/MyUtil.hpp"
#include "dialogs/KoyouPop.hpp"
#include "dialogs/Reform2Pop.hpp"
#include "dialogs/Reform3Pop.hpp"
#include "dialogs/ReformPop.hpp"
#include "dialogs/ZouchikuPop.hpp"
#include "inn/CharaField.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/headless.hpp"
#include "shot_harness.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <string>

using namespace vako;

namespace {

void tapRoom(platform::sdl::Headless& hl, CharaField& field, int roomNo) {
    const auto p = field.localToGlobal(
        {static_cast<double>(field.getRoomX(roomNo)), static_cast<double>(field.getRoomY(roomNo))});
    hl.tap(p.x, p.y);
    hl.step(1);
}

} // namespace

int main(int argc, char** argv) {
    const auto out = harness::outDir(argc, argv, "roomshot OUTDIR [WIDTH HEIGHT]");
    if (!out) return 2;
    MyUtil::seed(11);
    platform::sdl::Headless hl(harness::window(argc, argv, 2));
    {
        Main game(hl.platform(), Settings::fromBuild());
        hl.step(10);
        auto& d = game.so->data;
        const int types[] = {2, 4, 8, 12, 16, 21};
        d[keys::dayCnt] = 4;
        d[keys::roomNum] = 6;
        d[keys::staffNum] = 1;
        d[keys::tutoFlg] = 3;
        d[keys::money] = 1500;
        for (int i = 0; i < 36; ++i) {
            d[keys::roomTypeArray(i)] = i < 6 ? types[i] : 0;
            d[keys::roomStatArray(i)] = 0;
            d[keys::roomBedArray(i)] = 0;
            d[keys::roomGomiArray(i)] = 0;
            d[keys::roomGuestArray(i)] = -1;
        }
        d[keys::roomBedArray(1)] = 1;
        d[keys::roomGomiArray(1)] = 1;
        d[keys::roomStatArray(2)] = 2;
        d[keys::roomGuestArray(2)] = 9;
        harness::enterScene(game, hl, 14);
        StartScene& s = *game.startScene;
        CharaField& field = *s.chara_field;
        const harness::Camera shot(hl, *out);

        // The panel for an empty, a cleaning and an occupied room.
        tapRoom(hl, field, 0);
        hl.step(6);
        shot("panel_empty");
        tapRoom(hl, field, 1);
        hl.step(6);
        shot("panel_cleaning");
        tapRoom(hl, field, 2);
        hl.step(6);
        shot("panel_stay");

        // Every page of the list, with 1500G: some types out of reach.
        tapRoom(hl, field, 0);
        hl.step(6);
        harness::tapCentre(hl, s.reform_pop->reform_btn);
        for (int page = 1; page <= Reform2Pop::PAGE_MAX; ++page) {
            shot("list_page" + std::to_string(page));
            harness::tapCentre(hl, s.reform2_pop->right_btn);
        }
        for (int page = 1; page < Reform2Pop::PAGE_MAX; ++page)
            harness::tapCentre(hl, s.reform2_pop->left_btn);
        // Up: room 1 from type 2 to 5; down: back to the shabby room.
        harness::tapCentre(hl, s.reform2_pop->items[3].mc);
        shot("confirm_up");
        harness::tapCentre(hl, s.reform3_pop->no_btn);
        harness::tapCentre(hl, s.reform2_pop->close_btn);
        harness::tapCentre(hl, s.reform_pop->close_btn);
        tapRoom(hl, field, 3);
        hl.step(6);
        harness::tapCentre(hl, s.reform_pop->reform_btn);
        harness::tapCentre(hl, s.reform2_pop->items[0].mc);
        shot("confirm_down");
        harness::tapCentre(hl, s.reform3_pop->no_btn);
        harness::tapCentre(hl, s.reform2_pop->close_btn);
        harness::tapCentre(hl, s.reform_pop->close_btn);

        // Expansion: slot 6 on the fourth floor, scrolled into view; then the notice.
        field.y = std::max(0, 700 - field.getRoomY(6));
        hl.step(2);
        s.dispZouchikuMark();
        hl.step(1);
        shot("field_marker");
        tapRoom(hl, field, 6);
        shot("expansion");
        s.addMoney(8400 - s.money);
        harness::tapCentre(hl, s.zouchiku_pop->yes_btn);
        hl.step(8);
        shot("expansion_done");
        harness::tapCentre(hl, s.zouchikugo_pop.get());
        field.y = 0;
        hl.step(3);

        // Hiring with one member, the confirmation, the notice; then with eight.
        s.addMoney(5000 - s.money);
        s.openKoyouPop();
        hl.step(1);
        shot("hire_1");
        harness::tapCentre(hl, s.koyou_pop->fuyasu_btn);
        shot("hire_confirm");
        harness::tapCentre(hl, s.koyou_pop->yes_btn);
        hl.step(7);
        shot("hire_notice");
        hl.step(40);
        s.addStaff(8);
        s.openKoyouPop();
        hl.step(1);
        shot("hire_8");
        s.closeKoyouPop();

        // Short of money: the purse over the still open hiring dialog, at a few frames.
        s.addStaff(-2);
        s.addMoney(-s.money);
        s.openKoyouPop();
        hl.step(1);
        harness::tapCentre(hl, s.koyou_pop->fuyasu_btn);
        for (int frame : {3, 8, 12, 17}) {
            while (s.fusoku_pop->currentFrame() < frame && s.fusoku_pop.shown())
                hl.step(1);
            shot("fusoku_" + std::to_string(frame));
        }
    }
    MyFileObject::close("vako");
    return 0;
}
