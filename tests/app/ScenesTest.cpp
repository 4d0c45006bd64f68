// The title and the opening story, the wide hit button and the random helper.
#include "app/FakeAdverts.hpp"
#include "app/Harness.hpp"
#include "app/Main.hpp"
#include "app/MangaScene.hpp"
#include "app/OpeningMovie.hpp"
#include "app/TitleScene.hpp"
#include "app/WideHitButton.hpp"
#include "common/MyUtil.hpp"
#include "inn/StartScene.hpp"
#include "platform/clips.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>

namespace vako {
namespace {

using testing::AdLog;
using testing::Harness;

// Drives Main on the headless Harness with taps and counted frames, then checks which scene is up,
// what was saved, what was heard and which advert calls were logged. Stored values have to be in
// place before Main is built; after that, ten frames take the title, and later the story, past its
// loading picture to where taps count. StoryTest goes on from the title to the story and steps it
// from pause to pause. The last tests leave Main out and try the wide hit button and the random
// helper alone.
class SceneTest : public ::testing::Test {
  protected:
    // Declared first so that it is destroyed last: main is built on h.platform and its advert
    // makers log to ads, so both must outlive it.
    Harness h;
    AdLog ads;
    std::unique_ptr<Main> main;

    void launch() { main = std::make_unique<Main>(h.platform, Settings{}, testing::fakeMakers(ads)); }
    void store(const std::string& key, nlohmann::json value) {
        auto so = h.store();
        so->data[key] = std::move(value);
        so->flush();
    }
    /// Centre of a display object on the canvas.
    static platform::Point centre(const platform::DisplayObject& obj) {
        const auto b = obj.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tapOn(const platform::DisplayObject& obj) {
        const auto p = centre(obj);
        h.tap(p.x, p.y);
    }
};

// ---- Title ----

TEST_F(SceneTest, StartTapGoesToTheStoryOnlyOnTheFirstPlay) {
    struct Case {
        std::optional<nlohmann::json> stored;
        bool story;
    };
    // Only a stored number of 1 or more skips the story: a missing key, 0, -1 and even the text
    // "1" count as a first play.
    const Case cases[] = {{std::nullopt, true}, {0, true}, {-1, true}, {"1", true}, {1, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored->dump() : "missing");
        Harness hh;
        if (c.stored) {
            auto so = hh.store();
            so->data[keys::opMangaFlg] = *c.stored;
            so->flush();
        }
        AdLog log;
        Main m(hh.platform, Settings{}, testing::fakeMakers(log));
        hh.frames(10);
        // Taken before the tap, because the tap removes the title scene and its button with it.
        const auto p = centre(*m.titleScene->startTap);
        hh.tap(p.x, p.y);
        EXPECT_EQ(m.mangaScene != nullptr, c.story);
        EXPECT_EQ(m.startScene != nullptr, !c.story);
        EXPECT_EQ(m.titleScene, nullptr);
        EXPECT_GE(readInt(m.so->data, keys::opMangaFlg), 1) << "saved before the story shows";
        EXPECT_EQ(hh.audio.count("ClickSound"), 1);
    }
}

// Five frames are too few for the title to start and ten are enough, so taps that work in the
// other tests must change nothing here while the loading picture is up.
TEST_F(SceneTest, TitleIgnoresTapsBeforeItStarts) {
    launch();
    h.frames(5);
    tapOn(*main->titleScene->startTap);
    tapOn(*main->titleScene->sound_btn);
    EXPECT_NE(main->titleScene, nullptr);
    EXPECT_EQ(main->soundNg, 0);
    EXPECT_EQ(h.audio.count("ClickSound"), 0);
    EXPECT_TRUE(main->titleScene->loading->visible);
    h.frames(5);
    EXPECT_FALSE(main->titleScene->loading->visible);
}

TEST_F(SceneTest, SoundButtonFlipsAndSavesTheSetting) {
    launch();
    h.frames(10);
    auto& title = *main->titleScene;
    EXPECT_EQ(title.sound_btn->currentFrame(), 1);
    tapOn(*title.sound_btn);
    EXPECT_EQ(main->soundNg, 1);
    EXPECT_EQ(title.sound_btn->currentFrame(), 2);
    EXPECT_EQ(readInt(main->so->data, keys::soundNg), 1);
    EXPECT_DOUBLE_EQ(main->mainChannel->gain(), 0);
    tapOn(*title.sound_btn);
    EXPECT_EQ(main->soundNg, 0);
    EXPECT_EQ(title.sound_btn->currentFrame(), 1);
    // The fallback of -1 keeps a missing key from passing as the saved 0.
    EXPECT_EQ(readInt(main->so->data, keys::soundNg, -1), 0);
    EXPECT_DOUBLE_EQ(main->mainChannel->gain(), 0.7);
    // The first click was silent: the sound was on, the click took the gain of its moment.
    ASSERT_EQ(h.audio.count("ClickSound"), 2);
}

TEST_F(SceneTest, TitleShowsSoundOffWhenStoredOff) {
    store(keys::soundNg, 1);
    launch();
    h.frames(10);
    EXPECT_EQ(main->titleScene->sound_btn->currentFrame(), 2);
}

TEST_F(SceneTest, PromotionButtonHidesBannersAndOpensThePromotion) {
    launch();
    h.frames(10);
    tapOn(*main->titleScene->appPro_btn);
    EXPECT_EQ(ads.count("Ad8._chudan"), 1);
    EXPECT_EQ(ads.count("Appjisha2._start"), 1);
    EXPECT_LT(ads.indexOf("Ad8._chudan"), ads.indexOf("Appjisha2._start"));
}

TEST_F(SceneTest, PromotionPictureIsDrawnFromFourPages) {
    std::set<int> seen;
    for (int seed = 0; seed < 40; ++seed) {
        // Seeded before Main is built, because the picture is already chosen when the constructor
        // returns: no frame runs before it is read. The forty seeds are fixed, so each run meets
        // the same pages.
        MyUtil::seed(seed);
        Harness hh;
        AdLog log;
        Main m(hh.platform, Settings{}, testing::fakeMakers(log));
        seen.insert(m.titleScene->appPro_btn->child<platform::MovieClip>("gal").currentFrame());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

// ---- Opening story ----

class StoryTest : public SceneTest {
  protected:
    // Not owned here: it belongs to the manga scene, so main->mangaScene has to be checked before
    // each use once the story may have ended.
    OpeningMovie* movie = nullptr;
    void SetUp() override {
        launch();
        h.frames(10);
        main->toManga();
        movie = main->mangaScene->op_manga;
    }
    /// Frames until the clip waits for a tap (at most `limit`).
    int runToPause(int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            h.frame();
            // The scene is tested first, since movie is no longer usable once it has gone. The
            // result is the number of frames run, so 1 means the very next frame; -1 means the
            // limit ran out.
            if (!main->mangaScene || movie->waitingForTap()) return i;
        }
        return -1;
    }
    void tapStory() { h.tap(320, 480); }
};

TEST_F(StoryTest, RestsOnFrameOneUntilStarted) {
    EXPECT_EQ(movie->currentFrame(), 1);
    EXPECT_FALSE(movie->isPlaying());
    EXPECT_TRUE(main->mangaScene->loading->visible);
    tapStory();
    EXPECT_EQ(movie->currentFrame(), 1);
}

TEST_F(StoryTest, SixteenPausesEachWithThePageSoundThenTheGame) {
    main->soundNg = 1;
    main->soundSet();
    std::vector<int> pauses;
    int frame = 0;
    runToPause(10); // the settle check starts the story
    while (main->mangaScene) {
        if (movie->waitingForTap()) {
            pauses.push_back(movie->currentFrame());
            EXPECT_EQ(h.audio.count("E1Sound"), static_cast<int>(pauses.size()));
            EXPECT_DOUBLE_EQ(h.audio.plays.back().gain, 1.0) << "whatever the sound switch";
            tapStory();
            // Back to the loop condition without a frame: the tap may have ended the story, and
            // pauses on neighbouring frames, such as 116 and 117, are both recorded because a tap
            // alone moves on by one frame.
            continue;
        }
        ASSERT_LT(++frame, 2000);
        h.frame();
    }
    EXPECT_EQ(pauses, std::vector<int>(OpeningMovie::PAUSE_FRAMES.begin(), OpeningMovie::PAUSE_FRAMES.end()));
    ASSERT_NE(main->startScene, nullptr);
}

TEST_F(StoryTest, TheLastPageMakesTheInnReadyAndTheInnForgetsIt) {
    auto& stage = *h.platform.stage;
    runToPause(10);
    std::vector<std::vector<std::string>> asked; // what the stage was asked to prepare, at each page
    while (main->mangaScene) {
        if (movie->waitingForTap()) {
            // Read before the tap, so each entry shows what the stage was preparing while that
            // page waited.
            asked.push_back(stage.preparing());
            tapStory();
            continue;
        }
        ASSERT_LT(asked.size(), 100u);
        h.frame();
    }
    ASSERT_EQ(asked.size(), OpeningMovie::PAUSE_FRAMES.size());
    for (std::size_t i = 0; i + 1 < asked.size(); ++i)
        EXPECT_TRUE(asked[i].empty()) << "page " << i;
    EXPECT_EQ(asked.back(), std::vector<std::string>{StartScene::kClipName});
    ASSERT_NE(main->startScene, nullptr);
    EXPECT_TRUE(stage.preparing().empty()) << "the inn came";
}

TEST_F(StoryTest, TapsMoveThroughAdjacentPausesAndPlayOn) {
    h.frames(10);
    EXPECT_EQ(movie->currentFrame(), 2);
    EXPECT_EQ(runToPause(), 114) << "4.75 s from frame 2 to the first pause";
    EXPECT_EQ(movie->currentFrame(), 116);
    h.frames(5);
    EXPECT_EQ(movie->currentFrame(), 116) << "waits for a tap";
    tapStory();
    EXPECT_EQ(movie->currentFrame(), 117);
    EXPECT_TRUE(movie->waitingForTap());
    tapStory();
    EXPECT_EQ(movie->currentFrame(), 118);
    // This tap itself moves the clip from 118 to 119 and the next h.frame() to 120, so 128 further
    // frames reach 248.
    tapStory();
    EXPECT_FALSE(movie->waitingForTap());
    h.frame();
    tapStory(); // taps while playing do nothing
    EXPECT_EQ(runToPause(), 128) << "130 frames from 119 to 248";
    EXPECT_EQ(movie->currentFrame(), 248);
}

TEST_F(StoryTest, MusicFollowsTheStory) {
    h.frames(10);
    EXPECT_EQ(main->mainSoundFlg, 1);
    while (movie->currentFrame() < 248) {
        // No pause lies between 118 and 248, so the clip passes 196 and 233 one frame at a time
        // and both checks below are reached; a tap plus a frame in one round would step over a
        // frame.
        if (movie->waitingForTap()) tapStory();
        h.frame();
        if (movie->currentFrame() == 196) {
            EXPECT_EQ(main->mainSoundFlg, 0);
        }
        if (movie->currentFrame() == 233) {
            EXPECT_EQ(main->mainSoundFlg, 3);
        }
    }
    EXPECT_EQ(main->mainSoundFlg, 3);
    EXPECT_DOUBLE_EQ(main->mainChannel->gain(), 0.7);
}

// ---- Wide hit button ----

TEST(WideHitButtonTest, TheWideAreaTakesTheTaps) {
    testing::TempDir assets;
    std::filesystem::create_directories(assets.path / "clips");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the harness is built on the folder.
    std::ofstream(assets.path / "clips" / "Btn.json")
        << R"({"children":[{"name":"face","kind":"shape","x":0,"y":0,"width":40,"height":40,"fill":"#ff0000"},
                           {"name":"area_wide","kind":"hit","x":-30,"y":-30,"width":100,"height":100}]})";
    Harness hh(assets.path);
    WideHitButton::registerAs(hh.clips, "Btn");
    auto button = hh.clips.create("Btn");
    ASSERT_NE(dynamic_cast<WideHitButton*>(button.get()), nullptr);
    auto* area = button->getChildByName("area_wide");
    EXPECT_EQ(button->hitArea, area);
    EXPECT_FALSE(area->visible);
    // At (100, 100) the face covers 100 to 140 and the wide area 70 to 170 on both axes, so (80,
    // 80) hits only the wide area and (180, 180) misses both.
    button->x = 100;
    button->y = 100;
    hh.stage.addChild(button);
    int downs = 0;
    button->addEventListener(platform::EventType::MOUSE_DOWN, &downs, [&](platform::Event&) { ++downs; });
    hh.tap(80, 80);   // outside the face, inside the wide area
    hh.tap(180, 180); // beyond it
    EXPECT_EQ(downs, 1);
}

// ---- Random ----

TEST(MyUtilTest, DrawsEveryValueOfTheRangeBothEndsIncluded) {
    MyUtil::seed(7);
    std::map<int, int> counts;
    for (int i = 0; i < 6000; ++i)
        ++counts[MyUtil::xGetRandom(-2, 3)];
    // Six values share 6000 draws, about 1000 each, and the margin of 150 is about five standard
    // deviations. The size is asserted first because begin() and rbegin() below need a filled map.
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.begin()->first, -2);
    EXPECT_EQ(counts.rbegin()->first, 3);
    for (const auto& [value, n] : counts)
        EXPECT_NEAR(n, 1000, 150) << value;
    EXPECT_EQ(MyUtil::xGetRandom(5, 5), 5);
    EXPECT_EQ(MyUtil::xGetRandom(0, 999999999) <= 999999999, true);
}

TEST(MyUtilTest, SeedingRepeatsTheDraws) {
    MyUtil::seed(42);
    std::vector<int> a, b;
    for (int i = 0; i < 20; ++i)
        a.push_back(MyUtil::xGetRandom(0, 149));
    // The same seed must start the same twenty draws again; tests that fix a seed count on this.
    MyUtil::seed(42);
    for (int i = 0; i < 20; ++i)
        b.push_back(MyUtil::xGetRandom(0, 149));
    EXPECT_EQ(a, b);
}

} // namespace
} // namespace vako
