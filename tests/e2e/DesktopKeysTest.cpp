// Desktop habits on the desktop backend itself (keys and the wheel sent as SDL events): Esc is
// the phone's back key, Space pauses and resumes the day, the wheel scrolls the inn as a drag.
#include "app/FakeAdverts.hpp"
#include "app/Main.hpp"
#include "dialogs/MenuPop.hpp"
#include "dialogs/PopButton.hpp"
#include "dialogs/SDKakuninPop.hpp"
#include "dialogs/TutoPop1.hpp"
#include "inn/CharaField.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/headless.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

namespace vako {
namespace {

class DesktopKeys : public ::testing::Test {
  protected:
    void SetUp() override { start(3); }
    void TearDown() override {
        game.reset();
        MyFileObject::close("vako");
    }
    /// The game scene at its first night, with `tuto` as the tutorial's progress.
    void start(int tuto, int rooms = 2) {
        game = std::make_unique<Main>(hl.platform(), testing::testSettings());
        hl.step(10);
        auto& d = game->so->data;
        d[keys::tutoFlg] = tuto;
        d[keys::roomNum] = rooms;
        game->so->flush();
        game->toStart();
        hl.step(14);
        ASSERT_NE(game->startScene, nullptr);
        s = game->startScene.get();
        ASSERT_TRUE(s->ticking());
    }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.windowID = SDL_GetWindowID(hl.app().window().window());
        SDL_PushEvent(&e);
        hl.step(1);
    }
    void wheel(double x, double y, int notches) {
        const auto p = hl.app().window().view().toWindow(x, y);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = SDL_GetWindowID(hl.app().window().window());
        e.wheel.y = notches;
        e.wheel.mouseX = static_cast<Sint32>(p.x);
        e.wheel.mouseY = static_cast<Sint32>(p.y);
        SDL_PushEvent(&e);
        hl.step(1);
    }
    void tap(const platform::DisplayObject* obj) {
        ASSERT_NE(obj, nullptr);
        const auto b = obj->getBounds(nullptr);
        hl.tap(b.x + b.width / 2, b.y + b.height / 2);
        hl.step(1);
    }
    /// The night's start and its yes, then the banner: the day runs.
    void startDay() {
        tap(s->menu_pop->start_btn);
        ASSERT_TRUE(s->startDayKakunin_pop.shown());
        tap(s->startDayKakunin_pop->yes_btn);
        for (int i = 0; i < 200 && s->startDay_pop.shown(); ++i)
            hl.step(1);
        ASSERT_FALSE(s->startDay_pop.shown());
        ASSERT_EQ(s->gameFlg, 1);
    }

    platform::sdl::Headless hl;
    std::unique_ptr<Main> game;
    StartScene* s = nullptr;
};

TEST_F(DesktopKeys, EscClosesTheTopDialogWithACloseButtonAndLeavesAQuestionOpen) {
    TearDown();
    ASSERT_NO_FATAL_FAILURE(start(0));
    ASSERT_TRUE(s->tuto_pop1.shown());
    ASSERT_TRUE(s->menu_pop.shown());
    key(SDLK_ESCAPE);
    EXPECT_FALSE(s->tuto_pop1.shown()) << "the tutorial on top has a close button";
    EXPECT_EQ(readInt(game->so->data, keys::tutoFlg), 1) << "closed as by its button";
    EXPECT_TRUE(s->menu_pop.shown());
    // The menu has no close: Esc leaves it, and opens no pause at night.
    key(SDLK_ESCAPE);
    EXPECT_TRUE(s->menu_pop.shown());
    EXPECT_FALSE(s->pause_pop.shown());
    // A question waits for its answer.
    tap(s->menu_pop->start_btn);
    ASSERT_TRUE(s->startDayKakunin_pop.shown());
    key(SDLK_ESCAPE);
    EXPECT_TRUE(s->startDayKakunin_pop.shown());
    EXPECT_EQ(s->dayFlg, 0);
}

TEST_F(DesktopKeys, EscAndSpaceOpenThePauseByDayAndCloseIt) {
    ASSERT_NO_FATAL_FAILURE(startDay());
    struct Step {
        SDL_Keycode key;
        bool paused; // afterwards
    };
    const Step steps[] = {{SDLK_ESCAPE, true}, {SDLK_ESCAPE, false}, {SDLK_SPACE, true},
                          {SDLK_SPACE, false}, {SDLK_SPACE, true},   {SDLK_ESCAPE, false}};
    for (const Step& step : steps) {
        key(step.key);
        EXPECT_EQ(s->pause_pop.shown(), step.paused) << SDL_GetKeyName(step.key);
        // The clock stands while paused and runs otherwise.
        const int before = s->timeCnt;
        hl.step(24);
        EXPECT_EQ(s->timeCnt == before, step.paused) << SDL_GetKeyName(step.key);
    }
}

TEST_F(DesktopKeys, SpaceAtNightDoesNothing) {
    key(SDLK_SPACE);
    EXPECT_FALSE(s->pause_pop.shown());
    EXPECT_TRUE(s->menu_pop.shown());
}

TEST_F(DesktopKeys, TheWheelScrollsTheInnAsADragWithinItsLimits) {
    TearDown();
    ASSERT_NO_FATAL_FAILURE(start(3, 12));
    CharaField& field = *s->chara_field;
    ASSERT_GT(s->nowFieldYMax, 200);
    // Over the corridor, away from the night menu.
    const double x = 320, y = 300;
    ASSERT_EQ(field.y, 0);
    const double step = platform::sdl::SdlApp::WHEEL_STEP;
    wheel(x, y, 2);
    EXPECT_EQ(field.y, 2 * step) << "the wheel turned up shows what a finger dragging down shows";
    wheel(x, y, -1);
    EXPECT_EQ(field.y, step);
    wheel(x, y, 1000);
    EXPECT_EQ(field.y, s->nowFieldYMax);
    wheel(x, y, -1000);
    EXPECT_EQ(field.y, StartScene::CHARAFIELD_Y_MIN);

    // A drag by the same distance moves it as far.
    wheel(x, y, 3);
    const double byWheel = field.y;
    wheel(x, y, -3);
    hl.pointerDown(x, y);
    hl.step(1);
    hl.pointerMove(x, y + 3 * step);
    hl.step(1);
    hl.pointerUp(x, y + 3 * step);
    hl.step(1);
    EXPECT_EQ(field.y, byWheel);
}

TEST_F(DesktopKeys, TheWheelOverADialogLeavesTheInn) {
    TearDown();
    ASSERT_NO_FATAL_FAILURE(start(0, 12));
    ASSERT_TRUE(s->tuto_pop1.shown());
    const auto b = s->tuto_pop1->close_btn->getBounds(nullptr);
    wheel(b.x + b.width / 2, b.y + b.height / 2, 2);
    EXPECT_EQ(s->chara_field->y, 0);
}

} // namespace
} // namespace vako
