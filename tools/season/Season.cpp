/*
 * Plays the game headless for a number of days under one buying strategy and records a row of
 * figures for each day. run() sets up the platform and the game and hands both to Owner, which
 * reads the live game objects to decide what to do but acts only through taps and drags at screen
 * positions. A day has a fixed order: play it, close the notices, listen at the doors, shop,
 * return to the desk; each step leaves the screen as the next one needs it. Anything unexpected
 * ends in stuck(), whose exception is left to run()'s caller.
 */
#include "Season.hpp"

#include "ads/Zengamen.hpp"
#include "app/Main.hpp"
#include "app/MangaScene.hpp"
#include "app/OpeningMovie.hpp"
#include "app/TitleScene.hpp"
#include "common/MyUtil.hpp"
#include "data/GamePro.hpp"
#include "data/GuestPro.hpp"
#include "dialogs/BlackoutPop.hpp"
#include "dialogs/KinenPop.hpp"
#include "dialogs/KoyouPop.hpp"
#include "dialogs/MenuPop.hpp"
#include "dialogs/PopButton.hpp"
#include "dialogs/Reform2Pop.hpp"
#include "dialogs/Reform3Pop.hpp"
#include "dialogs/ReformPop.hpp"
#include "dialogs/ResultPop.hpp"
#include "dialogs/SDKakuninPop.hpp"
#include "dialogs/SerifPop.hpp"
#include "dialogs/StartDayPop.hpp"
#include "dialogs/TutoPop1.hpp"
#include "dialogs/TutoPop2.hpp"
#include "dialogs/VipDayPop.hpp"
#include "dialogs/ZouchikuPop.hpp"
#include "inn/CharaField.hpp"
#include "inn/Guest.hpp"
#include "inn/Room.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/headless.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <sstream>
#include <stdexcept>

namespace vako::season {

// The names are matched exactly, in lower case, and have to stay the same as those strategyName()
// gives. Anything else yields no strategy.
std::optional<Strategy> strategyFromName(const std::string& name) {
    if (name == "careful") return Strategy::Careful;
    if (name == "greedy") return Strategy::Greedy;
    if (name == "idle") return Strategy::Idle;
    return std::nullopt;
}

const char* strategyName(Strategy s) {
    switch (s) {
    case Strategy::Careful: return "careful";
    case Strategy::Greedy: return "greedy";
    case Strategy::Idle: return "idle";
    }
    return "?";
}

namespace {

using platform::DisplayObject;

// Because it never returns, callers may use a pointer straight after testing it for null with
// this.
[[noreturn]] void stuck(const std::string& what) {
    throw std::runtime_error(what);
}

// The owner: looks at what the screen shows and taps it. Every tap lands where the button is
// drawn and must reach that button, as a finger would.
class Owner {
  public:
    // The options, the platform and the game are kept as references and must outlive the owner.
    // The answers have a generator of their own, derived from the seed, so choosing them takes no
    // draws from the game's.
    Owner(const Options& o, platform::sdl::Headless& hl, Main& game)
        : m_o(o), m_hl(hl), m_game(game), m_rng(o.seed * 2654435761u + 17u) {}

    // Usable only after enterGame(), since the scene does not exist on the title screen.
    StartScene& scene() { return *m_game.startScene; }
    CharaField& field() { return *scene().chara_field; }

    void frames(int n) { m_hl.step(n); }

    /// Frames until `done`, at most `limit`; a stuck game is an error.
    template <typename F>
    void until(F done, int limit, const char* what) {
        // The condition is tested before each frame and once more after the last, so a limit of 12
        // allows 12 frames and 13 tests. Conditions may act as well as look, as the one in
        // enterGame() does.
        for (int i = 0; i < limit; ++i) {
            if (done()) return;
            m_hl.step(1);
        }
        if (!done()) stuck(std::string("the game did not get to ") + what);
    }

