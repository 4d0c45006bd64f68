// The first play on the desktop backend itself (SDL offscreen, software renderer, taps sent as
// SDL mouse events through the window mapping), saving what the player sees along the way as
// PNG under the build folder (screens/): the title, the first pause of the story, the first
// night, on a 640 x 960 window and on a taller phone-shaped one.
#include "app/FakeAdverts.hpp"
#include "app/Main.hpp"
#include "app/MangaScene.hpp"
#include "app/OpeningMovie.hpp"
#include "app/TitleScene.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/headless.hpp"
#include "store/MyFileObject.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace vako {
namespace {

struct Screen {
    int width, height;
    const char* tag;
};

void firstPlayThroughTheBackend(const Screen& screen) {
    const auto out = std::filesystem::path(VAKO_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    const std::string tag = screen.tag;

    platform::sdl::HeadlessOptions options;
    options.width = screen.width;
    options.height = screen.height;
    platform::sdl::Headless hl(options);
    {
        // No advert server: an advert that loads now and then (a server left running on the
        // build's port) would lie over the buttons the taps aim at.
        Main game(hl.platform(), testing::testSettings());
        hl.step(10);
        ASSERT_FALSE(game.titleScene->loading->visible);
        hl.savePng(out / ("title_" + tag + ".png"));

        const auto b = game.titleScene->startTap->getBounds(nullptr);
        hl.tap(b.x + b.width / 2, b.y + b.height / 2);
        ASSERT_NE(game.mangaScene, nullptr);
        int taps = 0;
        for (int frame = 0; !game.startScene; ++frame) {
            ASSERT_LT(frame, 1000);
            hl.step(1);
            if (game.mangaScene && game.mangaScene->op_manga->waitingForTap()) {
                if (taps == 0) hl.savePng(out / ("story_" + tag + ".png"));
                hl.tap(320, 480);
                ++taps;
            }
        }
        EXPECT_EQ(taps, 16);
        hl.step(12);
        EXPECT_TRUE(game.startScene->ticking());
        EXPECT_EQ(game.startScene->nightFlg, 1);
        hl.savePng(out / ("night_" + tag + ".png"));
    }
    MyFileObject::close("vako");
}

TEST(DesktopScreens, FirstPlayOnA640x960Window) {
    firstPlayThroughTheBackend({640, 960, "640x960"});
}

TEST(DesktopScreens, FirstPlayOnATallPhoneShapedWindow) {
    firstPlayThroughTheBackend({720, 1560, "720x1560"});
}

} // namespace
} // namespace vako
