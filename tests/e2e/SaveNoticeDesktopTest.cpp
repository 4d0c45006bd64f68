// A save that stops while the game plays on is lost play: on the desktop backend itself, a
// disk that fills in the middle of a day shows the save notice over the game (in the drawn
// frame), play goes on under it, and once there is room again the next commit saves all of it.
// The disk is failed through the storage layer's fault hook (the tests run as root).
#include "app/Main.hpp"
#include "app/TitleScene.hpp"
#include "dialogs/MenuPop.hpp"
#include "dialogs/PopButton.hpp"
#include "dialogs/ResultPop.hpp"
#include "dialogs/SDKakuninPop.hpp"
#include "dialogs/SaveNotice.hpp"
#include "inn/CharaField.hpp"
#include "inn/PrmBoard.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/font_chain.hpp"
#include "platform/sdl/headless.hpp"
#include "platform/storage/Faults.hpp"
#include "platform/storage/Files.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

namespace vako {
namespace {

namespace fs = std::filesystem;
namespace st = platform::storage;

fs::path screens() {
    const auto out = fs::path(VAKO_BINARY_DIR) / "screens";
    fs::create_directories(out);
    return out;
}

void tapObj(platform::sdl::Headless& hl, const platform::DisplayObject* obj, const char* what) {
    ASSERT_NE(obj, nullptr) << what;
    const auto b = obj->getBounds(nullptr);
    hl.tap(b.x + b.width / 2, b.y + b.height / 2);
    hl.step(1);
}

bool stepUntil(platform::sdl::Headless& hl, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        hl.step(1);
    }
    return done();
}

// A save past the story and both tutorials, so that the title leads to a plain night.
void seasonedSave(const fs::path& dir, int rooms = 2) {
    MyFileObject::setStorage(dir, nullptr);
    auto so = MyFileObject::getLocal("vako");
    so->data[keys::opMangaFlg] = 1;
    so->data[keys::tutoFlg] = 3;
    so->data[keys::roomNum] = rooms;
    ASSERT_TRUE(so->flush());
    MyFileObject::close("vako");
}

void toTheNight(platform::sdl::Headless& hl, Main& game) {
    hl.step(10);
    tapObj(hl, game.titleScene->startTap, "the title");
    ASSERT_NE(game.startScene, nullptr);
    hl.step(12);
    ASSERT_TRUE(game.startScene->ticking());
}

// Share of the notice panel's pixels that differ between two frames.
double changedShare(SDL_Surface* a, SDL_Surface* b, const platform::Rect& r) {
    int changed = 0, all = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); y += 3)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); x += 3) {
            if (x < 0 || y < 0 || x >= a->w || y >= a->h) continue;
            ++all;
            if (platform::sdl::Headless::pixel(a, x, y) != platform::sdl::Headless::pixel(b, x, y)) ++changed;
        }
    return all == 0 ? 0 : static_cast<double>(changed) / all;
}

struct DiskFaults {
    DiskFaults() {
        st::setFaultHook([this](st::FaultOp op, const fs::path& path) {
            const bool ours = path.filename().string().rfind("vako", 0) == 0;
            return full && ours && (op == st::FaultOp::Write || op == st::FaultOp::Sync) ? ENOSPC : 0;
        });
    }
    ~DiskFaults() { st::setFaultHook({}); }
    bool full = false;
};