    /// A tap at the middle of what `obj` takes touches on (its hit area when it has one).
    void tap(const DisplayObject* obj, const char* what) {
        if (!obj) stuck(std::string("no ") + what + " to tap");
        const auto* clip = dynamic_cast<const platform::MovieClip*>(obj);
        // The position comes from the hit area, but tapAt() still checks that the touch arrives at
        // `obj` itself.
        const auto b = (clip && clip->hitArea ? *clip->hitArea : *obj).getBounds(nullptr);
        tapAt(b.x + b.width / 2, b.y + b.height / 2, obj, what);
    }

    /// A tap at (x, y) that must reach `target` or something inside it.
    void tapAt(double x, double y, const DisplayObject* target, const char* what) {
        if (x < 0 || y < 0 || x > CANVAS_W || y > CANVAS_H)
            stuck(std::string(what) + " lies off the screen");
        // Climbs from the object under the finger to its parents until it meets the target. When a
        // dialog covers the button the climb ends at null, and the run stops instead of pressing
        // whatever lies on top.
        const DisplayObject* hit = m_hl.stage().hitTarget(x, y);
        while (hit && hit != target)
            hit = hit->parent();
        if (!hit) stuck(std::string(what) + " is not what a finger finds at (" + std::to_string(int(x)) + ", " +
                        std::to_string(int(y)) + ")");
        m_hl.tap(x, y);
        m_hl.step(1);
    }

    // ---- From the title into the first night ----

    void enterGame() {
        m_hl.step(10);
        // A returning player's title opens the full-screen advert first: closed when its page
        // is on screen, else it gives up by itself within 3 s.
        Zengamen& zen = *m_game.ad_zengamen;
        // Waits at most 96 frames, which is 4 s at 24 frames a second and so longer than the
        // advert needs to give up. A nonzero `x` ends the wait early.
        for (int i = 0; i < 24 * 4 && zen.x == 0; ++i) {
            if (zen.stat == 2) {
                tap(&zen.haikei->child<DisplayObject>("close_btn"), "the full-screen advert's close button");
                break;
            }
            m_hl.step(1);
        }
        tap(m_game.titleScene ? m_game.titleScene->startTap : nullptr, "the title");
        // A first play shows the opening story: a tap on each pause.
        until(
            [&] {
                // The tap is made inside the condition, so it is repeated at every pause while
                // until() steps the frames. It goes straight to the platform because no particular
                // button has to be met. Without a story the same wait simply lasts until the scene
                // ticks.
                if (m_game.mangaScene && m_game.mangaScene->op_manga &&
                    m_game.mangaScene->op_manga->waitingForTap()) {
                    m_hl.tap(CANVAS_W / 2.0, CANVAS_H / 2.0);
                }
                return m_game.startScene && m_game.startScene->ticking();
            },
            3000, "the game scene");
        m_hl.step(3);
    }

    // ---- Scrolling the field by dragging ----

    /// Drags the field until its offset is `target` (clamped to what the field allows).
    void scrollTo(int target) {
        // Each round reads the offset anew and drags the rest of the way, so a drag that falls
        // short is made up by the next. From 0 to 1500 that takes drags of 600, 600 and 300. The
        // check after the loop catches a field that has still not arrived.
        for (int attempt = 0; attempt < 12; ++attempt) {
            const int now = static_cast<int>(field().y);
            // The inner max keeps the upper bound from falling below 0, which std::clamp does not
            // allow.
            const int want = std::clamp(target, 0, std::max(0, scene().nowFieldYMax));
            if (now == want) return;
            // Up to 600 canvas units a drag, from a point where the finger meets the field.
            const int d = std::clamp(want - now, -600, 600);
            const double x = dragX();
            // Starting at 180 for a way down and at 780 for a way up keeps even a full drag of 600
            // between those two heights.
            const double y0 = d > 0 ? 180 : 780;
            const DisplayObject* hit = m_hl.stage().hitTarget(x, y0);
            while (hit && hit != scene().chara_field)
                hit = hit->parent();
            if (!hit) stuck("no free place to drag the field from");
            m_hl.pointerDown(x, y0);
            m_hl.step(1);
            // One move for each full 60 units, and at least one: 600 units take ten moves, 100
            // units a single one.
            const int steps = std::max(1, std::abs(d) / 60);
            for (int i = 1; i <= steps; ++i) {
                m_hl.pointerMove(x, y0 + double(d) * i / steps);
                m_hl.step(1);
            }
            m_hl.pointerUp(x, y0 + d);
            m_hl.step(1);
        }
        if (static_cast<int>(field().y) != std::clamp(target, 0, std::max(0, scene().nowFieldYMax)))
            stuck("the field did not follow the drag");
    }

