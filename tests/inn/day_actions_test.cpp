// The owner's actions on the game screen: dragging the field with its limits, the change
// between the front and the corridor by night and by day, the expansion marker and the focus
// frame, and the speed, pause and skip buttons reached by touch.
#include "day_harness.hpp"
#include "inn/CharaField.hpp"
#include "inn/Room.hpp"
#include "inn/Shujinkou.hpp"
#include "inn/SmallClips.hpp"

#include <gtest/gtest.h>

namespace vako {
namespace {

using daytest::DayHarness;

class DayActions : public ::testing::Test {
  protected:
    std::unique_ptr<DayHarness> h;
    StartScene* s = nullptr;
    void enter(const std::function<void(nlohmann::json&)>& saved = {}) {
        h = std::make_unique<DayHarness>(saved);
        h->start();
        s = &h->scene();
        h->tp.step(1); // the frame that completes the change to the front
    }
    double offset() const { return s->chara_field->y; }
    /// A finger down at (320, fromY) for a frame (where the drag takes hold), then moved in
    /// `steps` frames by `dy` each, still down.
    void dragBy(double fromY, double dy, int steps) {
        h->tp.press(320, fromY);
        h->tp.step(1);
        double y = fromY;
        for (int i = 0; i < steps; ++i) {
            y += dy;
            h->tp.move(320, y);
            h->tp.step(1);
        }
    }
    int clicks() const { return h->plays("ClickSound"); }
    bool deskInnkeeperShown() const {
        auto* desk = dynamic_cast<platform::DisplayObjectContainer*>(s->chara_field->front);
        return desk && desk->getChildByName("ch") && desk->getChildByName("ch")->visible;
    }
};

TEST_F(DayActions, SceneBeginsAtTheFrontWithTheMenu) {
    enter();
    EXPECT_EQ(offset(), 0);
    EXPECT_EQ(s->chFrontFlg, 1);
    EXPECT_TRUE(s->menu_pop.shown());
    EXPECT_FALSE(s->ch->visible);
    EXPECT_TRUE(deskInnkeeperShown());
    EXPECT_EQ(s->yami_mc->currentFrame(), 1);
}

TEST_F(DayActions, AtNightDraggingAwayClosesTheMenuAndBackOpensItEndingTheDrag) {
    enter({});
    s->roomNum = 6; // room to scroll
    s->setScrollHeight(6);
    const int before = clicks();
    dragBy(700, 40, 3);
    EXPECT_EQ(offset(), 120);
    EXPECT_EQ(s->chFrontFlg, 0);
    EXPECT_FALSE(s->menu_pop.shown());
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(s->yami_mc->currentFrame(), 2);
    EXPECT_TRUE(s->ch->visible) << "the corridor innkeeper stands in for the one at the desk";
    EXPECT_FALSE(deskInnkeeperShown());
    EXPECT_EQ(s->ch->currentFrame(), 1) << "dragging down brings higher floors: faces up";

    // Back to the top, and on beyond it.
    for (int i = 0; i < 4; ++i) {
        h->tp.move(320, 820 - 40 * (i + 1));
        h->tp.step(1);
    }
    EXPECT_EQ(offset(), 0);
    EXPECT_EQ(s->chFrontFlg, 1);
    EXPECT_TRUE(s->menu_pop.shown());
    EXPECT_EQ(clicks(), before + 2);
    EXPECT_EQ(s->tapFlg, 0) << "reaching the front at night ends the drag";
    EXPECT_EQ(s->yami_mc->currentFrame(), 1);
    EXPECT_FALSE(s->ch->visible);
    EXPECT_TRUE(deskInnkeeperShown());
    // The finger keeps moving, but the field no longer follows it.
    h->tp.move(320, 900);
    h->tp.step(2);
    EXPECT_EQ(offset(), 0);
    h->tp.release(320, 900);
}

TEST_F(DayActions, ByDayTheInnkeeperStaysAtTheDeskAndNoMenuOrClick) {
    enter();
    s->roomNum = 6;
    s->setScrollHeight(6);
    h->beginDay();
    const int before = clicks();
    dragBy(700, 50, 2);
    EXPECT_EQ(offset(), 100);
    EXPECT_EQ(s->chFrontFlg, 0);
    EXPECT_FALSE(s->ch->visible);
    EXPECT_TRUE(deskInnkeeperShown());
    dragBy(800, -60, 2);
    EXPECT_EQ(offset(), 0);
    EXPECT_EQ(s->chFrontFlg, 1);
    EXPECT_FALSE(s->menu_pop.shown());
    EXPECT_EQ(clicks(), before);
    EXPECT_NE(s->tapFlg, 0) << "by day the drag goes on at the front";
    h->tp.release(320, 680);
    h->tp.step(1);
    EXPECT_EQ(s->tapFlg, 0);
}

TEST_F(DayActions, DragStopsAtTheTopAndAtTheScrollLimit) {
    const struct {
        int rooms;
        int limit;
    } cases[] = {{2, 170}, {3, 370}, {4, 370}, {36, 3570}};
    for (const auto& c : cases) {
        enter([&](nlohmann::json& d) {
            d[keys::roomNum] = c.rooms;
            for (int i = 0; i < 36; ++i)
                d[keys::roomTypeArray(i)] = i < c.rooms ? 2 : 0;
        });
        EXPECT_EQ(s->nowFieldYMax, c.limit) << c.rooms;
        dragBy(100, -30, 2);
        EXPECT_EQ(offset(), 0) << "nothing above the front";
        h->tp.release(320, 40);
        for (int i = 0; i < 20 && offset() < c.limit; ++i) {
            dragBy(500, 100, 4);
            h->tp.release(320, 900);
        }
        dragBy(500, 100, 4); // and on beyond it
        EXPECT_EQ(offset(), c.limit) << c.rooms;
        h->tp.release(320, 900);
    }
}

TEST_F(DayActions, ARestingFingerKeepsNoRoomPanelOpen) {
    enter();
    s->refoPopRoomNo = 1;
    s->setRoomFocus(1);
    EXPECT_NE(s->_focus->x, 10000);
    h->tp.press(320, 700);
    h->tp.step(2);
    EXPECT_EQ(s->refoPopRoomNo, -1);
    EXPECT_EQ(s->_focus->x, 10000);
    h->tp.release(320, 700);
}

// A finger pressed on a room that drags the field along: the tap is measured on the screen,
// so a drag that carried the room with the finger opens nothing, while a short slide that
// scrolled a little still counts as a tap.
TEST_F(DayActions, ARoomTapMeasuresTheFingerOnTheScreenWhileTheFieldScrolls) {
    struct Row {
        double dy;
        bool opens;
    };
    const Row rows[] = {{12, true}, {-12, true}, {40, false}, {-40, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dy);
        enter();
        h->beginDay();  // by day scrolling plays no click of its own
        s->roomNum = 6; // room to scroll either way
        s->setScrollHeight(6);
        s->chara_field->y = 100;
        h->tp.step(1);
        const platform::Point at = s->chara_field->room(0)->localToGlobal({0, 0});
        const int before = clicks();
        h->tp.press(at.x, at.y);
        h->tp.step(1);
        for (int i = 1; i <= 4; ++i) {
            h->tp.move(at.x, at.y + row.dy * i / 4);
            h->tp.step(1);
        }
        ASSERT_EQ(offset(), 100 + row.dy) << "the field went with the finger";
        h->tp.release(at.x, at.y + row.dy);
        EXPECT_EQ(clicks() - before, row.opens ? 1 : 0);
        EXPECT_EQ(s->chara_field->tapRoomNo, -1);
    }
}

TEST_F(DayActions, ExpansionMarkerStandsOutsideTheNextSlot) {
    const struct {
        int rooms;
        int dx;
    } cases[] = {{2, -60}, {3, 60}, {10, -60}, {35, 60}};
    for (const auto& c : cases) {
        enter([&](nlohmann::json& d) { d[keys::roomNum] = c.rooms; });
        CharaField& f = *s->chara_field;
        EXPECT_TRUE(s->zouchiku_btn->visible) << c.rooms;
        EXPECT_EQ(s->zouchiku_btn->x, f.getRoomX(c.rooms) + c.dx) << c.rooms;
        EXPECT_EQ(s->zouchiku_btn->y, f.getRoomY(c.rooms)) << c.rooms;
    }
    enter([](nlohmann::json& d) { d[keys::roomNum] = 36; });
    EXPECT_EQ(s->zouchiku_btn->x, -5000);
    EXPECT_FALSE(s->zouchiku_btn->visible);
}

TEST_F(DayActions, MarkerAndFocusFollowTheScroll) {
    enter([](nlohmann::json& d) { d[keys::roomNum] = 8; });
    CharaField& f = *s->chara_field;
    dragBy(300, 50, 3);
    EXPECT_EQ(offset(), 150);
    EXPECT_EQ(s->zouchiku_btn->y, f.getRoomY(8) + 150);
    s->setRoomFocus(5);
    EXPECT_EQ(s->_focus->x, f.getRoomX(5));
    EXPECT_EQ(s->_focus->y, f.getRoomY(5) + 150);
    EXPECT_TRUE(s->_focus->visible);
    s->setRoomFocus(36);
    s->delRoomFocus(-1);
    EXPECT_EQ(s->_focus->x, f.getRoomX(5)) << "room numbers outside 0-35 are ignored";
    h->tp.release(320, 450);
}

TEST_F(DayActions, SpeedButtonTwiceReturnsToNormalSpeed) {
    enter();
    h->beginDay();
    const int before = clicks();
    h->tp.tap(*s->speed_btn);
    EXPECT_EQ(s->speedMode, 1);
    EXPECT_EQ(s->speed_btn->currentFrame(), 2);
    EXPECT_EQ(h->plays("SpeedUpSound"), 1);
    EXPECT_EQ(clicks(), before + 1);
    const int t = s->timeCnt;
    const int fc = s->frameCnt;
    h->tp.step(2);
    EXPECT_EQ((s->timeCnt - t) * 6 + (s->frameCnt - fc), 6) << "three ticks a frame";
    h->tp.tap(*s->speed_btn);
    EXPECT_EQ(s->speedMode, 0);
    EXPECT_EQ(s->speed_btn->currentFrame(), 1);
    EXPECT_EQ(h->plays("SpeedDownSound"), 1);
    EXPECT_DOUBLE_EQ(h->tp.audio.last("SpeedDownSound")->gain, 1.0);
    EXPECT_EQ(clicks(), before + 2);
}

TEST_F(DayActions, PauseAndSkipButtonsByTouch) {
    enter();
    h->beginDay();
    h->tp.tap(*s->pause_btn);
    EXPECT_TRUE(s->pause_pop.shown());
    EXPECT_FALSE(s->ticking());
    s->closePausePop();
    s->checkIn = s->roomNum;
    h->tp.step(1);
    ASSERT_TRUE(s->skip_btn->visible);
    h->tp.tap(530, 800);
    EXPECT_TRUE(s->skip_pop.shown());
    EXPECT_FALSE(s->ticking());
    // The confirmation's no.
    s->closeSkipPop();
    EXPECT_TRUE(s->ticking());
    EXPECT_EQ(s->dayFlg, 1);
}

TEST_F(DayActions, ButtonsLetGoWhenTheSceneIsRemoved) {
    enter();
    h->beginDay();
    s->_remove();
    h->tp.tap(*s->speed_btn);
    h->tp.tap(*s->pause_btn);
    EXPECT_EQ(s->speedMode, 0);
    EXPECT_FALSE(s->pause_pop.shown());
    EXPECT_FALSE(s->ticking());
}

} // namespace
} // namespace vako
