// The whole game on the platform's test fakes with the real art: the controller, the game scene
// and its real dialogs, a store prepared before the game loads it, and taps at the drawn places
// of rooms and buttons, as a player would make them. A restart drops the controller and the
// open store and builds both again from what was written.
#pragma once

#include "app/Harness.hpp"
#include "app/Main.hpp"
#include "app/Settings.hpp"
#include "inn/CharaField.hpp"
#include "inn/Room.hpp"
#include "inn/StartScene.hpp"
#include "inn/new_game_record.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vako::roomstest {

class RoomsGame {
  public:
    /// A new game whose tutorials are done, changed by `saved` before the game loads it, in a
    /// window of width x height (0: the canvas's own size).
    explicit RoomsGame(const std::function<void(nlohmann::json&)>& saved = {}, int width = 0, int height = 0) {
        if (width > 0 && height > 0) {
            h.device.width = width;
            h.device.height = height;
        }
        auto store = h.store();
        inntest::writeNewGame(store->data);
        if (saved) saved(store->data);
        store->flush();
        boot();
    }

    /// Leaves the game and enters it again from the store.
    void restart() {
        main.reset();
        h.closeStore();
        boot();
    }

    StartScene& scene() { return *main->startScene; }
    CharaField& field() { return *scene().chara_field; }
    nlohmann::json& data() { return main->so->data; }
    int saved(const std::string& key) { return readInt(data(), key, -99); }

    void frame() { h.frame(); }
    void frames(int n) { h.frames(n); }
    /// A tap at the middle of what `obj` draws (nothing when it is missing).
    void tap(const platform::DisplayObject* obj) {
        ASSERT_NE(obj, nullptr);
        const auto b = obj->getBounds(nullptr);
        tapAt(b.x + b.width / 2, b.y + b.height / 2);
    }
    void tapAt(double x, double y) {
        h.tap(x, y);
        // The field takes a room tap on the finger going up; a frame lets the scene settle.
        h.frame();
    }
    /// A tap on room slot roomNo where the field shows it now.
    void tapRoom(int roomNo) {
        Room* room = field().room(roomNo);
        ASSERT_NE(room, nullptr);
        const auto p = field().localToGlobal(
            {static_cast<double>(field().getRoomX(roomNo)), static_cast<double>(field().getRoomY(roomNo))});
        tapAt(p.x, p.y);
    }
    /// Scrolls the field so that room roomNo's floor stands below the room panel.
    void showRoom(int roomNo) {
        field().y = std::max(0, 720 - field().getRoomY(roomNo));
        h.frame();
    }
    /// From the night to a running day, as the day-start dialogs lead there.
    void beginDay() {
        scene().endNight();
        scene().startDay();
        scene().closeStartDayPop();
        h.frame();
    }
    int plays(const std::string& sound) const { return h.audio.count(sound); }

    testing::Harness h;
    std::unique_ptr<Main> main;

  private:
    void boot() {
        main = std::make_unique<Main>(h.platform, Settings{});
        main->toStart();
        for (int i = 0; i < 40 && !(main->startScene && main->startScene->ticking()); ++i)
            h.frame();
        ASSERT_TRUE(main->startScene && main->startScene->ticking());
        // A player looks a moment before tapping: the scene settles at the front first.
        h.frames(3);
    }
};

} // namespace vako::roomstest
