// The eavesdrop dialogue's rules, heard through the scene by tapping the dialogue: the completion
// record's rises (and that it is written every time), the banner, the rewards and their
// arithmetic, the asleep case, the marker of a couple scene's pages and the completion rate at
// its top.
#include "eaves_harness.hpp"

#include "data/GuestPro.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vako {
namespace {

using eavestest::EavesHarness;

// Conversations of each kind used below (rewards from the conversation table).
constexpr int kYesMoney10 = 0; // reward code 1, size 10
constexpr int kNoMoney10 = 3;  // code 2, size 10
constexpr int kYesMoney30 = 4; // code 1, size 30
constexpr int kNoReward = 21;  // code 0
constexpr int kRemark = 60;    // one-line
constexpr int kCouple4 = 102;  // four pages
constexpr int kCouple3 = 100;  // three pages
constexpr int kCouple2 = 105;  // two pages
// Answers handed to hear. They matter for questions, where yes records 10 and no records 1; a
// remark or couple scene heard with kYes still records 1.
constexpr int kYes = 0;
constexpr int kNo = 1;

// Text of the completion banner as last written. The const_cast is there because scene() cannot be
// called on a const harness; the helper only reads.
std::string banner(const EavesHarness& h) {
    return const_cast<EavesHarness&>(h).scene().compPer_mc->compPer_text->text;
}

// One hearing of conversation serifNo: the record held before it, the answer given and the record
// expected afterwards. Equal before and after means nothing new was heard, so the test expects
// neither sound nor banner.
struct RecordCase {
    const char* name;
    int serifNo;
    int before;
    int answer;
    int after;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the same namespace as
// the struct. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordRise : public ::testing::TestWithParam<RecordCase> {};

// A record rises only with something new heard; the banner comes with the rise alone; the record
// is written to the store every time, risen or not.
TEST_P(RecordRise, RaisesWritesAndAnnounces) {
    const RecordCase& c = GetParam();
    EavesHarness h({{0, 5, 2, c.serifNo}},
                   [&](nlohmann::json& d) { d[keys::serifCompArray(c.serifNo)] = c.before; });
    // What the store holds is not what the game holds: only a write brings them together.
    h.stored()[keys::serifCompArray(c.serifNo)] = "stale";
    // Counts are taken before the hearing and compared as differences, so sounds already played
    // during setup don't disturb the result.
    const int coins = h.plays("VipCoinSound");
    const int count = SerifPop::compCount(h.scene().serifCompArray);
    h.hear(0, c.answer);
    EXPECT_EQ(h.scene().serifCompArray[c.serifNo], c.after);
    // Any rise is worth exactly one step. Going from 0 to 10 takes the record's count from 0 to 1,
    // and going from 10 to 11 takes it from 1 to 2.
    EXPECT_EQ(SerifPop::compCount(h.scene().serifCompArray), count + (c.after != c.before ? 1 : 0));
    EXPECT_EQ(readInt(h.stored(), keys::serifCompArray(c.serifNo), -1), c.after) << "written at once";
    const bool rose = c.after != c.before;
    EXPECT_EQ(h.plays("VipCoinSound"), coins + (rose ? 1 : 0));
    EXPECT_EQ(h.scene().compPer_mc->visible, rose);
}

// A question's record is the sum of the answers heard, 10 for yes and 1 for no, so both orders end
// at 11 and a repeated answer adds nothing. Remarks and couple scenes have one step only, from 0
// to 1.
INSTANTIATE_TEST_SUITE_P(Serif, RecordRise,
                         ::testing::Values(RecordCase{"QuestionYesFirst", kNoReward, 0, kYes, 10},
                                           RecordCase{"QuestionNoFirst", kNoReward, 0, kNo, 1},
                                           RecordCase{"YesThenNoLater", kNoReward, 10, kNo, 11},
                                           RecordCase{"NoThenYesLater", kNoReward, 1, kYes, 11},
                                           RecordCase{"YesAgain", kNoReward, 10, kYes, 10},
                                           RecordCase{"NoAgain", kNoReward, 1, kNo, 1},
                                           RecordCase{"BothHeardYes", kNoReward, 11, kYes, 11},
                                           RecordCase{"BothHeardNo", kNoReward, 11, kNo, 11},
                                           RecordCase{"RemarkFirst", kRemark, 0, kYes, 1},
                                           RecordCase{"RemarkAgain", kRemark, 1, kYes, 1},
                                           RecordCase{"CoupleFirst", kCouple4, 0, kYes, 1},
                                           RecordCase{"CoupleAgain", kCouple4, 1, kYes, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The full count is 200, so the first step from an empty record is 1 / 200, shown as 0.50%.
TEST(Serif, FirstConversationOfANewGameAnnouncesZeroToAHalfPercent) {
    EavesHarness h({{0, 5, 2, kRemark}});
    h.hear(0);
    EXPECT_EQ(banner(h), "ぬすみぎきコンプリートりつ：0.00% → 0.50%");
    // last returns a pointer that is null when the sound has not been played, so the fatal
    // assertion has to come before the gain is read.
    ASSERT_NE(h.tp.audio.last("VipCoinSound"), nullptr);
    EXPECT_DOUBLE_EQ(h.tp.audio.last("VipCoinSound")->gain, 2.5);
    // The banner has to outlive the frame after the hearing, not merely be switched on during the
    // call.
    h.frames(1);
    EXPECT_TRUE(h.scene().compPer_mc->visible);
}

struct TopCase {
    const char* name;
    int serifNo;
    int left; // its record before, everything else complete
    int answer;
};
void PrintTo(const TopCase& c, std::ostream* os) {
    *os << c.name;
}

class CompletionTop : public ::testing::TestWithParam<TopCase> {};

// Starts one step short of the full count. The 150 conversations total 200 because the 50 below
// SERIF_HITOKOTO_START count two each, for yes and no, and the other 100 count one each.
TEST_P(CompletionTop, TheLastThingHeardShowsNinetyNineAndAHalfToAHundred) {
    const TopCase& c = GetParam();
    EavesHarness h({{0, 5, 2, c.serifNo}}, [&](nlohmann::json& d) {
        for (int n = 0; n < GuestPro::SERIF_NUM_MAX; ++n)
            d[keys::serifCompArray(n)] = n < GuestPro::SERIF_HITOKOTO_START ? 11 : 1;
        // Written after the loop so that it overrides the complete record the loop gave this
        // conversation.
        d[keys::serifCompArray(c.serifNo)] = c.left;
    });
    // Guards the setup: if the table's size or the split between questions and the rest changes,
    // the test stops here instead of failing on the banner text.
    ASSERT_EQ(SerifPop::compCount(h.scene().serifCompArray), 199);
    h.hear(0, c.answer);
    EXPECT_EQ(SerifPop::compCount(h.scene().serifCompArray), 200);
    EXPECT_EQ(banner(h), "ぬすみぎきコンプリートりつ：99.50% → 100.00%");
}

// Three ways to be one step short: a couple scene not heard at all (0), a question lacking its no
// (10) and a question lacking its yes (1).
INSTANTIATE_TEST_SUITE_P(Serif, CompletionTop,
                         ::testing::Values(TopCase{"LastCoupleScene", 149, 0, kYes},
                                           TopCase{"LastNoReply", 7, 10, kNo},
                                           TopCase{"LastYesReply", 30, 1, kYes}),
                         [](const auto& info) { return std::string(info.param.name); });

// The total is 2 for the 11, 1 for the 10 and 1 for each of the two 1s, which makes 5. The values
// 5, -1 and 12 add nothing, so a damaged record cannot push the rate up.
TEST(Serif, CountTakesOneForOneOrTenTwoForElevenAndNothingForOtherValues) {
    // The braces zero the whole array. Without them the entries not set below would hold
    // indeterminate values and the sum would mean nothing.
    SerifPop::CompArray records{};
    records[0] = 11;
    records[1] = 10;
    records[2] = 1;
    records[60] = 1;
    records[3] = 5; // not a record code
    records[4] = -1;
    records[5] = 12;
    EXPECT_EQ(SerifPop::compCount(records), 5);
}

// One answer to a question in a room of the given type. The type fixes the rate, and pay is the
// money expected on top of the 1000 the harness starts with.
struct RewardCase {
    const char* name;
    int serifNo;
    int answer;
    int roomType;
    int pay;
};
void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class Reward : public ::testing::TestWithParam<RewardCase> {};

// Only the rewarded answer pays: the room's rate x size / 20, added and saved at once, with the
// coin sound of the figure rising from the room.
TEST_P(Reward, RightAnswerPaysTheRateTimesSizeOverTwenty) {
    const RewardCase& c = GetParam();
    EavesHarness h({{2, c.roomType, 5, c.serifNo}});
    const int coins = h.plays("CoinSound");
    h.hear(2, c.answer);
    EXPECT_EQ(h.scene().money, 1000 + c.pay);
    EXPECT_EQ(readInt(h.stored(), keys::money), 1000 + c.pay);
    EXPECT_EQ(h.plays("CoinSound"), coins + (c.pay > 0 ? 1 : 0));
    // The room is marked as heard whether or not the answer paid, so a wrong answer uses up the
    // night's conversation too.
    EXPECT_EQ(readInt(h.stored(), keys::roomSerifKidokuArray(2)), 1);
    // Paid or not, the record rose.
    EXPECT_EQ(h.scene().serifCompArray[c.serifNo], c.answer == kYes ? 10 : 1);
}

// Room type 5 has a rate of 50, so size 10 pays 50 x 10 / 20 = 25 and size 30 pays 75. Type 2 has
// a rate of 15: 15 x 10 / 20 = 7.5, paid as 7. Code 0 rewards neither answer.
INSTANTIATE_TEST_SUITE_P(Serif, Reward,
                         ::testing::Values(RewardCase{"YesRewardedYes", kYesMoney10, kYes, 5, 25},
                                           RewardCase{"YesRewardedNo", kYesMoney10, kNo, 5, 0},
                                           RewardCase{"NoRewardedNo", kNoMoney10, kNo, 5, 25},
                                           RewardCase{"NoRewardedYes", kNoMoney10, kYes, 5, 0},
                                           RewardCase{"SizeThirtyAtRateFifty", kYesMoney30, kYes, 5, 75},
                                           RewardCase{"SizeTenAtRateFifteen", kYesMoney10, kYes, 2, 7},
                                           RewardCase{"CodeZeroYes", kNoReward, kYes, 21, 0},
                                           RewardCase{"CodeZeroNo", kNoReward, kNo, 21, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A reward given directly to addHoushu. In houshuType, 0 is money and 1 is the star, which plays
// its sound and leaves the money alone whatever the size.
struct HoushuCase {
    const char* name;
    int houshuType;
    int houshuSize;
    int roomType;
    int pay;
    int stars;
};
void PrintTo(const HoushuCase& c, std::ostream* os) {
    *os << c.name;
}

class Houshu : public ::testing::TestWithParam<HoushuCase> {};

TEST_P(Houshu, PaysMoneyWithTheFractionDroppedOrShowsTheStar) {
    const HoushuCase& c = GetParam();
    EavesHarness h({{1, c.roomType, 5, kRemark}});
    const int stars = h.plays("StarSound");
    // Called without opening the dialogue, so the heard mark checked below must come from
    // addHoushu itself and not from the conversation closing.
    h.scene().addHoushu(1, c.houshuType, c.houshuSize);
    EXPECT_EQ(h.scene().money, 1000 + c.pay);
    EXPECT_EQ(readInt(h.stored(), keys::money), 1000 + c.pay);
    EXPECT_EQ(h.plays("StarSound"), stars + c.stars);
    EXPECT_EQ(h.scene().roomSerifKidokuArray[1], 1);
    EXPECT_EQ(readInt(h.stored(), keys::roomSerifKidokuArray(1)), 1);
}

// At a rate of 15, size 1 gives 15 / 20 = 0.75, which drops to 0, so a money reward can pay
// nothing. At a rate of 800, size 100 gives 800 x 100 / 20 = 4000.
INSTANTIATE_TEST_SUITE_P(Serif, Houshu,
                         ::testing::Values(HoushuCase{"SizeThirtyRateFifty", 0, 30, 5, 75, 0},
                                           HoushuCase{"SizeOneRateFifteen", 0, 1, 2, 0, 0},
                                           HoushuCase{"SizeHundredRateEightHundred", 0, 100, 21, 4000, 0},
                                           HoushuCase{"Star", 1, 10, 5, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Serif, RoomsOutsideTheInnAndConversationsOutsideTheTableAreIgnored) {
    EavesHarness h({});
    // The numbers just below and just above the valid rooms. The reward tried on them is money of
    // size 100, so one wrongly accepted would show in the money check.
    for (int room : {-1, 36}) {
        h.scene().addHoushu(room, 0, 100);
        h.scene().kikuRoom(room);
        h.scene().openSerifPop(room, 0);
    }
    // Nor a conversation number outside the table: nothing opens and the door stays offered.
    for (int serif : {-1, 150})
        h.scene().openSerifPop(0, serif);
    EXPECT_EQ(h.scene().money, 1000);
    EXPECT_FALSE(h.scene().serif_pop.shown());
    EXPECT_EQ(h.scene().roomSerifKidokuArray[0], 0);
}

// readHoushu splits the code in two: seikai is the rewarded answer (1 yes, 2 no, 0 neither) and
// houshuType the kind of reward. Codes 1 and 2 give money, 3 and 4 the star. An unknown code, even
// "1 " with its trailing space, clears the size as well; a bad, negative or overflowing size
// becomes 0 but leaves the code's meaning intact.
TEST(Serif, CodesAndSizesThatAreNotNumbersEarnNothing) {
    struct Row {
        const char* code;
        const char* size;
        int seikai, houshuType, houshuSize;
    } rows[] = {{"0", "10", 0, 0, 0},  {"1", "10", 1, 0, 10}, {"2", "30", 2, 0, 30},
                {"3", "5", 1, 1, 5},   {"4", "5", 2, 1, 5},   {"5", "10", 0, 0, 0},
                {"x", "10", 0, 0, 0},  {"1", "ten", 1, 0, 0}, {"", "", 0, 0, 0},
                {"1", "-20", 1, 0, 0}, {"1 ", "10", 0, 0, 0}, {"2", "99999999999", 2, 0, 0}};
    for (const Row& r : rows) {
        const auto h = SerifPop::readHoushu(r.code, r.size);
        EXPECT_EQ(h.seikai, r.seikai) << r.code << "/" << r.size;
        EXPECT_EQ(h.houshuType, r.houshuType) << r.code << "/" << r.size;
        EXPECT_EQ(h.houshuSize, r.houshuSize) << r.code << "/" << r.size;
    }
}

class Asleep : public ::testing::TestWithParam<int> {};

// A room already heard tonight: only "zzz...", one tap, and nothing recorded, paid or announced.
TEST_P(Asleep, ShowsOnlyZzzAndRecordsNothing) {
    const int serif = GetParam();
    // The heard mark goes into the saved data before the scene is built, so this also covers a
    // game resumed after the room was listened to.
    EavesHarness h({{0, 5, 2, serif}}, [](nlohmann::json& d) { d[keys::roomSerifKidokuArray(0)] = 1; });
    const int coins = h.plays("VipCoinSound");
    h.listen(0);
    ASSERT_TRUE(h.scene().serif_pop.shown());
    EXPECT_EQ(h.pop().msg_text->text, "zzz...");
    // With -1 in place of a conversation number, closing the dialogue has no record to raise.
    EXPECT_EQ(h.pop().serifNo, -1);
    EXPECT_FALSE(h.pop().yes_btn->visible);
    EXPECT_EQ(h.host().music.back(), 2) << "no couple music for a sleeping guest";
    h.tapFrame();
    EXPECT_FALSE(h.scene().serif_pop.shown());
    EXPECT_EQ(h.scene().serifCompArray[serif], 0);
    EXPECT_EQ(h.scene().money, 1000);
    EXPECT_EQ(h.plays("VipCoinSound"), coins);
    // Matters for the couple case: a couple scene that is really heard ends in the blackout, and a
    // sleeping room must not.
    EXPECT_FALSE(h.scene().blackout_pop.shown());
}

// One question, one remark and one couple scene, because each kind normally shows, records or ends
// differently.
INSTANTIATE_TEST_SUITE_P(Serif, Asleep, ::testing::Values(kYesMoney10, kRemark, kCouple4));

struct PagesCase {
    int serifNo;
    int pages;
};
void PrintTo(const PagesCase& c, std::ostream* os) {
    *os << "scene " << c.serifNo;
}

class CouplePages : public ::testing::TestWithParam<PagesCase> {};

// A couple scene of n pages takes n taps; the marker stands on every page but the last; the
// couple music plays through it, and the blackout follows.
TEST_P(CouplePages, MarkerOnEveryPageButTheLast) {
    const PagesCase& c = GetParam();
    EavesHarness h({{3, 5, 9, c.serifNo}});
    h.listen(3);
    // Track 3 is the couple music and must already be on when the first page opens. Track 2 is the
    // one that returns after the blackout.
    EXPECT_EQ(h.host().music.back(), 3);
    const auto& serif = GuestPro::getGuestSerif(c.serifNo);
    for (int page = 0; page < c.pages; ++page) {
        // Fatal, so that a dialogue closing a page too early stops the test before it taps a
        // closed box.
        ASSERT_TRUE(h.scene().serif_pop.shown()) << "page " << page + 1;
        EXPECT_EQ(h.pop().msg_text->text, serif[page]);
        // With four pages the marker shows on pages 1 to 3 (page = 0 to 2) and is gone on page 4,
        // where page + 1 equals the page count.
        EXPECT_EQ(h.pop()._cursor->visible, page + 1 < c.pages) << "page " << page + 1;
        EXPECT_FALSE(h.pop().yes_btn->visible);
        EXPECT_EQ(h.pop().serif_waku->currentFrame(), 3) << "a couple scene's own page";
        h.tapFrame();
    }
    EXPECT_FALSE(h.scene().serif_pop.shown());
    EXPECT_TRUE(h.scene().blackout_pop.shown());
    // Enough frames to run the blackout to its end, which is where the music changes back.
    h.frames(BlackoutPop::END_FRAME);
    EXPECT_FALSE(h.scene().blackout_pop.shown());
    EXPECT_EQ(h.host().music.back(), 2);
}

INSTANTIATE_TEST_SUITE_P(Serif, CouplePages,
                         ::testing::Values(PagesCase{kCouple2, 2}, PagesCase{kCouple3, 3},
                                           PagesCase{kCouple4, 4}),
                         [](const auto& info) { return "Scene" + std::to_string(info.param.serifNo); });

// The couple in room 0 is not listened to, so no paged scene has touched the marker when the
// remark opens.
TEST(Serif, OneLineConversationTakesOneTapAndLeavesTheMarkerAsItWas) {
    EavesHarness h({{0, 5, 2, kCouple4}, {1, 5, 3, kRemark}});
    // Before any conversation the marker rests as drawn: hidden.
    h.listen(1);
    EXPECT_FALSE(h.pop()._cursor->visible);
    EXPECT_EQ(h.pop().msg_text->text, GuestPro::getGuestSerif(kRemark)[0]);
    h.tapFrame();
    EXPECT_FALSE(h.scene().serif_pop.shown());
}

TEST(Serif, TheMessageBoxStandsAwayFromTheRoomListenedAt) {
    // Room 0 at the front stands low on the screen: the box above it. Room 4, two floors up,
    // stands high: the box below it.
    EavesHarness h({{0, 5, 2, kRemark}, {4, 5, 3, kRemark}});
    h.listen(0);
    const auto low = h.pop().serif_waku->getBounds(nullptr);
    const auto room0 = h.scene().chara_field->room(0)->getBounds(nullptr);
    // y grows downwards, so the box's lower edge must lie above the room's upper edge. An overlap
    // of up to 20 is allowed, here and in the mirrored check for room 4.
    EXPECT_LE(low.y + low.height, room0.y + 20);
    // A remark ends with one tap; the first conversation has to be closed before room 4 can be
    // listened at.
    h.tapFrame();
    h.listen(4);
    const auto high = h.pop().serif_waku->getBounds(nullptr);
    const auto room4 = h.scene().chara_field->room(4)->getBounds(nullptr);
    EXPECT_GE(high.y, room4.y + room4.height - 20);
    // Yes and no stay inside the canvas above the footer advert's band in both places.
    EXPECT_LE(h.pop().yes_btn->getBounds(nullptr).y + h.pop().yes_btn->getBounds(nullptr).height, 870);
}

TEST(Serif, TapsOutsideTheBoxReachNothingBeneath) {
    EavesHarness h({{0, 5, 2, kYesMoney10}, {1, 5, 3, kRemark}});
    h.listen(0);
    Guest* other = h.scene().chara_field->guest(h.scene().chara_field->getRoomGuestIndex(1));
    // The other door must really be on offer, otherwise the tap below would miss for the wrong
    // reason and prove nothing.
    ASSERT_TRUE(other->kiku_btn->visible);
    h.tp.tap(*other->kiku_btn);
    h.frames(1);
    EXPECT_EQ(h.pop().roomNo, 0) << "the other door waits until this conversation ends";
    EXPECT_EQ(h.scene().roomSerifKidokuArray[1], 0);
}

TEST(Serif, ListeningHidesTheCorridorInnkeeperAndClosingShowsHimAgain) {
    EavesHarness h({{4, 5, 3, kRemark}});
    // Scrolls the field away from its resting place, so the listening figure's height can only
    // match if the scroll offset is added to the room's own y.
    h.scene().chara_field->y = 300;
    h.frames(2);
    ASSERT_EQ(h.scene().chFrontFlg, 0);
    ASSERT_TRUE(h.scene().ch->visible);
    h.listen(4);
    EXPECT_FALSE(h.scene().ch->visible);
    EXPECT_TRUE(h.scene().ch_kiku->visible);
    EXPECT_EQ(h.scene().ch_kiku->y, h.scene().chara_field->getRoomY(4) + 300);
    h.tapFrame();
    EXPECT_TRUE(h.scene().ch->visible);
    EXPECT_FALSE(h.scene().ch_kiku->visible);
    // The listening figure is also parked far off to the side when the conversation closes, not
    // just hidden.
    EXPECT_EQ(h.scene().ch_kiku->x, 5000);
}

// The panel belongs to room 1 and the listening happens at room 0, so the panel must close even
// when it is for another room. Its room number goes back to -1, meaning none.
TEST(Serif, ListeningClosesAnOpenRoomPanel) {
    EavesHarness h({{0, 5, 2, kRemark}});
    h.scene().openRoomPop(1);
    ASSERT_TRUE(h.scene().reform_pop.shown());
    h.tp.tap(*h.scene().chara_field->guest(h.scene().chara_field->getRoomGuestIndex(0))->kiku_btn);
    h.frames(1);
    EXPECT_FALSE(h.scene().reform_pop.shown());
    EXPECT_EQ(h.scene().refoPopRoomNo, -1);
    EXPECT_TRUE(h.scene().serif_pop.shown());
}

// A conversation number of -1 marks a guest with nothing to say tonight. The listening figure must
// stay hidden too, since with no dialogue to close nothing would put it away again.
TEST(Serif, ADoorWithoutAConversationTonightOpensNothing) {
    EavesHarness h({{0, 5, 2, -1}});
    h.listen(0);
    EXPECT_FALSE(h.scene().serif_pop.shown());
    EXPECT_FALSE(h.scene().ch_kiku->visible);
}

} // namespace
} // namespace vako
