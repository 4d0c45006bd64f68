// The whole game on the test platform with the real assets and dialogs, begun in the game
// scene at night, and a player's finger: taps land on a button's drawn hit area, and a tap on
// something covered by another object fails the test.
#pragma once

#include "app/FakeAdverts.hpp"
#include "app/Harness.hpp"
#include "app/Main.hpp"
#include "app/PlayerTaps.hpp"
#include "inn/StartScene.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vako::nighttest {

class NightHarness {
  public:
    /// A saved game (the story seen, the tutorials done unless `saved` says otherwise) opened
    /// straight into the game scene.
    explicit NightHarness(const std::function<void(nlohmann::json&)>& saved = {}) {
        auto so = h.store();
        so->data[keys::opMangaFlg] = 1;
        so->data[keys::tutoFlg] = 3;
        if (saved) saved(so->data);
        so->flush();
        launch();
    }

    void launch() {
        main = std::make_unique<Main>(h.platform, testing::testSettings(), testing::fakeMakers(ads));
        main->toStart();
        h.frames(10);
    }
    /// Leaves the game and starts it again on the same store.
    void restart() {
        main.reset();
        h.closeStore();
        launch();
    }

    StartScene& scene() { return *main->startScene; }
    nlohmann::json& data() { return main->so->data; }
    int plays(const std::string& sound) const { return h.audio.count(sound); }

    /// Taps the middle of `obj`'s hit area, which must be what the pointer finds there.
    void tap(const platform::DisplayObject* obj, const char* what) { testing::tapOn(h, obj, what); }
    /// Frames until `done` holds; false if it did not within `limit`.
    bool framesUntil(const std::function<bool()>& done, int limit) {
        return testing::framesUntil(h, done, limit);
    }

    testing::Harness h;
    testing::AdLog ads;
    std::unique_ptr<Main> main;
};

} // namespace vako::nighttest