TEST(SaveNoticeDesktop, AFullDiskInTheDayIsShownAndTheNextNightSavesItAll) {
    platform::sdl::HeadlessOptions options;
    options.draw = false; // frames are drawn where they are looked at
    platform::sdl::Headless hl(options);
    const fs::path dir = hl.platform().storageDir;
    seasonedSave(dir);
    DiskFaults disk;
    {
        Main game(hl.platform(), Settings::fromBuild());
        toTheNight(hl, game);
        auto* s = game.startScene.get();
        EXPECT_FALSE(game.save_notice->showing()) << "nothing to tell while saving works";

        // The disk fills while the day runs.
        tapObj(hl, s->menu_pop->start_btn, "the menu's start");
        tapObj(hl, s->startDayKakunin_pop->yes_btn, "the confirmation's yes");
        ASSERT_EQ(s->dayFlg, 1);
        disk.full = true;
        tapObj(hl, s->speed_btn, "the speed button");
        ASSERT_TRUE(stepUntil(
            hl, [&] { return s->dayFlg == 0; }, 1700));
        // The day's end saved nothing: the notice says so, once, over the game.
        ASSERT_TRUE(game.save_notice->showing());
        EXPECT_EQ(game.save_notice->info_text->text, SaveNotice::text(SaveTrouble::DiskFull));
        hl.step(12);
        const auto shown = hl.capture();
        hl.savePng(screens() / "save_notice_dayend_640x960.png");
        const auto panel = game.save_notice->_in->getBounds(nullptr);
        EXPECT_GE(panel.y, 0);
        EXPECT_LE(panel.y + panel.height, 960);

        // It takes no touches and goes by itself: play goes on.
        ASSERT_TRUE(stepUntil(
            hl, [&] { return s->result_pop.shown(); }, 120));
        ASSERT_TRUE(stepUntil(
            hl, [&] { return !game.save_notice->showing(); }, 200));
        const auto gone = hl.capture();
        EXPECT_GT(changedShare(shown.get(), gone.get(), panel), 0.5) << "the notice was in the drawn frame";
        hl.tap(320, 160);
        hl.step(2);
        tapObj(hl, s->result_pop->close_btn, "the result's close");
        ASSERT_EQ(s->nightFlg, 1);
        EXPECT_EQ(s->dayCnt, 2);
        EXPECT_FALSE(game.save_notice->showing()) << "once per cause, not once per failed commit";

        // Room again: the next commit, the sound button's, saves everything and says so.
        disk.full = false;
        tapObj(hl, s->sound_btn, "the sound button");
        ASSERT_TRUE(game.save_notice->showing());
        EXPECT_EQ(game.save_notice->info_text->text, SaveNotice::text(SaveTrouble::Recovered));
    }
    MyFileObject::close("vako");
    MyFileObject::setStorage(dir, nullptr);
    auto so = MyFileObject::getLocal("vako");
    EXPECT_EQ(readInt(so->data, keys::dayCnt), 2) << "the day that ended on a full disk is kept";
    MyFileObject::close("vako");
}

TEST(SaveNoticeDesktop, ASpoiltNewestSaveIsToldOverTheTitle) {
    platform::sdl::HeadlessOptions options;
    platform::sdl::Headless hl(options);
    const fs::path dir = hl.platform().storageDir;
    seasonedSave(dir);
    {
        // The newest copy cut short: the game goes on from the older one, and says so.
        const std::uint8_t junk[] = {'V', 'K', 1, 2, 3};
        ASSERT_EQ(st::writeWholeFile(dir / "vako_prim", junk, false), st::IoStatus::Ok);
    }
    {
        Main game(hl.platform(), Settings::fromBuild());
        EXPECT_EQ(game.so->fileStatus(), MyFileObject::READ_SECO_ONLY);
        hl.step(14);
        ASSERT_NE(game.titleScene, nullptr);
        ASSERT_TRUE(game.save_notice->showing());
        EXPECT_EQ(game.save_notice->info_text->text, SaveNotice::text(SaveTrouble::OlderCopy));
        hl.savePng(screens() / "save_notice_title_640x960.png");
        // The title still takes its tap under the notice's time.
        tapObj(hl, game.titleScene->startTap, "the title");
        EXPECT_TRUE(game.mangaScene || game.startScene);
    }
    MyFileObject::close("vako");
}

struct Screen {
    int width, height;
    const char* tag;
};

class SaveNoticeScreens : public ::testing::TestWithParam<Screen> {};

