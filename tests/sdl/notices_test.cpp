// Window and application events become suspend / resume / exit notices, one per change.
#include "platform/sdl/headless.hpp"
#include "platform/sdl/notices.hpp"

#include <gtest/gtest.h>

namespace sdl = vako::platform::sdl;
using sdl::Notice;

namespace {
// Zero-initialised first, so a case sets only the fields that noticeOf is meant to tell events
// apart by.
SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}
SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
} // namespace

// Checks noticeOf on single events, without any history; dropping repeats is the work of
// NoticeMapper, tested next. Moves and size changes must stay None, or dragging a window would
// suspend the game.
TEST(SdlNotices, EachEventMeansWhatTheDesignSays) {
    const struct {
        SDL_Event event;
        Notice notice;
    } cases[] = {
        {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Notice::Suspend},
        {windowEvent(SDL_WINDOWEVENT_HIDDEN), Notice::Suspend},
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), Notice::Suspend},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Notice::Resume},
        {windowEvent(SDL_WINDOWEVENT_SHOWN), Notice::Resume},
        {windowEvent(SDL_WINDOWEVENT_RESTORED), Notice::Resume},
        {windowEvent(SDL_WINDOWEVENT_MOVED), Notice::None},
        {windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), Notice::None},
        {appEvent(SDL_APP_WILLENTERBACKGROUND), Notice::Suspend},
        {appEvent(SDL_APP_DIDENTERFOREGROUND), Notice::Resume},
        {appEvent(SDL_QUIT), Notice::Exit},
        {appEvent(SDL_MOUSEMOTION), Notice::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sdl::noticeOf(c.event), c.notice) << c.event.type << "/" << int(c.event.window.event);
}

TEST(SdlNotices, OneSuspensionGivesOneNotice) {
    int suspends = 0, resumes = 0;
    sdl::NoticeMapper m;
    // The exit callback is left empty because no quit event is fed to this mapper.
    m.setNotices({[&] { ++suspends; }, [&] { ++resumes; }, {}});
    // A resume without a suspension first is no news.
    m.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // The mapper starts out as not suspended, so there is nothing to resume from.
    EXPECT_EQ(resumes, 0);
    // Minimising sends focus lost, minimised and hidden.
    for (auto id : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN})
        m.handle(windowEvent(id));
    // The first of the three events changes the state; the other two find it already suspended and
    // add nothing.
    EXPECT_EQ(suspends, 1);
    EXPECT_TRUE(m.suspended());
    for (auto id : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED})
        m.handle(windowEvent(id));
    EXPECT_EQ(resumes, 1);
    // A resume re-arms the mapper: the next loss of focus is a new change and counts again.
    m.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(suspends, 2);
}

TEST(SdlNotices, QuitReachesTheGameAndEndsTheLoop) {
    sdl::Headless h;
    int exits = 0;
    // The quit event only informs the game; here the game's own handler ends the loop by calling
    // exitApp. The counter shows that the handler ran once.
    h.platform().device->setNotices({{}, {}, [&] {
                                         ++exits;
                                         h.platform().device->exitApp(0);
                                     }});
    SDL_Event quit = appEvent(SDL_QUIT);
    // Goes through SDL's real queue, so the pass below has to fetch the event and hand it to the
    // device before it can report, by returning false, that the loop is over.
    SDL_PushEvent(&quit);
    EXPECT_FALSE(h.app().pass(0));
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(h.app().exiting());
    EXPECT_EQ(h.app().exitCode(), 0);
}

TEST(SdlNotices, ExitAppFromATimerEndsTheLoopAfterTheTimerReturns) {
    sdl::Headless h;
    bool timerFinished = false;
    // The flag is set after exitApp, so it turns true only if exitApp returns to its caller
    // instead of ending the process or unwinding the callback. The exit code 3 must survive until
    // the loop is asked for it.
    h.platform().timers->setTimeout(100, [&] {
        h.platform().device->exitApp(3);
        timerFinished = true;
    });
    h.step(2);
    h.step(2);
    EXPECT_TRUE(timerFinished);
    EXPECT_TRUE(h.app().exiting());
    EXPECT_EQ(h.app().exitCode(), 3);
}

TEST(SdlNotices, WindowEventsThroughTheLoop) {
    sdl::Headless h;
    int suspends = 0, resumes = 0;
    h.platform().device->setNotices({[&] { ++suspends; }, [&] { ++resumes; }, {}});
    for (auto id : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}) {
        SDL_Event e = windowEvent(id);
        // SDL copies the event into its queue, so the local may go out of scope before the flush.
        SDL_PushEvent(&e);
    }
    h.flush();
    // Focus lost and hidden merge into one suspend, then shown gives the one resume: the same rule
    // as for the bare mapper, now across queue, app and device.
    EXPECT_EQ(suspends, 1);
    EXPECT_EQ(resumes, 1);
}

TEST(SdlDevice, Facts) {
    sdl::HeadlessOptions o;
    o.width = 720;
    o.height = 1280;
    sdl::Headless h(o);
    auto& d = *h.platform().device;
    // The device reports the window's size, not the 640 x 960 canvas.
    EXPECT_EQ(d.screenWidth(), 720);
    EXPECT_EQ(d.screenHeight(), 1280);
    EXPECT_EQ(d.osName(), "Linux");
    EXPECT_EQ(d.maker().find("iOS"), std::string::npos);
    // SDL keeps the screen saver switch for the whole process, so it is read back from SDL itself
    // and left enabled again for later tests.
    d.setKeepAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    d.setKeepAwake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST(SdlDevice, TwoPlatformsMayLiveAtOnce) {
    auto first = std::make_unique<sdl::Headless>();
    {
        // The second app is destroyed at the closing brace. The first must still step and draw
        // afterwards, so tearing one down must not take away SDL state that the other uses.
        sdl::Headless second;
        EXPECT_EQ(second.step(2), 2);
    }
    EXPECT_EQ(first->step(2), 2);
    EXPECT_TRUE(first->capture());
}