    /// Back at the desk with the night menu showing.
    void toFront() {
        // The menu has to be showing before anything on it is tapped, so this also waits for it
        // after the scroll.
        scrollTo(0);
        until([&] { return scene().menu_pop.shown() && scene().chFrontFlg == 1; }, 48, "the night menu");
        m_hl.step(1);
    }

    /// Scrolls so that the point at field height `fieldY` stands near the screen's middle.
    void bringIntoView(double fieldY) {
        // A point in the field appears on screen at its own height plus the field's offset. At
        // field height -300 the offset sought is 780, which puts it at 480. scrollTo() clamps
        // that, so points near either end of the field may stay away from the middle.
        const double screenY = fieldY + field().y;
        if (screenY > 260 && screenY < 700) return;
        scrollTo(static_cast<int>(std::lround(480 - fieldY)));
    }

    // Also used with the index after the last room, to tap the free slot that build() buys. The
    // tap only has to reach the field or something inside it.
    void tapRoom(int roomNo) {
        bringIntoView(field().getRoomY(roomNo));
        const auto p = field().localToGlobal(
            {static_cast<double>(field().getRoomX(roomNo)), static_cast<double>(field().getRoomY(roomNo))});
        tapAt(p.x, p.y, scene().chara_field, "a room");
    }

    // ---- The night ----

    /// The notices that open at nightfall: the tutorial pages and an anniversary.
    void closeNotices() {
        auto& s = scene();
        // Notices are closed one at a time and looked for again, since closing one may bring up
        // another. The bound keeps a notice that will not close from holding the loop forever.
        for (int guard = 0; guard < 8; ++guard) {
            if (s.tuto_pop1.shown()) {
                tap(s.tuto_pop1->close_btn, "the first tutorial's close");
            } else if (s.tuto_pop2.shown()) {
                tap(s.tuto_pop2->close_btn, "the second tutorial's close");
            } else if (s.kinen_pop.shown()) {
                m_hl.step(6);
                tap(s.kinen_pop->close_btn, "the anniversary's close");
            } else {
                return;
            }
            m_hl.step(2);
        }
    }

    /// Listens at every door with a conversation tonight; returns the money it earned.
    int eavesdrop() {
        auto& s = scene();
        int earned = 0;
        for (int room = 0; room < s.roomNum; ++room) {
            Guest* g = guestIn(room);
            if (!g || !g->kiku_btn || !g->kiku_btn->visible) continue;
            // The bounds are taken in the field's own coordinates, because bringIntoView() adds
            // the scroll offset itself.
            bringIntoView(g->kiku_btn->getBounds(s.chara_field).y);
            const int before = s.money;
            tap(g->kiku_btn, "an eavesdrop button");
            until([&] { return s.serif_pop.shown(); }, 24, "the conversation");
            // A visible yes button means that the conversation is asking something; otherwise a
            // tap on its frame moves it on. After 16 taps it counts as stuck.
            for (int page = 0; page < 16 && s.serif_pop.shown(); ++page) {
                m_hl.step(2);
                SerifPop& pop = *s.serif_pop.get();
                if (pop.yes_btn && pop.yes_btn->visible) {
                    tap(answer(pop) ? pop.yes_btn : pop.no_btn, "an answer");
                } else {
                    tap(pop.serif_waku, "the conversation's frame");
                }
            }
            if (s.serif_pop.shown()) stuck("a conversation that does not end");
            until([&] { return !s.blackout_pop.shown(); }, 120, "the end of the blackout");
            // The reward is the change in money since before the tap, read after the blackout so
            // that anything paid until then is included.
            earned += s.money - before;
            m_hl.step(2);
        }
        return earned;
    }

