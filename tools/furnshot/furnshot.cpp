// Renders every furnished room type by day with someone standing behind each piece of its
// tall floor furniture, for looking at how the pieces are drawn over them:
//   furnshot OUTDIR
// writes furniture_1.png ... (four floors each): in each room a guest stands just behind its
// first piece and a staff member behind its last, and every third room has garbage (the
// clock stopped, so nobody moves). `furnshot OUTDIR night` draws them at night instead, with a
// sleeper in every bed.
#include "app/Main.hpp"
#include "common/MyUtil.hpp"
#include "inn/CharaField.hpp"
#include "inn/Guest.hpp"
#include "inn/Room.hpp"
#include "inn/Staff.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/headless.hpp"
#include "shot_harness.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <string>

using namespace vako;

int main(int argc, char** argv) {
    const auto out = harness::outDir(argc, argv, "furnshot OUTDIR");
    if (!out) return 2;
    MyUtil::seed(7);
    const bool night = argc > 2 && std::string(argv[2]) == "night";
    platform::sdl::Headless hl(harness::window(argc, argv, night ? 3 : 2));
    {
        Main game(hl.platform(), Settings::fromBuild());
        hl.step(10);
        auto& d = game.so->data;
        constexpr int kRooms = 20; // types 2 to 21
        d[keys::dayCnt] = 3;
        d[keys::roomNum] = kRooms;
        d[keys::staffNum] = 8;
        d[keys::tutoFlg] = 3;
        for (int i = 0; i < 36; ++i)
            d[keys::roomTypeArray(i)] = i < kRooms ? 2 + i : 0;
        harness::enterScene(game, hl);
        StartScene& s = *game.startScene;
        harness::startDay(s);
        hl.step(2);
        s.stopTick();
        CharaField& f = *s.chara_field;
        for (int i = 0; i < CharaField::GUEST_SLOTS; ++i)
            f.guest(i)->visible = false;
        for (int i = 0; i < CharaField::STAFF_SLOTS; ++i)
            f.staff(i)->visible = false;
        int staffUsed = 0;
        for (int room = 0; room < kRooms; ++room) {
            const auto* cover = f.furnitureCover(room);
            const Room& r = *f.room(room);
            int pieces = 0;
            while (cover && cover->getChildByName("behind_" + std::to_string(pieces)))
                ++pieces;
            if (!pieces) continue;
            // feet a little behind the piece's front edge, in its middle
            auto spot = [&](int k) {
                const auto* z = cover->getChildByName("behind_" + std::to_string(k));
                return std::pair{r.x + z->x + z->width() / 2, r.y + z->y + z->height() - 6};
            };
            if (room % 3 == 1) f.setRoomGomi(room); // garbage lies in front of the furniture
            f.room(room)->closeDoor();              // as while its guest is in
            Guest& g = *f.guest(room);
            g._set(room % 23);
            g.roomNo = room;
            g.visible = true;
            std::tie(g.x, g.y) = spot(0);
            if (pieces > 1 && staffUsed < CharaField::STAFF_SLOTS) {
                Staff& st = *f.staff(staffUsed++);
                st._set(0, 0);
                st.visible = true;
                std::tie(st.x, st.y) = spot(pieces - 1);
            }
        }
        if (night) {
            f.setNightLook(true);
            for (int room = 0; room < kRooms; ++room)
                f.room(room)->startSleep((room + 5) % 23);
        }
        f.coverFurniture();
        const harness::Camera shot(hl, *out);
        for (int floor = 0; floor < kRooms / 2; floor += 3) {
            // floors `floor` .. floor + 3 on screen
            f.y = 760 - f.getRoomY(2 * floor);
            hl.step(1);
            shot((night ? "night_" : "furniture_") + std::to_string(floor / 3 + 1));
        }
    }
    MyFileObject::close("vako");
    return 0;
}
