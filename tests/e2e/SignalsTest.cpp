// SIGTERM and SIGINT end the game on the desktop backend as closing its window does, whatever
// is open: the signal reaches the loop as SDL's quit, the game stores its play time and ends
// with 0, and the save it leaves opens cleanly with the progress it had.
#include "app/FakeAdverts.hpp"
#include "app/Main.hpp"
#include "dialogs/MenuPop.hpp"
#include "dialogs/PopButton.hpp"
#include "dialogs/SDKakuninPop.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/headless.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

#include <csignal>

namespace vako {
namespace {

enum class State { NightWithTutorial, MidDay, Paused };

struct SignalCase {
    const char* name;
    int sig;
    State state;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class Signals : public ::testing::TestWithParam<SignalCase> {};

TEST_P(Signals, EndTheGameCleanlyWithTheSaveAsItStands) {
    const SignalCase c = GetParam();
    platform::sdl::Headless hl;
    const auto dir = hl.platform().storageDir;
    {
        Main game(hl.platform(), testing::testSettings());
        hl.step(10);
        game.so->data[keys::tutoFlg] = c.state == State::NightWithTutorial ? 0 : 3;
        game.so->flush();
        game.toStart();
        hl.step(14);
        ASSERT_NE(game.startScene, nullptr);
        StartScene& s = *game.startScene;
        auto tap = [&](const platform::DisplayObject* obj) {
            ASSERT_NE(obj, nullptr);
            const auto b = obj->getBounds(nullptr);
            hl.tap(b.x + b.width / 2, b.y + b.height / 2);
            hl.step(1);
        };
        if (c.state == State::NightWithTutorial) {
            ASSERT_TRUE(s.tuto_pop1.shown());
        } else {
            tap(s.menu_pop->start_btn);
            tap(s.startDayKakunin_pop->yes_btn);
            hl.step(100);
            ASSERT_EQ(s.gameFlg, 1);
            if (c.state == State::Paused) {
                tap(s.pause_btn);
                ASSERT_TRUE(s.pause_pop.shown());
            }
        }
        hl.step(48);
        ASSERT_FALSE(hl.app().exiting());
        ASSERT_EQ(std::raise(c.sig), 0);
        hl.step(2);
        EXPECT_TRUE(hl.app().exiting()) << "the signal did not end the game";
        EXPECT_EQ(hl.app().exitCode(), 0);
        EXPECT_GT(game.playTime, 0);
    }
    MyFileObject::close("vako");
    const auto seen = MyFileObject::inspect(dir, "vako");
    EXPECT_EQ(seen.fileStatus, MyFileObject::READ_SUCCESS) << MyFileObject::statusName(seen.fileStatus);
    EXPECT_GT(seen.record.value(keys::playTime, 0.0), 0.0);
    // A day ended by a signal is not counted: the save holds the night it began from.
    EXPECT_EQ(seen.record.value(keys::dayCnt, 1), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, Signals,
    ::testing::Values(SignalCase{"TermAtNightWithADialog", SIGTERM, State::NightWithTutorial},
                      SignalCase{"IntAtNightWithADialog", SIGINT, State::NightWithTutorial},
                      SignalCase{"TermMidDay", SIGTERM, State::MidDay},
                      SignalCase{"IntMidDay", SIGINT, State::MidDay},
                      SignalCase{"TermPaused", SIGTERM, State::Paused},
                      SignalCase{"IntPaused", SIGINT, State::Paused}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vako