    /// True for yes.
    bool answer(const SerifPop& pop) {
        if (m_o.randomAnswers) return std::uniform_int_distribution<int>(0, 1)(m_rng) == 0;
        return pop.seikai != 2; // the rewarded answer; yes when neither is
    }

    // ---- Buying ----

    void shop() {
        switch (m_o.strategy) {
        case Strategy::Idle: return;
        case Strategy::Careful:
            // The budget is one below half the money, so a careful owner builds only what costs
            // less than half: with 1000 G at most 499. The money is read again each round because
            // every purchase lowers it.
            while (canBuild(scene().money / 2 - 1))
                build();
            // One member for every four rooms begun: 6 rooms give (6 + 3) / 4 = 2, and 9 rooms
            // give 3. The staff limit is tested first, so no price is looked up beyond it.
            while (scene().staffNum < std::min(GamePro::STAFF_MAX, (scene().roomNum + 3) / 4) &&
                   hirePrice() <= scene().money / 2)
                hire();
            // A careful owner renovates at most one room a night, from what building and hiring
            // have left.
            renovateCheapest(scene().money / 2);
            return;
        case Strategy::Greedy:
            while (canBuild(scene().money))
                build();
            // Each round improves whichever room is plainest by then, until nothing better is
            // affordable. Hiring comes last and gets only the rest.
            for (int guard = 0; guard < 64 && renovateCheapest(scene().money); ++guard) {
            }
            while (scene().staffNum < GamePro::STAFF_MAX && hirePrice() <= scene().money)
                hire();
            return;
        }
    }

    bool canBuild(int budget) {
        // The price table is indexed by the number of rooms owned, which gives the price of the
        // next one. The limit is tested first to keep that index within the house.
        auto& s = scene();
        return s.roomNum < GamePro::ROOM_NUM_MAX && GamePro::getZouchikuMoneyArray(s.roomNum) <= budget;
    }

    int hirePrice() { return GamePro::getStaffHiyouArray(scene().staffNum); }

    void build() {
        auto& s = scene();
        const int rooms = s.roomNum;
        tapRoom(rooms);
        if (!s.zouchiku_pop.shown()) stuck("the expansion dialog did not open");
        m_hl.step(2);
        tap(s.zouchiku_pop->yes_btn, "the expansion's yes");
        // The count must have risen within the one frame that tap() runs. This catches a yes that
        // was tapped but bought nothing.
        if (s.roomNum != rooms + 1) stuck("the room was not built");
        until([&] { return s.zouchikugo_pop.shown(); }, 12, "the new room's notice");
        m_hl.step(2);
        tap(s.zouchikugo_pop.drawn(), "the new room's notice");
        until([&] { return !s.zouchikugo_pop.shown(); }, 24, "the notice's close");
    }

    void hire() {
        auto& s = scene();
        const int staff = s.staffNum;
        toFront();
        tap(s.menu_pop->koyou_btn, "the menu's hiring");
        until([&] { return s.koyou_pop.shown(); }, 12, "the hiring dialog");
        m_hl.step(2);
        KoyouPop& k = *s.koyou_pop.get();
        tap(k.fuyasu_btn, "the hiring button");
        tap(k.yes_btn, "the hiring's yes");
        // Checked before waiting for the dialog to close, so a refused hiring is reported as such
        // and not as a dialog that stays open.
        if (s.staffNum != staff + 1) stuck("nobody was hired");
        until([&] { return !s.koyou_pop.shown(); }, 60, "the hiring dialog's close");
        m_hl.step(1);
    }

