// The built game as a player gets it: the executable started as its own process on a private X
// server, from the build tree, from an install whose source tree is out of reach and from the
// .deb, clicked at the positions where things are drawn. Where to click and what the screen
// should show come from a twin: the same game in this process on the headless backend, at the
// real window's size, taken through the same steps; the real window is read back and compared
// with the twin's picture around the thing about to be clicked.
#include "app/Main.hpp"
#include "app/MangaScene.hpp"
#include "app/OpeningMovie.hpp"
#include "app/TitleScene.hpp"
#include "dialogs/MenuPop.hpp"
#include "dialogs/PopButton.hpp"
#include "dialogs/ResultPop.hpp"
#include "dialogs/SDKakuninPop.hpp"
#include "dialogs/StartDayPop.hpp"
#include "dialogs/TutoPop1.hpp"
#include "dialogs/TutoPop2.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/headless.hpp"
#include "real/real_session.hpp"
#include "store/MyFileObject.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>

namespace vako::real {
namespace {

const fs::path kBuild = VAKO_BINARY_DIR;
const fs::path kSource = VAKO_SOURCE_DIR;

/// The game in this process, stepped to the states the real one is led through.
class Twin {
  public:
    Twin(int w, int h) : m_hl(options(w, h)) {
        game = std::make_unique<Main>(m_hl.platform(), Settings::fromBuild());
    }
    ~Twin() {
        game.reset();
        MyFileObject::close("vako");
    }
    Twin(const Twin&) = delete;
    Twin& operator=(const Twin&) = delete;

    void step(int frames = 1) { m_hl.step(frames); }
    bool stepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            m_hl.step(1);
        return done();
    }
    Shot shot() {
        const platform::sdl::SurfacePtr s = m_hl.capture();
        Shot out;
        out.width = s->w;
        out.height = s->h;
        out.px.resize(std::size_t(s->w) * s->h);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                out.px[std::size_t(y) * s->w + x] = platform::sdl::Headless::pixel(s.get(), x, y) & 0xffffffu;
        return out;
    }
    /// Window pixels of a button's hit area (or of the object itself).
    Rect rectOf(const platform::DisplayObject* obj) {
        const auto* clip = dynamic_cast<const platform::MovieClip*>(obj);
        const platform::DisplayObject& area = clip && clip->hitArea ? *clip->hitArea : *obj;
        const auto b = area.getBounds(nullptr);
        const auto view = m_hl.app().window().view();
        const auto p = view.toWindow(b.x, b.y), q = view.toWindow(b.x + b.width, b.y + b.height);
        return {int(p.x), int(p.y), int(q.x - p.x), int(q.y - p.y)};
    }
    Rect whole() {
        int w = 0, h = 0;
        m_hl.app().window().outputSize(w, h);
        return {0, 0, w, h};
    }
    /// The twin's finger on `obj`, as the real one's will be.
    void tap(const platform::DisplayObject* obj) {
        const Rect r = rectOf(obj);
        const auto c = m_hl.app().window().view().toCanvas(r.x + r.w / 2.0, r.y + r.h / 2.0);
        m_hl.tap(c.x, c.y);
    }
    void tapCanvas(double x, double y) { m_hl.tap(x, y); }
    platform::Point toWindow(double x, double y) { return m_hl.app().window().view().toWindow(x, y); }

    std::unique_ptr<Main> game;

