// An edited save, or one whose room saves were cut short between the count and the types,
// loads consistent and not only in range: the rooms built are slots 0 to roomNum - 1, each of
// a type of at least 1, and the lots above hold nothing; a guest and its room's occupancy go
// together; and at the last day the day shown is the same everywhere. Each record then plays a
// day and a night under the sanitizers.
#include "day_harness.hpp"

#include "common/MyUtil.hpp"
#include "dialogs/EndDayPop.hpp"
#include "dialogs/ResultPop.hpp"
#include "inn/PrmBoard.hpp"

#include <gtest/gtest.h>

namespace vako {
namespace {

using daytest::DayHarness;
using json = nlohmann::json;

struct Record {
    const char* name;
    std::function<void(json&)> write;
    int roomNum; ///< what the scene holds after loading
    std::function<void(StartScene&)> check;
};

void expectRoomsAgree(const StartScene& s) {
    for (int i = 0; i < StartScene::ROOM_MAX; ++i) {
        SCOPED_TRACE("room " + std::to_string(i));
        if (i < s.roomNum) {
            EXPECT_GE(s.roomTypeArray[i], 1) << "a room counted as built is built";
        } else {
            EXPECT_EQ(s.roomTypeArray[i], 0) << "a lot above the count is unbuilt";
            EXPECT_EQ(s.roomStatArray[i], 0);
            EXPECT_EQ(s.roomGuestArray[i], -1);
            EXPECT_EQ(s.roomGomiArray[i], 0);
            EXPECT_EQ(s.roomBedArray[i], 0);
            EXPECT_EQ(s.roomSerifNoArray[i], -1);
        }
        EXPECT_EQ(s.roomStatArray[i] == 0, s.roomGuestArray[i] < 0) << "occupancy and guest agree";
    }
}

const Record kRecords[] = {
    {"CountBeyondTheSlotsOverUnbuiltLots",
     [](json& d) {
         d[keys::roomNum] = 37;
         for (int i = 2; i < 36; ++i)
             d[keys::roomTypeArray(i)] = 0;
     },
     36,
     [](StartScene& s) {
         EXPECT_EQ(s.roomTypeArray[35], 2) << "every counted room is a new room";
         EXPECT_EQ(s.prm_board->roomNum_text->text, "へやすう:36");
         EXPECT_EQ(readInt(s.so->data, keys::roomTypeArray(35)), 2);
     }},
    {"CountSavedButTheNewRoomsTypeCutShort",
     [](json& d) {
         d[keys::roomNum] = 3;
         d[keys::roomTypeArray(2)] = 0;
     },
     3,
     [](StartScene& s) {
         EXPECT_EQ(s.roomTypeArray[2], 2);
         EXPECT_EQ(readInt(s.so->data, keys::roomTypeArray(2)), 2);
     }},
    {"TypesAboveTheCount",
     [](json& d) {
         d[keys::roomNum] = 3;
         for (int i = 0; i < 8; ++i)
             d[keys::roomTypeArray(i)] = 7;
     },
     3,
     [](StartScene& s) {
         EXPECT_EQ(s.roomTypeArray[2], 7) << "a built room keeps its type";
         EXPECT_EQ(s.roomTypeArray[3], 0);
         EXPECT_EQ(readInt(s.so->data, keys::roomTypeArray(7)), 0);
     }},
    {"AGuestInAnUnbuiltLot",
     [](json& d) {
         d[keys::roomStatArray(9)] = 2;
         d[keys::roomGuestArray(9)] = 4;
         d[keys::roomGomiArray(9)] = 1;
         d[keys::roomSerifNoArray(9)] = 12;
     },
     2, [](StartScene& s) { EXPECT_EQ(readInt(s.so->data, keys::roomGuestArray(9)), -1); }},
    {"OccupancyWithoutAGuestAndAGuestWithoutOccupancy",
     [](json& d) {
         d[keys::roomStatArray(0)] = 2;
         d[keys::roomGuestArray(0)] = -1;
         d[keys::roomStatArray(1)] = 0;
         d[keys::roomGuestArray(1)] = 5;
     },
     2,
     [](StartScene& s) {
         EXPECT_EQ(s.roomStatArray[0], 0);
         EXPECT_EQ(s.roomGuestArray[1], -1);
     }},
    {"TheLastDay", [](json& d) { d[keys::dayCnt] = 99999; }, 2,
     [](StartScene& s) { EXPECT_EQ(s.dayCnt, StartScene::DAY_CNT_MAX); }},
};

void PrintTo(const Record& r, std::ostream* os) {
    *os << r.name;
}

class ConsistentRecord : public ::testing::TestWithParam<Record> {};

TEST_P(ConsistentRecord, LoadsConsistentAndPlaysADayAndANight) {
    MyUtil::seed(20270102);
    const Record& r = GetParam();
    DayHarness h(r.write);
    StartScene& s = h.scene();
    h.start();
    EXPECT_EQ(s.roomNum, r.roomNum);
    expectRoomsAgree(s);
    r.check(s);

    const int day = s.dayCnt;
    h.beginDay();
    s._speed();
    ASSERT_GT(h.framesToDayEnd(), 0) << "the day never ended";
    h.tp.step(5);
    EXPECT_EQ(s.endDay_pop->day_text->text, "DAY " + std::to_string(day) + " END");
    s.closeEndDayPop();
    // The result names the day played, as the board did all day.
    EXPECT_EQ(s.result_pop->day_text->text, std::to_string(day) + "日目");
    s.closeResultPop();
    EXPECT_EQ(s.nightFlg, 1);
    EXPECT_EQ(s.prm_board->dayCnt_text->text.rfind(
                  std::to_string(std::min(day + 1, StartScene::DAY_CNT_MAX)) + "日目", 0),
              0U);
    h.tp.step(48);
    expectRoomsAgree(s);
}

INSTANTIATE_TEST_SUITE_P(Inn, ConsistentRecord, ::testing::ValuesIn(kRecords),
                         [](const ::testing::TestParamInfo<Record>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vako
