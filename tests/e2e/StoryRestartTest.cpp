// The game ended in the middle of the opening story, with no chance to save anything more (a
// kill, a power cut): the story's flag is already on disk, so the next start goes from the
// title straight into the game instead of showing the story again.
#include "app/Harness.hpp"
#include "app/Main.hpp"
#include "app/MangaScene.hpp"
#include "app/OpeningMovie.hpp"
#include "app/PlayerTaps.hpp"
#include "app/TitleScene.hpp"
#include "inn/StartScene.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

namespace vako {
namespace {

using testing::Harness;
using testing::tapCentre;

TEST(StoryRestart, ARestartInTheMiddleOfTheStoryGoesToTheGame) {
    for (const int pagesRead : {0, 5}) {
        SCOPED_TRACE(pagesRead);
        Harness h;
        auto main = std::make_unique<Main>(h.platform, Settings::fromBuild());
        h.frames(10);
        tapCentre(h, *main->titleScene->startTap);
        ASSERT_NE(main->mangaScene, nullptr);
        for (int taps = 0, frame = 0; taps < pagesRead; ++frame) {
            ASSERT_LT(frame, 1000);
            h.frame();
            if (main->mangaScene->op_manga->waitingForTap()) {
                h.tap(320, 480);
                ++taps;
            }
        }
        h.frames(3);
        ASSERT_NE(main->mangaScene, nullptr) << "still in the story";

        // What is on disk at this moment is all a killed game leaves.
        const auto disk = MyFileObject::inspect(h.tp.storageDir, "vako").record;
        EXPECT_EQ(readInt(disk, keys::opMangaFlg, 0), 1);
        main.reset();
        h.closeStore();

        main = std::make_unique<Main>(h.platform, Settings::fromBuild());
        h.frames(10);
        // This visit opens the full-screen advert; with no server it gives up after 3 s.
        h.frames(24 * 3);
        tapCentre(h, *main->titleScene->startTap);
        EXPECT_EQ(main->mangaScene, nullptr) << "the story again";
        ASSERT_NE(main->startScene, nullptr);
        h.frames(10);
        EXPECT_TRUE(main->startScene->ticking());
        EXPECT_EQ(main->startScene->dayCnt, 1);
        EXPECT_EQ(main->startScene->money, 200);
        main.reset();
    }
}

} // namespace
} // namespace vako
