// The game scene as the eavesdrop tests need it: built from the game's own layout and art over a
// stand-in controller, started (so that it ticks with the frames), on a store prepared as a
// night with guests in rooms. Conversations are heard by tapping the dialogue's own frame and
// buttons where they are drawn.
#pragma once

#include "dialogs/BlackoutPop.hpp"
#include "dialogs/CompletionRateClip.hpp"
#include "dialogs/PopButton.hpp"
#include "dialogs/SerifBoard.hpp"
#include "dialogs/SerifPop.hpp"
#include "inn/CharaField.hpp"
#include "inn/Guest.hpp"
#include "inn/Room.hpp"
#include "inn/Shujinkou.hpp"
#include "inn/StartScene.hpp"
#include "inn/fake_scene_host.hpp"
#include "inn/new_game_record.hpp"
#include "platform/testing.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <functional>
#include <memory>

namespace vako::eavestest {

/// A staying guest: room, room type, guest type and tonight's conversation.
struct Stay {
    int room;
    int roomType;
    int guestType;
    int serifNo;
};

class EavesHarness {
  public:
    /// Rooms 0 to 5 built (type 2 unless a stay says otherwise), the stays' guests in their rooms.
    explicit EavesHarness(std::vector<Stay> stays, const std::function<void(nlohmann::json&)>& saved = {})
        : m_stays(std::move(stays)) {
        m_host = std::make_unique<inntest::FakeSceneHost>(tp);
        auto& d = m_host->store()->data;
        inntest::writeNewGame(d);
        d[keys::roomNum] = 6;
        d[keys::money] = 1000;
        for (int i = 0; i < 6; ++i)
            d[keys::roomTypeArray(i)] = 2;
        for (const Stay& st : m_stays) {
            d[keys::roomTypeArray(st.room)] = st.roomType;
            d[keys::roomStatArray(st.room)] = 2;
            d[keys::roomGuestArray(st.room)] = st.guestType;
            d[keys::roomSerifNoArray(st.room)] = st.serifNo;
        }
        if (saved) saved(d);
        m_host->store()->flush();
        build();
    }
    ~EavesHarness() { tearDown(); }

    /// The program restarted on the same store during the same night.
    void restart() {
        tearDown();
        MyFileObject::close("vako");
        m_host = std::make_unique<inntest::FakeSceneHost>(tp);
        build();
    }

    StartScene& scene() { return *m_scene; }
    SerifPop& pop() { return *m_scene->serif_pop.get(); }
    inntest::FakeSceneHost& host() { return *m_host; }
    nlohmann::json& stored() { return m_host->store()->data; }
    int plays(const char* sound) const { return tp.audio.count(sound); }

    void frames(int n) { tp.step(n); }
    /// Listens at the room's door, as its guest's eavesdrop button does.
    void listen(int room) {
        m_scene->kikuRoom(room);
        tp.step(1);
    }
    void tapFrame() {
        tp.tap(*pop().serif_waku);
        tp.step(1);
    }
    void tapYes() {
        tp.tap(*pop().yes_btn);
        tp.step(1);
    }
    void tapNo() {
        tp.tap(*pop().no_btn);
        tp.step(1);
    }
    /// Taps through the open dialogue to its end, answering yes (0) or no (1) at the question.
    void tapToEnd(int answer) {
        for (int guard = 0; guard < 10 && m_scene->serif_pop.shown(); ++guard) {
            if (pop().yes_btn->visible) {
                answer == 0 ? tapYes() : tapNo();
            } else {
                tapFrame();
            }
        }
    }
    /// Listens at the room and hears its conversation to the end.
    void hear(int room, int answer = 0) {
        listen(room);
        tapToEnd(answer);
    }

    platform::fakes::TestPlatform tp;

  private:
    void build() {
        m_scene = std::make_shared<StartScene>(0, m_host.get());
        tp.stage.addChild(m_scene);
        m_scene->_start();
        tp.step(1);
    }
    void tearDown() {
        if (!m_scene) return;
        m_scene->_remove();
        if (m_scene->parent()) m_scene->parent()->removeChild(m_scene.get());
        m_scene.reset();
    }
    std::vector<Stay> m_stays;
    std::unique_ptr<inntest::FakeSceneHost> m_host;
    std::shared_ptr<StartScene> m_scene;
};

} // namespace vako::eavestest
