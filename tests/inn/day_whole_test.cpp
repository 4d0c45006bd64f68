// A new game's first day played whole through the scene, as the pop-ups drive it, with a fixed
// seed: at normal speed and in speed mode. What the day's end committed to the store is then
// read back from disk and checked key by key against the scene and against what the day must
// have given.
#include "common/MyUtil.hpp"
#include "day_harness.hpp"
#include "inn/Guest.hpp"

#include <gtest/gtest.h>

#include <map>

namespace vako {
namespace {

using daytest::DayHarness;

constexpr std::uint64_t kSeed = 20261223;
constexpr int kBannerFrames = 61; // the day-start banner's animation

struct DayRun {
    int frames = 0;        // frames from the start confirmation's yes to the day's end
    nlohmann::json record; // the store as committed, read back from disk
    std::map<std::string, int> keys;
};

/// The game keys that a day's end writes, as integers (-99 when absent).
std::map<std::string, int> gameKeys(const nlohmann::json& record) {
    std::map<std::string, int> out;
    for (const std::string& k : keys::allGameKeys()) {
        if (k.rfind("serifCompArray", 0) == 0) continue;
        out[k] = readInt(record, k, -99);
    }
    return out;
}

/// The first day of a new game: the first tutorial closed, the start confirmation's yes, the
/// banner, then frames until 19:00. `speed` presses the speed button as the day starts.
DayRun playFirstDay(DayHarness& h, bool speed) {
    DayRun run;
    StartScene& s = h.scene();
    h.start();
    s.closeTutoPop1();
    // The start confirmation's yes.
    s.openStartKakuninPop();
    s.closeStartKakuninPop();
    s.endNight();
    s.startDay();
    if (speed) s._speed();
    int frame = 0;
    for (; frame < kBannerFrames && s.dayFlg == 1; ++frame)
        h.tp.step(1);
    s.closeStartDayPop();
    while (s.dayFlg == 1 && frame < 20000) {
        h.tp.step(1);
        ++frame;
    }
    run.frames = frame;
    run.record = MyFileObject::inspect(h.tp.storageDir, "vako").record;
    run.keys = gameKeys(run.record);
    return run;
}

/// Every key the day's end wrote, against the scene and against what the day must give.
void checkSavedDay(DayHarness& h, const DayRun& run) {
    StartScene& s = h.scene();
    const auto& k = run.keys;
    auto at = [&](const std::string& key) { return k.at(key); };

    // Guests came, paid and were served: both rooms were let at 15 G a night.
    EXPECT_EQ(s.checkIn, 2);
    EXPECT_EQ(s.todayStayIncome, 2 * 15);
    EXPECT_GT(s.todayServiceIncome, 0) << "staff served some request";
    EXPECT_EQ(s.money, 200 + s.todayStayIncome + s.todayServiceIncome);

    EXPECT_EQ(at(keys::money), s.money);
    EXPECT_EQ(at(keys::dayCnt), 2);
    EXPECT_EQ(s.dayCnt, 2);
    EXPECT_EQ(at(keys::roomNum), 2);
    EXPECT_EQ(at(keys::totalGuest), s.checkIn);
    EXPECT_EQ(s.totalGuest, s.checkIn);
    EXPECT_EQ(at(keys::tutoFlg), 2);
    EXPECT_EQ(s.tutoFlg, 2);
    // Written only when they change: a first day changes neither.
    EXPECT_EQ(at(keys::staffNum), -99);
    EXPECT_EQ(at(keys::kinenNo), -99);

    for (int i = 0; i < keys::kRoomSlots; ++i) {
        SCOPED_TRACE("room " + std::to_string(i));
        const int type = at(keys::roomTypeArray(i));
        const int stat = at(keys::roomStatArray(i));
        const int guest = at(keys::roomGuestArray(i));
        const int gomi = at(keys::roomGomiArray(i));
        const int bed = at(keys::roomBedArray(i));
        const int serif = at(keys::roomSerifNoArray(i));
        const int kidoku = at(keys::roomSerifKidokuArray(i));
        EXPECT_EQ(kidoku, 0);
        EXPECT_EQ(kidoku, s.roomSerifKidokuArray[i]);
        EXPECT_EQ(serif, s.roomSerifNoArray[i]);
        EXPECT_EQ(gomi, s.roomGomiArray[i]);
        EXPECT_EQ(bed, s.roomBedArray[i]);
        EXPECT_EQ(guest, s.roomGuestArray[i]);
        EXPECT_EQ(type, s.roomTypeArray[i]);
        if (i >= 2) {
            // Slots not built keep the defaults written at the first load.
            EXPECT_EQ(type, 0);
            EXPECT_EQ(stat, 0);
            EXPECT_EQ(guest, -1);
            EXPECT_EQ(gomi, 0);
            EXPECT_EQ(bed, 0);
            EXPECT_EQ(serif, -1);
            continue;
        }
        EXPECT_EQ(type, 2);
        // Both rooms were taken today and their guests stay the night: saved on the way
        // (1) or in the room (2); the rest of the ending frame may have walked one in.
        ASSERT_TRUE(stat == 1 || stat == 2) << stat;
        EXPECT_TRUE(s.roomStatArray[i] == stat || (stat == 1 && s.roomStatArray[i] == 2));
        EXPECT_GE(serif, 0);
        EXPECT_LT(serif, 150);
        // Nobody slept in these beds yet: today's guests are its first.
        EXPECT_EQ(bed, 0);
        EXPECT_EQ(gomi, 0);
        // The saved guest type is the one of the guest holding the room, a day guest (not VIP).
        int holders = 0;
        for (int g = 0; g < 40; ++g) {
            const Guest& guestActor = *s.chara_field->guest(g);
            if (guestActor.isActive() && guestActor.roomNo == i) {
                ++holders;
                EXPECT_EQ(guestActor.charaType, guest);
            }
        }
        EXPECT_EQ(holders, 1);
        EXPECT_GE(guest, 0);
        EXPECT_LT(guest, 23);
    }
}

TEST(DayWhole, ANewGamesFirstDayAtNormalSpeedSavesWhatTheDayGave) {
    MyUtil::seed(kSeed);
    DayHarness h({}, true);
    const DayRun run = playFirstDay(h, false);
    // A new scene counts its first minute from a frame count of 0: one tick more.
    EXPECT_EQ(run.frames, 720 * 6 + 1);
    checkSavedDay(h, run);

    // The night that follows writes nothing by itself; it puts the guests to bed.
    StartScene& s = h.scene();
    h.tp.step(5); // the day-end banner
    h.toNight();
    EXPECT_EQ(gameKeys(MyFileObject::inspect(h.tp.storageDir, "vako").record), run.keys);
    EXPECT_TRUE(s.tuto_pop2.shown());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(s.roomStatArray[i], 2) << "in bed, room " << i;
}

TEST(DayWhole, TheSameDayInSpeedModeTakesAThirdOfTheFramesAndSavesTheSame) {
    DayRun normal;
    {
        MyUtil::seed(kSeed);
        DayHarness h({}, true);
        normal = playFirstDay(h, false);
    }
    MyUtil::seed(kSeed);
    DayHarness h({}, true);
    const DayRun fast = playFirstDay(h, true);
    EXPECT_EQ(fast.frames, (720 * 6 + 1 + 2) / 3);
    EXPECT_EQ(h.scene().speedMode, 0) << "speed mode ends with the day";
    checkSavedDay(h, fast);
    // The simulation counts ticks, not frames: the same seed gives the same day.
    EXPECT_EQ(fast.keys, normal.keys);
}

} // namespace
} // namespace vako
