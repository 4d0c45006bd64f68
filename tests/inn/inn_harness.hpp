// A game scene on a headless test platform with a fresh store and a stand-in controller, and a
// field built from the plain-shape fixtures of tests/inn/fixtures (so that the tests do not depend
// on the art). Tests drive the field directly; the clock and the phase changes are the scene's own.
#pragma once

#include "common/MyUtil.hpp"
#include "fake_scene_host.hpp"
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

    /// The scene's phase changes (startDay also ends the night for the scene's flag only).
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
    std::unique_ptr<FakeSceneHost> m_host;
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
    m_host = std::make_unique<FakeSceneHost>(*m_platform);
    nlohmann::json& d = m_host->store()->data;
    writeNewGame(d);
    if (saved) saved(d);
    m_host->store()->flush();
    m_scene = std::make_shared<StartScene>(0, m_host.get());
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
    if (!m_clockFrozen) m_scene->clockTick();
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
    m_clockFrozen = false;
    m_scene->nightFlg = 0;
    m_scene->startDay();
}

inline void InnHarness::endDay() {
    m_scene->endDay();
}

inline void InnHarness::startNight() {
    m_scene->startNight();
}

inline void InnHarness::endNight() {
    m_scene->endNight();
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