    /// Renovates the plainest room (the first of them) into the best type within `budget`;
    /// false when no better type is within it.
    bool renovateCheapest(int budget) {
        auto& s = scene();
        int room = -1;
        // The strict comparison keeps the first of several equally plain rooms.
        for (int i = 0; i < s.roomNum; ++i)
            if (room < 0 || s.roomTypeArray[i] < s.roomTypeArray[room]) room = i;
        if (room < 0) return false;
        const int now = s.roomTypeArray[room];
        int best = -1;
        // Goes through every higher type and keeps the last affordable one, so the best is the
        // highest type number even if the prices do not rise steadily.
        for (int t = now + 1; t < GamePro::ROOM_TYPE_MAX; ++t)
            if (GamePro::getReformMoneyArray(t) <= budget && GamePro::getReformMoneyArray(t) <= s.money) best = t;
        if (best < 0) return false;
        tapRoom(room);
        if (!s.reform_pop.shown()) stuck("the room panel did not open");
        m_hl.step(2);
        tap(s.reform_pop->reform_btn, "the panel's renovate");
        until([&] { return s.reform2_pop.shown(); }, 12, "the renovation list");
        m_hl.step(2);
        Reform2Pop& list = *s.reform2_pop.get();
        // The list starts with type 2, and its pages count from 1. If a page held five entries,
        // type 9 would be (9 - 2) / 5 + 1 = page 2, and entry (9 - 2) % 5 = 2 on it, counting from
        // 0.
        const int page = (best - 2) / Reform2Pop::LIST_MAX + 1;
        // The number of taps is fixed at the start from the page the list opened on; at most one
        // of these two loops runs.
        for (int p = list.pageNo; p < page; ++p)
            tap(list.right_btn, "the list's next page");
        for (int p = list.pageNo; p > page; --p)
            tap(list.left_btn, "the list's previous page");
        if (list.pageNo != page) stuck("the renovation list did not turn");
        m_hl.step(1);
        tap(list.items[(best - 2) % Reform2Pop::LIST_MAX].mc, "a renovation");
        until([&] { return s.reform3_pop.shown(); }, 12, "the renovation's confirmation");
        m_hl.step(2);
        tap(s.reform3_pop->yes_btn, "the renovation's yes");
        // The type is compared with the one chosen, so a tap on the wrong entry is noticed as
        // well.
        if (s.roomTypeArray[room] != best) stuck("the room was not renovated");
        until([&] { return !s.reform_pop.shown(); }, 12, "the room panel's close");
        m_hl.step(1);
        return true;
    }

    // ---- The day ----

    struct DayFigures {
        int checkIns = 0, stay = 0, service = 0;
    };

    // Expects a quiet night scene with no notice open, and ends in the following night with the
    // result closed. Notices of that new night are left to closeNotices().
    DayFigures playDay() {
        auto& s = scene();
        toFront();
        tap(s.menu_pop->start_btn, "the menu's start");
        until([&] { return s.startDayKakunin_pop.shown(); }, 12, "the start's confirmation");
        m_hl.step(2);
        tap(s.startDayKakunin_pop->yes_btn, "the confirmation's yes");
        until([&] { return !s.startDay_pop.shown(); }, 120, "the end of the day-start banner");
        if (s.vipDay_pop.shown()) {
            m_hl.step(4);
            tap(s.vipDay_pop.drawn(), "the VIP day's notice");
            until([&] { return !s.vipDay_pop.shown(); }, 48, "the VIP day's close");
        }
        tap(s.speed_btn, "the speed button");
        // The wait below is limited in frames, so the day has to be running at speed before it
        // starts.
        if (s.speedMode != 1) stuck("speed mode did not start");
        until([&] { return s.dayFlg == 0; }, 6000, "the day's end");
        until([&] { return s.result_pop.shown(); }, 200, "the day's result");
        m_hl.step(3);
        ResultPop& r = *s.result_pop.get();
        // Copied while the dialog is open, since `r` refers to the dialog's own contents. They are
        // read before the tap that skips the count-up.
        const DayFigures f{r.checkIn, r.stayIncome, r.serviceIncome};
        // A tap skips the count-up; then the close.
        tapAt(CANVAS_W / 2.0, 160, s.result_pop.drawn(), "the result");
        until([&] { return r.close_btn && r.close_btn->visible; }, 48, "the result's close button");
        tap(r.close_btn, "the result's close");
        until([&] { return !s.result_pop.shown() && s.nightFlg == 1; }, 48, "the night");
        m_hl.step(2);
        return f;
    }

