// The season simulator plays the real game by taps: the same seed plays the same season, the
// save it leaves is the game the figures describe and opens again, the idle owner never buys
// and the careful one builds early. Runs are kept to a few days.
#include "Season.hpp"

#include "app/Harness.hpp"
#include "ads/Zengamen.hpp"
#include "app/Main.hpp"
#include "app/TitleScene.hpp"
#include "data/GamePro.hpp"
#include "inn/StartScene.hpp"
#include "platform/sdl/headless.hpp"
#include "store/MyFileObject.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace vako::season {
namespace {

TEST(Season, OneSeedPlaysTheSameTenDaysAndLeavesASaveThatOpensOnTheLastNight) {
    testing::TempDir dir;
    Options o;
    o.seed = 7;
    o.days = 10;
    const Result first = run(o);
    // Only the second run is given a save directory, so the equal figures below also show that
    // saving there does not change the play.
    o.saveDir = dir.path / "vako";
    const Result second = run(o);
    ASSERT_EQ(first.rows.size(), 10u);
    // Comparing the printed tables covers each column the report writes, not just the money.
    EXPECT_EQ(csv(first.rows), csv(second.rows));
    EXPECT_EQ(first.rows.back().day, 10);
    EXPECT_GT(first.rows.back().totalGuests, 0);
    EXPECT_EQ(first.moneyInStore, first.rows.back().money);
    EXPECT_EQ(second.moneyInStore, second.rows.back().money);

    // The game started on the save is at the eleventh night with what the last row says.
    platform::sdl::HeadlessOptions ho;
    ho.storageDir = o.saveDir;
    // Only the game's state is read here, so nothing has to be drawn.
    ho.draw = false;
    platform::sdl::Headless hl(ho);
    {
        Main game(hl.platform(), Settings{});
        hl.step(10);
        // This title visit opens the full-screen advert; without its page it gives up in 3 s.
        for (int i = 0; i < 24 * 4 && game.ad_zengamen->x == 0 && game.ad_zengamen->stat != 2; ++i)
            hl.step(1);
        // The wait above lasts at most 24 * 4 = 96 steps, more than the 72 that three seconds take
        // at 24 steps a second. If it ends with stat 2, the advert is stopped by hand before the
        // title is tapped.
        if (game.ad_zengamen->stat == 2) game.ad_zengamen->call_zengamen_stop(0);
        // The tap goes to the middle of the start area as it is laid out now, so no coordinates
        // are fixed in the test.
        const auto b = game.titleScene->startTap->getBounds(nullptr);
        hl.tap(b.x + b.width / 2, b.y + b.height / 2);
        hl.step(10);
        // An assertion rather than an expectation, because the scene is dereferenced next.
        ASSERT_NE(game.startScene, nullptr) << "the story is not shown again";
        const StartScene& s = *game.startScene;
        const DayRow& last = second.rows.back();
        EXPECT_EQ(s.nightFlg, 1);
        EXPECT_EQ(s.dayCnt, 11);
        EXPECT_EQ(s.money, last.money);
        EXPECT_EQ(s.roomNum, last.rooms);
        EXPECT_EQ(s.staffNum, last.staff);
        EXPECT_EQ(s.totalGuest, last.totalGuests);
        EXPECT_EQ(s.kinenNo, last.anniversaries);
    }
    // The store is closed by name while its temporary directory still exists; the directory object
    // goes away when the test returns.
    MyFileObject::close("vako");
}

TEST(Season, TheIdleOwnerNeverBuysThoughTheMoneyWouldAllowIt) {
    Options o;
    o.strategy = Strategy::Idle;
    o.days = 8;
    const Result r = run(o);
    ASSERT_EQ(r.rows.size(), 8u);
    // Starting at 0 lets the first day pass; from then on each row is held against the day before.
    int before = 0;
    for (const DayRow& row : r.rows) {
        SCOPED_TRACE(row.day);
        EXPECT_EQ(row.rooms, 2);
        EXPECT_EQ(row.staff, 1);
        EXPECT_DOUBLE_EQ(row.averageRank, 1.0);
        EXPECT_GE(row.money, before) << "nothing but buying takes money away";
        before = row.money;
    }
    // Without this the test would also pass for an owner who was merely too poor to buy.
    EXPECT_GE(before, GamePro::getZouchikuMoneyArray(2)) << "enough to build the third room";
    EXPECT_EQ(r.moneyInStore, before);
}

TEST(Season, TheCarefulOwnerBuildsARoomWithinThirtyDays) {
    Options o;
    o.days = 30;
    // The run stops after the first day for which this returns true, so the last row is the day
    // the room was built.
    const Result r = run(o, [](const DayRow& row) { return row.rooms > 2; });
    ASSERT_FALSE(r.rows.empty());
    EXPECT_LE(r.rows.size(), 30u);
    const DayRow& built = r.rows.back();
    EXPECT_EQ(built.rooms, 3);
    // It built only when the room cost under half of what the night began with: the last
    // night's money, the day's takings, the doors' rewards and any anniversary's gift.
    int before = r.rows.size() > 1 ? r.rows[r.rows.size() - 2].money : 200;
    before += built.stayIncome + built.serviceIncome + built.eavesdropRewards;
    const int lastAnniversaries = r.rows.size() > 1 ? r.rows[r.rows.size() - 2].anniversaries : 0;
    // Only anniversaries reached on the final day count. Each gives ten times its guest number:
    // going from 0 to 1 at 50 guests adds 500 G.
    for (int k = lastAnniversaries; k < built.anniversaries; ++k)
        before += 10 * GamePro::getKinenTotalGuest(k);
    EXPECT_LT(GamePro::getZouchikuMoneyArray(2), before / 2);
    // Starting from more than twice the price, the room alone would leave more than the price.
    // Asking for half of it leaves space for other spending on the same day.
    EXPECT_GT(built.money, GamePro::getZouchikuMoneyArray(2) / 2) << "a reserve stays";
    EXPECT_EQ(r.moneyInStore, built.money);
}

TEST(SeasonReport, TheSummaryNamesTheFirstDayOfEachMilestone) {
    std::vector<DayRow> rows;
    for (int day = 1; day <= 40; ++day) {
        DayRow r;
        r.day = day;
        // Two rooms plus one a day reach 10 on day 8, 20 on day 18 and 36 on day 34, where the
        // count stays.
        r.rooms = std::min(36, 2 + day);
        // Whole division adds one member every five days, so the eighth comes on day 35: 1 + 35 /
        // 5.
        r.staff = std::min(8, 1 + day / 5);
        r.totalGuests = day * 30;
        // The count steps up on days 2, 4 and 20 and stops at 3, so the fourth anniversary is the
        // first one not reached.
        r.anniversaries = day >= 20 ? 3 : day >= 4 ? 2 : day >= 2 ? 1 : 0;
        // Over 40 days this adds up to 4000 G from stays and, at 10 a day, 400 G from service.
        r.stayIncome = 100;
        r.serviceIncome = 10;
        rows.push_back(r);
    }
    Options o;
    const std::string text = summary(rows, o);
    for (const char* line : {"10 rooms: day 8\n", "20 rooms: day 18\n", "36 rooms: day 34\n", "8 staff: day 35\n",
                             "anniversary 1 (50 guests): day 2\n", "anniversary 3 (500 guests): day 20\n",
                             "anniversary 4 (1000 guests): not within 40 days\n",
                             "income: stays 4000 G, service 400 G"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    }
    EXPECT_EQ(text.find("anniversary 5"), std::string::npos) << "one line for the first not reached";
}

TEST(SeasonReport, TheCsvHasARowADayAndTheChartLabelsItsAxesInThePalette) {
    std::vector<DayRow> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[i].day = i + 1;
        rows[i].money = 100 * (i + 1);
        rows[i].rooms = 2;
        rows[i].staff = 1;
        rows[i].averageRank = 1.5;
        rows[i].completionRate = 0.5;
    }
    const std::string text = csv(rows);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "day,money,rooms,staff,average_rank,check_ins,stay_income,service_income,eavesdrop_rewards,"
              "total_guests,anniversaries,completion_rate");
    // The fields not set above print as zeros. The newline in front pins the match to the start of
    // a row, so the 3 is the whole day number.
    EXPECT_NE(text.find("\n3,300,2,1,1.50,0,0,0,0,0,0,0.50\n"), std::string::npos) << text;
    // One header and three rows, each ended by a newline, the last one too.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);

    // The ampersand in the title must be escaped, or the SVG would not be valid XML.
    const std::string svg = chartSvg(rows, "A & B");
    for (const char* piece : {">Day<", ">Money (G)<", ">Rooms<", ">Total guests<", "A &amp; B", "#cf931c", "#4f9a5a",
                              "#5b8fd6"}) {
        EXPECT_NE(svg.find(piece), std::string::npos) << piece;
    }
    std::size_t lines = 0;
    // Each search begins one character after the last match, so no line is counted twice.
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u) << "one line per series";
}

} // namespace
} // namespace vako::season
