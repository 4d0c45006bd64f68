// A game scene on a headless test platform with a fresh store, and a field built from the
// plain-shape fixtures of tests/inn/fixtures (so that the tests do not depend on the art). Tests drive the
// field directly and keep the scene's clock the way the scene does: a game minute every 6 ticks while the day
// runs.
#pragma once

#include "app/Main.hpp"
#include "common/MyUtil.hpp"
#include "inn/CharaField.hpp"
#include "inn/Guest.hpp"
#include "inn/PointEffect.hpp"
#include "inn/Room.hpp"
#include "inn/SmallClips.hpp"
#include "inn/Staff.hpp"
#include "inn/StartScene.hpp"
#include "new_game_record.hpp"
#include "platform/testing.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <functional>
#include <memory>
#include <string>

namespace vako::inntest {

class InnHarness {
  public:
    /// `saved` writes keys into the fresh store before the scene loads it.
    explicit InnHarness(const std::function<void(nlohmann::json&)>& saved = {});
    ~InnHarness();

    StartScene& scene() { return *m_scene; }
    CharaField& field() { return *m_field; }
    Guest& guest(int i) { return *m_field->guest(i); }
    Staff& staff(int i) { return *m_field->staff(i); }
    Room& room(int i) { return *m_field->room(i); }
    platform::fakes::TestPlatform& platform() { return *m_platform; }

    /// One simulation tick: the clock (by day), then the field.
    void tick();
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            tick();
    }
    /// Ticks until `done` holds (true) or `limit` ticks have passed (false).
    bool tickUntil(const std::function<bool()>& done, int limit = 100000);

    /// The phase changes as the scene makes them, for the field's part.
    void startDay();
    void endDay();
    void startNight();
    void endNight();

    /// Holds the clock at `minute` (the day keeps running otherwise).
    void freezeClock(int minute) {
        m_scene->timeCnt = minute;
        m_clockFrozen = true;
    }
    /// Rooms 0 to n - 1 built with `type`.
    void buildRooms(int n, int type = 2);
    /// No more arrivals (for tests that watch one guest or one staff member).
    void noArrivals() { m_field->setRaitenKankaku(1000000000); }
    /// Lets the next guest in at the entrance at the next tick.
    void letInNow() { m_field->raitenCnt = m_field->raitenKankaku; }
    /// How many times a sound was started.
    int plays(const std::string& sound) const;

  private:
    std::unique_ptr<platform::fakes::TestPlatform> m_platform;
    std::unique_ptr<platform::ClipLibrary> m_fieldClips; // plain-shape fixtures for the field
    platform::Platform m_services;
    std::unique_ptr<Main> m_main;
    std::shared_ptr<StartScene> m_scene;
    std::shared_ptr<CharaField> m_field;
    bool m_clockFrozen = false;
};

// ---- implementation (header-only, shared with bench/sim_bench) ----

inline InnHarness::InnHarness(const std::function<void(nlohmann::json&)>& saved) {
    m_platform = std::make_unique<platform::fakes::TestPlatform>();
    m_fieldClips =
        std::make_unique<platform::ClipLibrary>(std::string(VAKO_SOURCE_DIR) + "/tests/inn/fixtures");
    registerInnClasses(*m_fieldClips);
    m_services = m_platform->platform();
    m_main = std::make_unique<Main>(m_services, Settings{});
    nlohmann::json& d = m_main->so->data;
    writeNewGame(d);
    if (saved) saved(d);
    m_main->so->flush();
    m_scene = std::make_shared<StartScene>(0, m_main.get());
    m_platform->stage.addChild(m_scene);
    m_field = std::make_shared<CharaField>(*m_fieldClips);
    m_field->name = "chara_field";
    m_scene->addChild(m_field);
    m_scene->chara_field = m_field.get();
    m_field->_start(m_scene.get());
    m_field->setSotoMc(m_scene->roomNum);
    m_field->startNight();
}

inline InnHarness::~InnHarness() {
    m_field->_remove();
    if (m_scene->parent()) m_scene->parent()->removeChild(m_scene.get());
}

inline void InnHarness::tick() {
    StartScene& s = *m_scene;
    if (s.dayFlg == 1 && !m_clockFrozen) {
        if (s.frameCnt >= s.FRAME_CNT_MAX) {
            s.frameCnt = 0;
            s.timeCnt += 1;
            if (s.timeCnt >= s.DAY_END_TIME) endDay();
        }
        s.frameCnt += 1;
    }
    m_field->play_loop();
}

inline bool InnHarness::tickUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        tick();
        if (done()) return true;
    }
    return false;
}

inline void InnHarness::startDay() {
    StartScene& s = *m_scene;
    s.nightFlg = 0;
    s.dayFlg = 1;
    s.gameFlg = 1;
    s.timeCnt = s.DAY_START_TIME;
    m_clockFrozen = false;
    m_field->startDay();
    m_field->setRaitenKankaku(s.RAITEN_KANKAKU);
    m_field->setSotoMc(s.roomNum);
}

inline void InnHarness::endDay() {
    StartScene& s = *m_scene;
    s.gameFlg = 0;
    // Tonight's conversations, as the scene draws them at the day's end.
    for (int i = 0; i < s.ROOM_MAX; ++i) {
        bool staying = i < s.roomNum && (s.roomStatArray[i] == 1 || s.roomStatArray[i] == 2);
        s.roomSerifNoArray[i] = staying ? MyUtil::xGetRandom(0, s.SERIF_NUM_MAX - 1) : -1;
        s.roomSerifKidokuArray[i] = 0;
    }
    s.dayFlg = 0;
    s.timeCnt = s.DAY_END_TIME;
    m_field->endDay();
}

inline void InnHarness::startNight() {
    StartScene& s = *m_scene;
    s.nightFlg = 1;
    s.timeCnt = s.DEFAULT_TIME;
    m_field->startNight();
    s.checkIn = s.checkOut = s.todayStayIncome = s.todayServiceIncome = 0;
}

inline void InnHarness::endNight() {
    m_scene->nightFlg = 0;
    m_field->endNight();
}

inline void InnHarness::buildRooms(int n, int type) {
    StartScene& s = *m_scene;
    s.roomNum = n;
    for (int i = 0; i < s.ROOM_MAX; ++i)
        s.roomTypeArray[i] = i < n ? type : 0;
    m_field->reloadRoomType();
}

inline int InnHarness::plays(const std::string& sound) const {
    return m_platform->audio.count(sound);
}

} // namespace vako::inntest
