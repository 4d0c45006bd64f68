// Growing the inn on the desktop backend itself (SDL offscreen, software renderer, taps sent as
// SDL mouse events through the window mapping) in windows of three shapes: building a room
// and renovating one by taps on the drawn dialogs, then saving the screens under the build
// folder (screens/).
#include "app/FakeAdverts.hpp"
#include "app/Main.hpp"
#include "dialogs/Reform2Pop.hpp"
#include "dialogs/Reform3Pop.hpp"
#include "dialogs/ReformPop.hpp"
#include "dialogs/ZouchikuPop.hpp"
#include "inn/CharaField.hpp"
#include "inn/PrmBoard.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/headless.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace vako {
namespace {

// One window shape to run the whole test in. The tag ends up in the PNG names and in the test's
// name, so each must be unique and hold only letters, digits or underscores, as GoogleTest
// requires.
struct Window {
    int width, height;
    const char* tag;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Window; without it a parameter is printed as raw bytes.
void PrintTo(const Window& w, std::ostream* os) {
    *os << w.tag;
}

class RoomsDesktop : public ::testing::TestWithParam<Window> {};

TEST_P(RoomsDesktop, BuildAndRenovateByTaps) {
    const Window w = GetParam();
    const auto out = std::filesystem::path(VAKO_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    platform::sdl::HeadlessOptions options;
    options.width = w.width;
    options.height = w.height;
    platform::sdl::Headless hl(options);
    {
        // No advert server: an advert that loads now and then (a server left running on the
        // build's port) would lie over the buttons the taps aim at.
        Main game(hl.platform(), testing::testSettings());
        hl.step(10);
        auto& d = game.so->data;
        d[keys::tutoFlg] = 3;
        d[keys::money] = 700;
        game.so->flush();
        game.toStart();
        hl.step(14);
        ASSERT_NE(game.startScene, nullptr);
        StartScene& s = *game.startScene;
        CharaField& field = *s.chara_field;
        auto tapAt = [&](double x, double y) {
            hl.tap(x, y);
            hl.step(1);
        };
        auto tap = [&](const platform::DisplayObject* obj) {
            ASSERT_NE(obj, nullptr);
            const auto b = obj->getBounds(nullptr);
            tapAt(b.x + b.width / 2, b.y + b.height / 2);
        };
        auto tapRoom = [&](int roomNo) {
            const auto p = field.localToGlobal(
                {static_cast<double>(field.getRoomX(roomNo)), static_cast<double>(field.getRoomY(roomNo))});
            tapAt(p.x, p.y);
        };

        tapRoom(2);
        ASSERT_TRUE(s.zouchiku_pop.shown());
        tap(s.zouchiku_pop->yes_btn);
        ASSERT_TRUE(s.zouchikugo_pop.shown());
        EXPECT_EQ(s.zouchikugo_pop->roomNum_text->text, "げんざいのへやすう：3へや");
        ASSERT_NE(s.prm_board->roomNum_text, nullptr);
        EXPECT_EQ(s.prm_board->roomNum_text->text, "へやすう:3") << "the status board counts it too";
        hl.step(8);
        hl.savePng(out / ("rooms_built_" + std::string(w.tag) + ".png"));
        tapAt(320, 880);
        EXPECT_FALSE(s.zouchikugo_pop.shown());

        tapRoom(0);
        ASSERT_TRUE(s.reform_pop.shown());
        tap(s.reform_pop->reform_btn);
        ASSERT_TRUE(s.reform2_pop.shown());
        tap(s.reform2_pop->items[1].mc);
        ASSERT_TRUE(s.reform3_pop.shown());
        hl.savePng(out / ("rooms_confirm_" + std::string(w.tag) + ".png"));
        tap(s.reform3_pop->yes_btn);
        EXPECT_EQ(s.roomTypeArray[0], 3);
        EXPECT_EQ(s.money, 700 - 600 - 33);
        EXPECT_EQ(readInt(game.so->data, keys::roomTypeArray(0)), 3);
        EXPECT_EQ(readInt(game.so->data, keys::roomNum), 3);
    }
    MyFileObject::close("vako");
}

INSTANTIATE_TEST_SUITE_P(Windows, RoomsDesktop,
                         ::testing::Values(Window{640, 960, "640x960"}, Window{720, 1560, "720x1560"},
                                           Window{1280, 800, "1280x800"}),
                         [](const auto& info) { return std::string(info.param.tag); });

} // namespace
} // namespace vako
