// Eavesdropping played as a player does, through the whole game on a fake clock: a saved night
// with guests in their rooms, a tap on a guest's eavesdrop button (the innkeeper leaves the
// desk for the door and comes back after), every page spoken, the question answered with the
// rewarded answer (the money rising from the room, the completion banner, the record and the
// money saved at once), a couple scene of four pages that pays nothing, ending in the blackout
// and the night music, and a restart during the same night that no longer offers the rooms
// already heard.
#include "app/FakeAdverts.hpp"
#include "app/Harness.hpp"
#include "app/Main.hpp"
#include "data/GuestPro.hpp"
#include "dialogs/BlackoutPop.hpp"
#include "dialogs/CompletionRateClip.hpp"
#include "dialogs/PopButton.hpp"
#include "dialogs/SerifPop.hpp"
#include "inn/CharaField.hpp"
#include "inn/Guest.hpp"
#include "inn/PointEffect.hpp"
#include "inn/Room.hpp"
#include "inn/Shujinkou.hpp"
#include "inn/StartScene.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

namespace vako {
namespace {

using testing::Harness;

// Room 0: a question whose yes earns 10/20 of the rate; room 1: a couple scene of four pages;
// room 2: a one-line remark left for later; room 3 empty.
constexpr int kQuestion = 0;
constexpr int kCouple = 102;
constexpr int kRemark = 60;

void saveNight(Harness& h) {
    auto so = h.store();
    auto& d = so->data;
    d[keys::money] = 1000;
    d[keys::dayCnt] = 3;
    d[keys::roomNum] = 4;
    d[keys::staffNum] = 1;
    d[keys::totalGuest] = 5;
    d[keys::kinenNo] = 0;
    d[keys::tutoFlg] = 3;
    const int types[] = {5, 3, 2, 2};
    const int guests[] = {2, 7, 4, -1};
    const int serifs[] = {kQuestion, kCouple, kRemark, -1};
    for (int i = 0; i < 36; ++i) {
        d[keys::roomTypeArray(i)] = i < 4 ? types[i] : 0;
        d[keys::roomStatArray(i)] = i < 4 && guests[i] >= 0 ? 2 : 0;
        d[keys::roomGuestArray(i)] = i < 4 ? guests[i] : -1;
        d[keys::roomGomiArray(i)] = 0;
        d[keys::roomBedArray(i)] = 0;
        d[keys::roomSerifNoArray(i)] = i < 4 ? serifs[i] : -1;
        d[keys::roomSerifKidokuArray(i)] = 0;
    }
    for (int n = 0; n < 150; ++n)
        d[keys::serifCompArray(n)] = 0;
    so->flush();
}

class EavesdropPlay : public ::testing::Test {
  protected:
    Harness h;
    testing::AdLog ads;
    std::unique_ptr<Main> main;