  private:
    static platform::sdl::HeadlessOptions options(int w, int h) {
        platform::sdl::HeadlessOptions o;
        o.width = w;
        o.height = h;
        return o;
    }
    platform::sdl::Headless m_hl;
};

/// The program's environment: the private display, a home of its own, no sound device.
std::map<std::string, std::string> gameEnv(const XServer& x, const fs::path& home) {
    std::map<std::string, std::string> env{
        {"DISPLAY", x.display()},
        {"HOME", home.string()},
        {"XDG_DATA_HOME", (home / "data").string()},
        {"PATH", std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"},
        {"SDL_AUDIODRIVER", "dummy"},
    };
    // The sanitizers' settings of the build under test; the suppressions copied beside the
    // home, since an installed game may be run with the source tree out of reach.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* v = std::getenv(name)) env[name] = v;
    fs::copy_file(kSource / "tests" / "lsan.supp", home / "lsan.supp", fs::copy_options::overwrite_existing);
    env["LSAN_OPTIONS"] = "suppressions=" + (home / "lsan.supp").string() + ":print_suppressions=0";
    return env;
}

/// Whether a private mount namespace can hide a folder here (root, or user namespaces).
bool canHide() {
    static const bool can = [] {
        TempDir t;
        return runToEnd({"unshare", "--mount", "--propagation", "private", "true"}, t.path / "log", 60) == 0;
    }();
    return can;
}

/// The command that runs `exe` with the source tree (and the build inside it) hidden behind an
/// empty folder when the system allows it.
std::vector<std::string> outOfReach(const fs::path& exe) {
    if (!canHide()) return {exe.string()};
    return {"unshare",
            "--mount",
            "--propagation",
            "private",
            "sh",
            "-c",
            "mount -t tmpfs none \"$1\" && exec \"$2\"",
            "sh",
            kSource.string(),
            exe.string()};
}

/// One player on one running copy, with its twin.
class Player {
  public:
    Player(XServer& x, Process& game) : m_x(x), m_game(game) {}

    /// Waits for the game's window; builds the twin at its size.
    void findWindow() {
        ASSERT_TRUE(waitFor(
            [&] {
                auto ws = m_x.windowsOf(m_game.pid());
                if (ws.empty()) return !m_game.running();
                m_window = ws.front();
                return true;
            },
            120))
            << "no window: " << m_game.output();
        ASSERT_TRUE(m_game.running()) << "ended: " << m_game.output();
        int w = 0, h = 0;
        ASSERT_TRUE(m_x.size(m_window, w, h));
        twin = std::make_unique<Twin>(w, h);
    }

    /// Waits until the real window looks like `ref` in `r`.
    bool shows(const Shot& ref, Rect r, double seconds = 120, double share = 0.85) {
        return waitFor(
            [&] {
                if (!m_game.running()) return false;
                const auto s = m_x.shot(m_window);
                m_last = s ? alike(*s, ref, r) : 0;
                return m_last >= share;
            },
            seconds);
    }
    [[nodiscard]] double last() const { return m_last; }

    void click(Rect r) { m_x.click(m_window, r.x + r.w / 2, r.y + r.h / 2); }

    /// Clicks `target` once it looks as in the twin's `before`, until it looks so no more or
    /// the window shows the twin's `after` in `afterRect`: a click lost to a busy machine is
    /// given again, a click taken never (what follows may be animated, and sampled between
    /// its frames).
    bool press(Rect target, const Shot& before, const Shot& after, Rect afterRect, const char* what) {
        if (!shows(before, target)) {
            ADD_FAILURE() << what << ": never drawn (likeness " << m_last << ")";
            return false;
        }
        for (int attempt = 0; attempt < 4; ++attempt) {
            click(target);
            const bool taken = waitFor(
                [&] {
                    if (!m_game.running()) return false;
                    const auto s = m_x.shot(m_window);
                    return s && (alike(*s, before, target) < 0.85 || alike(*s, after, afterRect) >= 0.85);
                },
                20);
            if (taken) return true;
        }
        ADD_FAILURE() << what << ": the click changed nothing";
        return false;
    }

    /// At the title: the twin's picture around the start.
    void reachTitle() {
        ASSERT_TRUE(twin->stepUntil([&] { return !twin->game->titleScene->loading->visible; }, 100));
        twin->step(2);
        const Shot title = twin->shot();
        ASSERT_TRUE(shows(title, twin->rectOf(twin->game->titleScene->startTap)))
            << "the title never showed (likeness " << m_last << "): " << m_game.output();
    }

    XServer& m_x;
    Process& m_game;
    unsigned long m_window = 0;
    std::unique_ptr<Twin> twin;
    double m_last = 0;
};

struct Game {
    TempDir home;
    XServer x;
};

std::string saveInspection(const fs::path& saveDir, int& verify) {
    TempDir t;
    const fs::path tool = kBuild / "tools" / "vako-save" / "vako-save";
    verify = runToEnd({tool.string(), "verify", saveDir.string()}, t.path / "verify.log");
    runToEnd({tool.string(), "inspect", saveDir.string()}, t.path / "inspect.json");
    std::ifstream in(t.path / "inspect.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RealProgram, FromTheBuildTreeThroughTheStoryAndTheFirstDayToTheSecondNight) {
    Game g;
    Process game({(kBuild / "src" / "vako").string()}, gameEnv(g.x, g.home.path), g.home.path / "game.log");
    Player p(g.x, game);
    ASSERT_NO_FATAL_FAILURE(p.findWindow());
    ASSERT_NO_FATAL_FAILURE(p.reachTitle());
    Twin& t = *p.twin;
    Main& m = *t.game;

    // The title's start, into the story.
    const Rect start = t.rectOf(m.titleScene->startTap);
    const Shot title = t.shot();
    t.tap(m.titleScene->startTap);
    ASSERT_NE(m.mangaScene, nullptr);

    // The story's pauses, each answered once the window shows it.
    std::vector<Shot> pauses;
    const Rect all = t.whole();
    const platform::Point centre = t.toWindow(320, 480);
    const Rect middle{int(centre.x) - 4, int(centre.y) - 4, 8, 8};
    while (!m.startScene) {
        ASSERT_TRUE(
            t.stepUntil([&] { return m.startScene || m.mangaScene->op_manga->waitingForTap(); }, 1000));
        if (m.startScene) break;
        pauses.push_back(t.shot());
        t.tapCanvas(320, 480);
        t.step(1);
    }
    ASSERT_EQ(pauses.size(), 16u);
    ASSERT_TRUE(t.stepUntil([&] { return m.startScene->ticking(); }, 100));
    StartScene& s = *m.startScene;
    ASSERT_TRUE(s.tuto_pop1.shown());
    t.step(12);
    const Shot night = t.shot();
    const Rect tutoClose = t.rectOf(s.tuto_pop1->close_btn);

    if (!p.press(start, title, pauses.front(), all, "the title's start")) return;
    // At a pause of the story (the window like one of the twin's pauses), a click; until the
    // night shows. A click a frame before a pause began is not taken, and is given again once
    // the window stays unchanged.
    double best = 0;
    auto shownPause = [&](const Shot& shot) {
        best = 0;
        for (const Shot& pause : pauses)
            best = std::max(best, alike(shot, pause, all));
        return best >= 0.9;
    };
    auto nightShows = [&](const Shot& shot) { return alike(shot, night, tutoClose) >= 0.85; };
    int clicks = 0;
    for (bool done = false; !done;) {
        ASSERT_LT(clicks, 80) << "the story's pauses did not take the clicks";
        std::optional<Shot> before;
        ASSERT_TRUE(waitFor(
            [&] {
                before = g.x.shot(p.m_window);
                if (!before) return false;
                done = nightShows(*before);
                return done || shownPause(*before);
            },
            60))
            << "no pause of the story showed after " << clicks << " clicks (likeness " << best << ")";
        if (done) break;
        p.click(middle);
        ++clicks;
        waitFor(
            [&] {
                const auto now = g.x.shot(p.m_window);
                return now && alike(*now, *before, all, 8) < 0.99;
            },
            3);
    }
    EXPECT_GE(clicks, int(pauses.size()));
    ASSERT_TRUE(p.shows(night, tutoClose)) << "the first night never showed (likeness " << p.last() << ")";

    // The tutorial's close, the menu's start, the confirmation's yes.
    t.tap(s.tuto_pop1->close_btn);
    t.step(12);
    const Shot menu = t.shot();
    const Rect menuStart = t.rectOf(s.menu_pop->start_btn);
    if (!p.press(tutoClose, night, menu, menuStart, "the tutorial's close")) return;
    t.tap(s.menu_pop->start_btn);
    t.step(12);
    ASSERT_TRUE(s.startDayKakunin_pop.shown());
    const Shot confirm = t.shot();
    const Rect yes = t.rectOf(s.startDayKakunin_pop->yes_btn);
    if (!p.press(menuStart, menu, confirm, yes, "the menu's start")) return;
    t.tap(s.startDayKakunin_pop->yes_btn);
    ASSERT_TRUE(s.startDay_pop.shown());
    t.step(3);
    const Shot banner = t.shot();
    const Rect bannerRect = t.rectOf(s.startDay_pop.get());
    if (!p.press(yes, confirm, banner, bannerRect, "the confirmation's yes")) return;

    // After the banner, speed mode; the day plays to its result.
    ASSERT_TRUE(t.stepUntil([&] { return !s.startDay_pop.shown(); }, 200));
    t.step(2);
    const Rect speed = t.rectOf(s.speed_btn);
    const Shot slow = t.shot();
    t.tap(s.speed_btn);
    t.step(2);
    ASSERT_EQ(s.speedMode, 1);
    const Shot fast = t.shot();
    ASSERT_LT(alike(slow, fast, speed), 0.85) << "speed mode shows on its button";
    // The banner over, the button is the day's: a click during the banner would be lost.
    ASSERT_TRUE(p.shows(slow, bannerRect, 60, 0.5));
    if (!p.press(speed, slow, fast, speed, "the speed button")) return;

    ASSERT_TRUE(t.stepUntil([&] { return s.result_pop.shown(); }, 1800));
    ASSERT_TRUE(t.stepUntil([&] { return s.result_pop->currentFrame() == ResultPop::LAST_FRAME; }, 200));
    t.step(2);
    const Shot result = t.shot();
    const Rect resultClose = t.rectOf(s.result_pop->close_btn);
    t.tap(s.result_pop->close_btn);
    t.step(2);
    ASSERT_TRUE(s.tuto_pop2.shown());
    EXPECT_EQ(s.dayCnt, 2);
    const Shot second = t.shot();
    const Rect tuto2Close = t.rectOf(s.tuto_pop2->close_btn);
    // A day at speed is a minute of frames; on a busy machine it may take several.
    ASSERT_TRUE(p.shows(result, resultClose, 400)) << "no result (likeness " << p.last() << ")";
    if (!p.press(resultClose, result, second, tuto2Close, "the result's close")) return;

    // The window closed with a dialog open: a clean end, the second night saved.
    game.signal(SIGTERM);
    const auto code = game.waitExit(60);
    ASSERT_TRUE(code.has_value()) << "SIGTERM did not end the game";
    EXPECT_EQ(*code, 0) << game.output();
    int verify = -1;
    const std::string seen = saveInspection(g.home.path / "data" / "vako", verify);
    EXPECT_EQ(verify, 0) << seen;
    const auto j = nlohmann::json::parse(seen, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << seen;
    EXPECT_EQ(j["record"]["dayCnt"], 2) << seen;
}

struct Form {
    const char* name;
    std::function<fs::path(const fs::path& work)> make; ///< lays the game out, returns its executable
    int sig;                                            ///< what ends it
};
void PrintTo(const Form& f, std::ostream* os) {
    *os << f.name;
}

fs::path installed(const fs::path& work) {
    const fs::path prefix = work / "prefix";
    EXPECT_EQ(
        runToEnd({"cmake", "--install", kBuild.string(), "--prefix", prefix.string()}, work / "install.log"),
        0);
    // Moved after the install: nothing may depend on where it was put.
    fs::rename(prefix, work / "moved");
    return work / "moved" / "bin" / "vako";
}

fs::path unpackedDeb(const fs::path& work) {
    EXPECT_EQ(runToEnd({"cpack", "--config", (kBuild / "CPackConfig.cmake").string(), "-B",
                        (work / "pkg").string()},
                       work / "cpack.log", 600),
              0);
    fs::path deb;
    for (const auto& e : fs::directory_iterator(work / "pkg"))
        if (e.path().extension() == ".deb") deb = e.path();
    EXPECT_FALSE(deb.empty()) << "no .deb made";
    EXPECT_EQ(runToEnd({"dpkg-deb", "-x", deb.string(), (work / "root").string()}, work / "dpkg.log"), 0);
    return work / "root" / "usr" / "bin" / "vako";
}

class RealForms : public ::testing::TestWithParam<Form> {};

TEST_P(RealForms, ReachesTheTitleAndEndsCleanlyOnASignal) {
    Game g;
    const fs::path exe = GetParam().make(g.home.path);
    ASSERT_TRUE(fs::exists(exe)) << exe;
    Process game(outOfReach(exe), gameEnv(g.x, g.home.path), g.home.path / "game.log");
    Player p(g.x, game);
    ASSERT_NO_FATAL_FAILURE(p.findWindow());
    ASSERT_NO_FATAL_FAILURE(p.reachTitle());
    game.signal(GetParam().sig);
    const auto code = game.waitExit(60);
    ASSERT_TRUE(code.has_value()) << "the signal did not end the game";
    EXPECT_EQ(*code, 0) << game.output();
    // The renderer chosen, said once.
    const std::string out = game.output();
    const auto said = out.find("renderer: ");
    EXPECT_NE(said, std::string::npos) << out;
    EXPECT_EQ(out.find("renderer: ", said + 1), std::string::npos) << out;
    int verify = -1;
    EXPECT_EQ((saveInspection(g.home.path / "data" / "vako", verify), verify), 0);
}

INSTANTIATE_TEST_SUITE_P(Installed, RealForms,
                         ::testing::Values(Form{"MovedPrefix", installed, SIGINT},
                                           Form{"UnpackedDeb", unpackedDeb, SIGTERM}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second copy on the same save: its notice shows, and the notice goes with it, whether it is
// answered or the copy is ended by a signal; nothing of it is left running.
struct SecondEnd {
    const char* name;
    bool answer; ///< answer the notice (else SIGTERM)
};
void PrintTo(const SecondEnd& e, std::ostream* os) {
    *os << e.name;
}

class SecondCopy : public ::testing::TestWithParam<SecondEnd> {};

TEST_P(SecondCopy, ShowsItsNoticeAndEndsWithIt) {
    Game g;
    const auto env = gameEnv(g.x, g.home.path);
    const fs::path exe = kBuild / "src" / "vako";
    Process first({exe.string()}, env, g.home.path / "first.log");
    Player p(g.x, first);
    ASSERT_NO_FATAL_FAILURE(p.findWindow());
    ASSERT_NO_FATAL_FAILURE(p.reachTitle());

    Process second({exe.string()}, env, g.home.path / "second.log");
    std::vector<unsigned long> box;
    ASSERT_TRUE(waitFor(
        [&] {
            box = g.x.windowsOf(0, {first.pid()});
            return !box.empty() || !second.running();
        },
        120));
    ASSERT_FALSE(box.empty()) << "no notice: " << second.output();
    EXPECT_NE(second.output().find("already running"), std::string::npos) << second.output();
    const std::vector<pid_t> boxProcesses = childrenOf(second.pid());
    if (GetParam().answer) {
        // The box's one button is its default: Return answers it.
        g.x.key(box.front(), "Return");
    } else {
        second.signal(SIGTERM);
    }
    const auto code = second.waitExit(60);
    ASSERT_TRUE(code.has_value()) << "the second copy went on";
    EXPECT_EQ(*code, GetParam().answer ? 3 : 128 + SIGTERM);
    EXPECT_TRUE(waitFor([&] { return g.x.windowsOf(0, {first.pid()}).empty(); }, 30)) << "the notice stayed";
    // Nothing of the second copy runs on (the box is drawn by a child of it).
    for (pid_t child : boxProcesses)
        EXPECT_TRUE(waitFor([&] { return !alive(child); }, 30))
            << "process " << child << " of the notice lives on";
    EXPECT_TRUE(first.running()) << "the first copy ended";
}

INSTANTIATE_TEST_SUITE_P(Notice, SecondCopy,
                         ::testing::Values(SecondEnd{"Answered", true}, SecondEnd{"Terminated", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vako::real
