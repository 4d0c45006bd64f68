// Renders the running inn to PNG for looking at it without playing: a full inn of 36 rooms
// and 8 staff by day (at the desk and scrolled to the top floors) and the night after it.
//   innshot OUT_PREFIX [--fixtures]
// writes OUT_PREFIX-day-front.png, -day-top.png, -day-middle.png and -night.png. With
// --fixtures the field is built from the plain-shape test fixtures instead of the art.
#include "app/Main.hpp"
#include "common/MyUtil.hpp"
#include "dialogs/SerifBoard.hpp"
#include "inn/CharaField.hpp"
#include "inn/Guest.hpp"
#include "inn/PrmBoard.hpp"
#include "inn/SmallClips.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/headless.hpp"

#include <iostream>
#include <memory>
#include <string>

using namespace vako;

namespace {

struct Inn {
    StartScene& s;
    CharaField& f;

    // One tick the way the scene makes it: the clock by day, then the field.
    void tick() {
        if (s.dayFlg == 1) {
            if (s.frameCnt >= s.FRAME_CNT_MAX) {
                s.frameCnt = 0;
                ++s.timeCnt;
            }
            ++s.frameCnt;
        }
        f.play_loop();
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: innshot OUT_PREFIX [--fixtures]\n";
        return 2;
    }
    const std::string out = argv[1];
    const bool fixtures = argc > 2 && std::string(argv[2]) == "--fixtures";
    try {
        platform::sdl::Headless headless;
        registerInnClasses(*headless.platform().clips);
        platform::Platform services = headless.platform();
        Main main(services, Settings{});
        main.display().visible = false; // the title underneath

        auto scene = std::make_shared<StartScene>(0, &main);
        headless.stage().addChild(scene);
        std::unique_ptr<platform::ClipLibrary> fixtureClips;
        std::shared_ptr<CharaField> ownField;
        CharaField* field = fixtures ? nullptr : scene->chara_field;
        if (!field && !fixtures) {
            // The scene's layout holds the field; start it here if the scene has not.
            field = dynamic_cast<CharaField*>(scene->getChildByName("chara_field"));
            if (field) {
                scene->chara_field = field;
                field->_start(scene.get());
            }
        }
        if (!field) {
            if (auto* drawn = scene->getChildByName("chara_field")) drawn->visible = false;
            platform::ClipLibrary* lib = headless.platform().clips;
            if (fixtures) {
                fixtureClips = std::make_unique<platform::ClipLibrary>(std::string(VAKO_SOURCE_DIR) +
                                                                       "/tests/inn/fixtures");
                registerInnClasses(*fixtureClips);
                lib = fixtureClips.get();
            }
            ownField = std::make_shared<CharaField>(*lib);
            ownField->name = "chara_field";
            scene->addChildAt(ownField, 0);
            scene->chara_field = ownField.get();
            field = ownField.get();
            field->_start(scene.get());
        }
        Inn inn{*scene, *field};
        // What the scene does around the field: no loading cover, no night shade by day.
        if (scene->loading) scene->loading->visible = false;
        auto* shade = dynamic_cast<platform::MovieClip*>(scene->getChildByName("yami_mc"));
        if (shade) shade->visible = false;

        MyUtil::seed(20261223);
        StartScene& s = *scene;
        // A new game greets its keeper with the first tutorial; this inn is long past it.
        s.closeTutoPop1();
        s.tutoFlg = 3;
        s.closeMenuPop();
        s.roomNum = 36;
        for (int r = 0; r < 36; ++r)
            s.roomTypeArray[r] = 2 + (r * 7) % 20;
        s.staffNum = 8;
        s.vipDayCnt = 3;
        field->reloadRoomType();
        s.setScrollHeight(36);
        s.dispZouchikuMark(); // every slot built: no marker
        if (s.prm_board) s.prm_board->_displayRoomNum(36);

        // The day: 10:40 with the rooms filling and staff at work.
        s.nightFlg = 0;
        s.dayFlg = 1;
        s.gameFlg = 1;
        s.timeCnt = s.DAY_START_TIME;
        field->startDay();
        field->setRaitenKankaku(40);
        for (int frame = 0; frame < 1320; ++frame) {
            inn.tick();
            if (frame % 4 == 0) headless.step(1); // animations move by frames
        }
        for (int frame = 0; frame < 30; ++frame) {
            inn.tick();
            headless.step(1);
        }
        if (s.prm_board) {
            s.prm_board->_displayTime(s.timeCnt);
            s.prm_board->_displayMoney(s.money);
        }
        field->y = 0;
        s.followField();
        headless.step(1);
        headless.savePng(out + "-day-front.png");
        field->y = 1700;
        s.followField();
        headless.step(1);
        headless.savePng(out + "-day-middle.png");
        field->y = 200 * 18 - 30;
        s.followField();
        headless.step(1);
        headless.savePng(out + "-day-top.png");

        // The night: everyone in a room goes to bed; a few couple scenes.
        field->endDay();
        s.dayFlg = 0;
        for (int i = 0; i < 36; ++i) {
            bool staying = s.roomStatArray[i] == 1 || s.roomStatArray[i] == 2;
            s.roomSerifNoArray[i] = staying ? MyUtil::xGetRandom(0, 149) : -1;
            s.roomSerifKidokuArray[i] = 0;
        }
        for (int t = 0; t < 200; ++t)
            inn.tick();
        s.nightFlg = 1;
        s.timeCnt = s.DEFAULT_TIME;
        field->startNight();
        if (shade) {
            shade->visible = true;
            shade->gotoAndStop(2);
        }
        // scrolled up from the desk, where the scene keeps no menu open and the desk is quiet
        s.closeMenuPop();
        if (s.serif_board) s.serif_board->_ini();
        if (s.prm_board) s.prm_board->_displayTime(s.timeCnt);
        field->y = 600;
        s.followField();
        headless.step(2);
        headless.savePng(out + "-night.png");
        for (const char* name : {"-day-front", "-day-middle", "-day-top", "-night"})
            std::cout << out << name << ".png\n";
    } catch (const std::exception& e) {
        std::cerr << "innshot: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
