// The whole game on the test platform with the real assets and dialogs, begun in the game
// scene at night, and a player's finger: taps land on a button's drawn hit area, and a tap on
// something covered by another object fails the test.
#pragma once

#include "app/FakeAdverts.hpp"
#include "app/Harness.hpp"
#include "app/Main.hpp"
#include "inn/StartScene.hpp"
#include "store/SaveKeys.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vako::nighttest {

inline Settings settings() {
    Settings s;
    s.domain = "http://ads.test";
    s.push_domain = "http://push.test";
    return s;
}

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
        main = std::make_unique<Main>(h.platform, settings(), testing::fakeMakers(ads));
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
    void tap(const platform::DisplayObject* obj, const char* what) {
        ASSERT_NE(obj, nullptr) << what << " is not drawn";
        const auto* clip = dynamic_cast<const platform::MovieClip*>(obj);
        const platform::DisplayObject& area = clip && clip->hitArea ? *clip->hitArea : *obj;
        const auto b = area.getBounds(nullptr);
        const double x = b.x + b.width / 2, y = b.y + b.height / 2;
        const platform::DisplayObject* hit = h.stage.hitTarget(x, y);
        while (hit && hit != obj)
            hit = hit->parent();
        ASSERT_EQ(hit, obj) << what << " is covered at (" << x << ", " << y << ")";
        h.tap(x, y);
    }
    /// Frames until `done` holds; false if it did not within `limit`.
    bool framesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            h.frame();
        }
        return done();
    }

    testing::Harness h;
    testing::AdLog ads;
    std::unique_ptr<Main> main;
};

} // namespace vako::nighttest
