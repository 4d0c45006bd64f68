// The game scene as the controller builds it, on the platform's test fakes with a fresh save
// store, laid out from plain-shape fixtures: the scene and status board of
// tests/inn/fixtures/day_assets over the field's own fixtures (tests/inn/fixtures/clips), so
// that the tests depend neither on the art nor on its state.
#pragma once

#include "app/Main.hpp"
#include "inn/CharaField.hpp"
#include "inn/PrmBoard.hpp"
#include "inn/StartScene.hpp"
#include "new_game_record.hpp"
#include "platform/clips.hpp"
#include "platform/testing.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace vako::daytest {

namespace fs = std::filesystem;

/// One merged assets folder for the whole test program: the field's fixtures, then ours.
inline const fs::path& dayAssetsDir() {
    struct Dir {
        fs::path path;
        Dir() {
            std::random_device rd;
            path = fs::temp_directory_path() / ("vako_day_assets_" + std::to_string(rd()));
            const fs::path clips = path / "clips";
            fs::create_directories(clips);
            const fs::path fixtures = fs::path(VAKO_SOURCE_DIR) / "tests/inn/fixtures";
            for (const fs::path& from : {fixtures / "clips", fixtures / "day_assets/clips"}) {
                if (!fs::exists(from)) continue;
                for (const auto& entry : fs::directory_iterator(from))
                    fs::copy_file(entry.path(), clips / entry.path().filename(),
                                  fs::copy_options::overwrite_existing);
            }
        }
        ~Dir() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static Dir dir;
    return dir.path;
}

class DayHarness {
  public:
    /// `saved` writes keys into the store before the scene loads it; without it the store holds
    /// a new game whose tutorials are done. `empty` leaves the store empty (a first play).
    explicit DayHarness(const std::function<void(nlohmann::json&)>& saved = {}, bool empty = false)
        : clips(dayAssetsDir()) {
        tp.audio.music = {"Main1Sound", "Main2Sound", "Main3Sound", "Main4Sound"};
        services = tp.platform();
        main = std::make_unique<Main>(services, Settings{});
        if (!empty) inntest::writeNewGame(main->so->data);
        if (saved) saved(main->so->data);
        main->so->flush();
        // The game scene is laid out from the fixtures; the title before it used the real assets.
        services.clips = &clips;
        main->toStart();
    }

    StartScene& scene() { return *main->startScene; }
    PrmBoard& board() { return *scene().prm_board; }
    nlohmann::json& data() { return main->so->data; }

    /// Frames through the stage until the controller has started the scene.
    void start() {
        for (int i = 0; i < 30 && !scene().ticking(); ++i)
            tp.step(1);
    }
    /// The cycle from night to a running day, as the dialogs drive it: the start
    /// confirmation's yes, then the end of the day-start banner.
    void beginDay() {
        scene().endNight();
        scene().startDay();
        scene().closeStartDayPop();
    }
    /// From the day end to the next night: the banner's end, then the result closed.
    void toNight() {
        scene().closeEndDayPop();
        scene().closeResultPop();
    }
    /// Runs the scene's per-frame work until the day has ended; the frames it took (-1 if it
    /// never ended within `limit`).
    int framesToDayEnd(int limit = 20000) {
        for (int f = 1; f <= limit; ++f) {
            scene().play_loop();
            if (scene().dayFlg == 0) return f;
        }
        return -1;
    }
    /// Plays of the named sound so far.
    int plays(const std::string& sound) const { return tp.audio.count(sound); }
    /// The background music code selected now.
    int bgm() const { return main->mainSoundFlg; }
    /// The saved integer at `key` (-99 when absent).
    int saved(const std::string& key) { return readInt(data(), key, -99); }

    platform::fakes::TestPlatform tp;
    platform::ClipLibrary clips;
    platform::Platform services;
    std::unique_ptr<Main> main;
};

} // namespace vako::daytest