  private:
    // Every position in this class is in these canvas units, including the off-screen test and the
    // start points of the drags.
    static constexpr int CANVAS_W = 640;
    static constexpr int CANVAS_H = 960;

    double dragX() {
        // The corridor's wall side, away from the rooms' ear buttons and the desk's menu.
        return 40;
    }

    Guest* guestIn(int room) {
        // A negative index means that nobody is in the room.
        const int g = field().getRoomGuestIndex(room);
        return g < 0 ? nullptr : field().guest(g);
    }

    const Options& m_o;
    platform::sdl::Headless& m_hl;
    Main& m_game;
    std::mt19937 m_rng;
};

// Type 2 counts as rank 1, and rooms of a lower type are left out of both the sum and the count.
// Types 2, 4 and 1 give (1 + 3) / 2 = 2. Without any room that counts the result is 0.
double averageRank(const StartScene& s) {
    int sum = 0, n = 0;
    for (int i = 0; i < s.roomNum; ++i) {
        if (s.roomTypeArray[i] >= 2) {
            sum += s.roomTypeArray[i] - 1;
            ++n;
        }
    }
    return n ? double(sum) / n : 0;
}

} // namespace

// `enough` is asked after each day's row has been stored, so the day that satisfies it is part of
// the result. It may be empty; then the run lasts for all of `options.days`.
Result run(const Options& options, const std::function<bool(const DayRow&)>& enough) {
    const auto started = std::chrono::steady_clock::now();
    Result result;
    // Seeded before the game is made, so that draws made while it starts up depend on the seed
    // too.
    MyUtil::seed(options.seed);
    platform::sdl::HeadlessOptions ho;
    ho.storageDir = options.saveDir;
    ho.draw = options.draw;
    {
        // Declared outside the inner block so that it outlives the game that uses it. Its storage
        // directory is needed again after the game is gone.
        platform::sdl::Headless hl(ho);
        {
            // Nothing answers on this port: no advert or registration ever arrives, so the
            // run depends on its seed alone.
            Settings settings;
            settings.domain = "http://127.0.0.1:9";
            settings.push_domain = "http://127.0.0.1:9";
            Main game(hl.platform(), settings);
            Owner owner(options, hl, game);
            owner.enterGame();
            owner.closeNotices();
            for (int day = 1; day <= options.days; ++day) {
                StartScene& s = owner.scene();
                const auto f = owner.playDay();
                owner.closeNotices();
                const int rewards = owner.eavesdrop();
                owner.shop();
                owner.toFront();
                DayRow row;
                row.day = day;
                // The row is filled after shopping, so the money is what is left once the night's
                // purchases are paid, and the rooms and staff include them.
                row.money = s.money;
                row.rooms = s.roomNum;
                row.staff = s.staffNum;
                row.averageRank = averageRank(s);
                row.checkIns = f.checkIns;
                row.stayIncome = f.stay;
                row.serviceIncome = f.service;
                row.eavesdropRewards = rewards;
                row.totalGuests = s.totalGuest;
                row.anniversaries = s.kinenNo;
                row.completionRate = SerifPop::compCount(s.serifCompArray) * 100.0 / GuestPro::SERIF_COUNT_MAX;
                result.rows.push_back(row);
                if (enough && enough(row)) break;
            }
            // Done while the game still exists, so that the store holds the last day's state
            // before it is read back below.
            game.so->flush();
            game.so->sync();
            result.frames = hl.app().framesRendered();
        }
        // What the run leaves behind, read back as the game will read it at its next start.
        MyFileObject::close("vako");
        MyFileObject::setStorage(hl.platform().storageDir, nullptr);
        // -1 marks a store without any money entry, which tells it apart from a player who has 0
        // G.
        result.moneyInStore = readInt(MyFileObject::getLocal("vako")->data, keys::money, -1);
        MyFileObject::close("vako");
    }
    // Wall-clock time for the whole run, including the start-up, the shutdown and reading the
    // store back.
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

} // namespace vako::season