// The notice as a player sees it over the night, in each window shape, saved under screens/.
TEST_P(SaveNoticeScreens, TheNoticeSitsInTheVisibleAreaUnderTheBoard) {
    const Screen screen = GetParam();
    platform::sdl::HeadlessOptions options;
    options.width = screen.width;
    options.height = screen.height;
    platform::sdl::Headless hl(options);
    seasonedSave(hl.platform().storageDir, 12);
    DiskFaults disk;
    {
        Main game(hl.platform(), Settings::fromBuild());
        toTheNight(hl, game);
        disk.full = true;
        tapObj(hl, game.startScene->sound_btn, "the sound button");
        ASSERT_TRUE(game.save_notice->showing());
        hl.step(16);
        hl.savePng(screens() / ("save_notice_" + std::string(screen.tag) + ".png"));
        const auto panel = game.save_notice->_in->getBounds(nullptr);
        const auto board = game.startScene->prm_board->getBounds(nullptr);
        EXPECT_GE(panel.y, board.y + board.height - 1) << "below the status board";
        EXPECT_LE(panel.y, board.y + board.height + 40) << "just below it, at the top of what is seen";
        EXPECT_GE(panel.y, game.stdY);
        EXPECT_LE(panel.y + panel.height, game.stdY + game.displaynHeight);

        // A drag that starts on the notice scrolls the field under it: the notice takes no touches.
        auto* field = game.startScene->chara_field;
        const double before = field->y;
        const double x = panel.x + panel.width / 2;
        const double y = panel.y + panel.height / 2;
        hl.pointerDown(x, y);
        hl.step(1);
        for (int k = 1; k <= 8; ++k) {
            hl.pointerMove(x, y + 30 * k);
            hl.step(1);
        }
        hl.pointerUp(x, y + 240);
        hl.step(2);
        EXPECT_NE(field->y, before) << "the drag reached the field";
    }
    MyFileObject::close("vako");
}

INSTANTIATE_TEST_SUITE_P(Windows, SaveNoticeScreens,
                         ::testing::Values(Screen{640, 960, "640x960"}, Screen{720, 1560, "720x1560"},
                                           Screen{1280, 800, "1280x800"}),
                         [](const auto& info) { return std::string(info.param.tag); });

// Each notice as drawn over the night (screens/save_notice_text<N>.png), one after another as
// they queue: a notice that comes while one shows waits for it to end.
TEST(SaveNoticeScreens, EachTextInTurn) {
    platform::sdl::HeadlessOptions options;
    options.draw = false;
    platform::sdl::Headless hl(options);
    seasonedSave(hl.platform().storageDir);
    {
        Main game(hl.platform(), Settings::fromBuild());
        toTheNight(hl, game);
        const SaveTrouble all[] = {SaveTrouble::DiskFull,    SaveTrouble::Recovered, SaveTrouble::NotWritable,
                                   SaveTrouble::WriteFailed, SaveTrouble::OlderCopy, SaveTrouble::Unreadable};
        for (const SaveTrouble t : all)
            game.save_notice->_open(t);
        for (int i = 0; i < 6; ++i) {
            // Three wait at most: a flood of troubles does not keep the notice up for minutes.
            if (i == 4) {
                EXPECT_FALSE(game.save_notice->showing());
                break;
            }
            ASSERT_TRUE(game.save_notice->showing());
            EXPECT_EQ(game.save_notice->info_text->text, SaveNotice::text(all[i]));
            hl.step(12);
            hl.savePng(screens() / ("save_notice_text" + std::to_string(i) + ".png"));
            const int frame = game.save_notice->currentFrame();
            ASSERT_TRUE(stepUntil(
                hl, [&] { return game.save_notice->currentFrame() < frame; }, 200));
            hl.step(1);
        }
    }
    MyFileObject::close("vako");
}

// Every notice text is drawn with the game's fonts, without an empty box.
TEST(SaveNoticeTexts, EveryTextHasItsGlyphs) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        platform::sdl::FontChain fonts;
        for (const SaveTrouble t :
             {SaveTrouble::Recovered, SaveTrouble::DiskFull, SaveTrouble::NotWritable,
              SaveTrouble::WriteFailed, SaveTrouble::OlderCopy, SaveTrouble::Unreadable}) {
            const std::string text = SaveNotice::text(t);
            EXPECT_FALSE(text.empty());
            EXPECT_TRUE(fonts.missingGlyphs(text).empty()) << text;
            platform::sdl::TextStyle style;
            style.sizePx = 23;
            style.boxWidthPx = 440;
            style.wordWrap = true;
            EXPECT_TRUE(fonts.render(text, style).surface) << text;
        }
    }
    TTF_Quit();
}

} // namespace
} // namespace vako