    StartScene& enter() {
        main = std::make_unique<Main>(h.platform, Settings{}, testing::fakeMakers(ads));
        h.frames(10);
        main->toStart();
        h.frames(12);
        return *main->startScene;
    }
    void restart() {
        main.reset();
        h.closeStore();
        enter();
    }
    StartScene& scene() { return *main->startScene; }
    SerifPop& pop() { return *scene().serif_pop.get(); }
    Guest* guestIn(int room) {
        const int g = scene().chara_field->getRoomGuestIndex(room);
        return g < 0 ? nullptr : scene().chara_field->guest(g);
    }
    bool offered(int room) {
        Guest* g = guestIn(room);
        return g && g->kiku_btn && g->kiku_btn->visible;
    }
    void tapEar(int room) {
        ASSERT_TRUE(offered(room)) << "room " << room;
        h.tp.tap(*guestIn(room)->kiku_btn);
        h.frame();
    }
    void tapFrame() {
        h.tp.tap(*pop().serif_waku);
        h.frame();
    }
    int stored(const std::string& key) { return readInt(main->so->data, key, -99); }
    bool shows(const platform::DisplayObject* figure) { return figure && figure->visible; }
    const platform::DisplayObject* deskInnkeeper() {
        return scene().chara_field->front->getChildByName("ch");
    }
    /// The innkeepers on screen: at the desk, in the corridor and at a door.
    int innkeepers() { return shows(deskInnkeeper()) + shows(scene().ch) + shows(scene().ch_kiku); }
    int talks() { return h.audio.count("HanasuSound"); }
};

TEST_F(EavesdropPlay, QuestionRewardBannerCoupleSceneAndARestartTheSameNight) {
    saveNight(h);
    StartScene& s = enter();
    ASSERT_TRUE(s.ticking());
    ASSERT_EQ(main->mainSoundFlg, 2);
    ASSERT_TRUE(s.serif_pop);
    for (int room : {0, 1, 2})
        EXPECT_TRUE(offered(room)) << room;
    const auto& q = GuestPro::getGuestSerif(kQuestion);
    ASSERT_NE(deskInnkeeper(), nullptr);
    EXPECT_TRUE(shows(deskInnkeeper()));
    EXPECT_EQ(innkeepers(), 1);

    // The question: its opening line, with the innkeeper at the door of the even room.
    int talked = talks();
    tapEar(0);
    EXPECT_EQ(talks(), ++talked) << "every page is spoken";
    EXPECT_TRUE(s.serif_pop.shown());
    EXPECT_EQ(pop().msg_text->text, q[0]);
    EXPECT_TRUE(pop()._cursor->visible);
    EXPECT_FALSE(pop().yes_btn->visible);
    EXPECT_EQ(pop().serif_waku->currentFrame(), 1) << "a guest's line";
    EXPECT_FALSE(offered(0)) << "the ear goes as the door is listened at";
    EXPECT_EQ(stored(keys::roomSerifKidokuArray(0)), 1) << "heard tonight, saved at once";
    ASSERT_TRUE(s.ch_kiku->visible);
    EXPECT_EQ(s.ch_kiku->x, s.chara_field->getRoomX(0) - 225);
    EXPECT_EQ(s.ch_kiku->currentFrame(), 2);
    EXPECT_FALSE(s.menu_pop.shown()) << "listening from the front closes the night menu";
    EXPECT_FALSE(s.reform_pop.shown()) << "the finger lifting from the ear is no tap on the room";
    EXPECT_FALSE(shows(deskInnkeeper())) << "the innkeeper left the desk for the door";
    EXPECT_EQ(innkeepers(), 1);

    // The question waits for its answer: the frame does not go on.
    tapFrame();
    EXPECT_EQ(pop().msg_text->text, q[1]);
    EXPECT_EQ(talks(), ++talked);
    EXPECT_FALSE(pop()._cursor->visible);
    ASSERT_TRUE(pop().yes_btn->visible);
    ASSERT_TRUE(pop().no_btn->visible);
    EXPECT_EQ(pop().serif_waku->currentFrame(), 2) << "the innkeeper's question looks like one";
    tapFrame();
    EXPECT_EQ(pop().msg_text->text, q[1]);
    EXPECT_EQ(talks(), talked) << "a waiting question is not spoken again";

    // Yes is rewarded: the reply, then a tap pays and closes.
    h.tp.tap(*pop().yes_btn);
    h.frame();
    EXPECT_EQ(pop().msg_text->text, q[2]);
    EXPECT_EQ(talks(), ++talked);
    EXPECT_FALSE(pop().yes_btn->visible);
    EXPECT_EQ(pop().serif_waku->currentFrame(), 1);
    const int coins = h.audio.count("CoinSound");
    tapFrame();
    EXPECT_FALSE(s.serif_pop.shown());
    EXPECT_EQ(s.serif_pop.drawn()->x, 5000);
    EXPECT_FALSE(s.ch_kiku->visible);
    EXPECT_TRUE(s.menu_pop.shown()) << "back at the front, the night menu again";
    EXPECT_TRUE(shows(deskInnkeeper())) << "and the innkeeper back at the desk";
    EXPECT_EQ(innkeepers(), 1);
    EXPECT_EQ(s.money, 1000 + 50 * 10 / 20);
    EXPECT_EQ(stored(keys::money), 1025) << "the reward is saved at once";
    EXPECT_EQ(s.serifCompArray[kQuestion], 10);
    EXPECT_EQ(stored(keys::serifCompArray(kQuestion)), 10);
    EXPECT_EQ(h.audio.count("CoinSound"), coins + 1) << "the money rises from the room";
    const PointEffect* rising = nullptr;
    for (const PointEffect* e : s.chara_field->tenEffArray)
        if (e && e->isActive()) rising = e;
    ASSERT_NE(rising, nullptr);
    EXPECT_EQ(rising->point_text->text, "25G");
    EXPECT_EQ(rising->x, s.chara_field->getRoomX(0));
    EXPECT_EQ(rising->y, s.chara_field->getRoomY(0));
    ASSERT_NE(h.audio.last("VipCoinSound"), nullptr);
    EXPECT_DOUBLE_EQ(h.audio.last("VipCoinSound")->gain, 2.5);
    EXPECT_EQ(s.compPer_mc->compPer_text->text, "ぬすみぎきコンプリートりつ：0.00% → 0.50%");
    EXPECT_TRUE(s.compPer_mc->visible);
    h.frames(70);
    EXPECT_FALSE(s.compPer_mc->visible) << "the banner hides itself after its animation";

    // The couple scene: four pages, the marker on the first three, the couple music meanwhile.
    Room& couple = *s.chara_field->room(1);
    ASSERT_TRUE(couple.ichaGuest->visible);
    tapEar(1);
    EXPECT_EQ(main->mainSoundFlg, 3);
    EXPECT_EQ(s.ch_kiku->x, s.chara_field->getRoomX(1) + 225);
    EXPECT_EQ(s.ch_kiku->currentFrame(), 1);
    const auto& c = GuestPro::getGuestSerif(kCouple);
    talked = talks() - 1; // the first page was spoken as the door opened
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(pop().msg_text->text, c[page]) << "page " << page + 1;
        EXPECT_EQ(pop()._cursor->visible, page < 3) << "page " << page + 1;
        EXPECT_EQ(talks(), ++talked) << "page " << page + 1;
        tapFrame();
    }
    EXPECT_FALSE(s.serif_pop.shown());
    // The reward was the question's: this conversation pays nothing, not even a 0G.
    EXPECT_EQ(s.money, 1025);
    EXPECT_EQ(h.audio.count("CoinSound"), coins + 1);
    for (const PointEffect* e : s.chara_field->tenEffArray)
        EXPECT_FALSE(e && e->isActive()) << (e ? e->point_text->text : "");
    ASSERT_TRUE(s.blackout_pop.shown());
    EXPECT_TRUE(s.blackout_pop.drawn()->visible);
    EXPECT_EQ(s.serifCompArray[kCouple], 1);
    EXPECT_EQ(s.compPer_mc->compPer_text->text, "ぬすみぎきコンプリートりつ：0.50% → 1.00%");
    const int steps = h.audio.count("StepSound");
    while (s.blackout_pop->currentFrame() < 16) {
        EXPECT_TRUE(couple.ichaGuest->visible) << "the pair stays until the screen is dark";
        h.frame();
    }
    EXPECT_FALSE(couple.ichaGuest->visible);
    EXPECT_TRUE(couple.sleepGuest->visible) << "the guest asleep alone again";
    EXPECT_EQ(h.audio.count("StepSound"), steps + 1);
    EXPECT_EQ(main->mainSoundFlg, 3);
    h.frames(36 - 16);
    EXPECT_FALSE(s.blackout_pop.shown());
    EXPECT_FALSE(s.blackout_pop.drawn()->visible);
    EXPECT_EQ(main->mainSoundFlg, 2) << "the night music back";

    // A restart during the same night: what was heard is not offered again, the rest is.
    restart();
    StartScene& again = scene();
    EXPECT_EQ(again.nightFlg, 1);
    EXPECT_FALSE(offered(0));
    EXPECT_FALSE(offered(1));
    EXPECT_TRUE(offered(2));
    EXPECT_EQ(again.money, 1025);
    EXPECT_EQ(again.serifCompArray[kQuestion], 10);
    EXPECT_EQ(again.serifCompArray[kCouple], 1);
    EXPECT_FALSE(again.chara_field->room(1)->ichaGuest->visible) << "no couple in a room already heard";
}

} // namespace
} // namespace vako
