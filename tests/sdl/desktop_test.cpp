// What the game needs of the desktop around it: one running copy per save directory, assets
// found beside an installed executable, and F11 between the window and the whole screen.
#include "platform/sdl/asset_dir.hpp"
#include "platform/storage/StorageLock.hpp"
#include "sdl/sdl_test_util.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace sdl = vako::platform::sdl;
namespace storage = vako::platform::storage;
namespace fs = std::filesystem;
using namespace vako::platform;
using namespace vako::platform::sdl::test;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "vako-desktop-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

} // namespace

TEST(SdlDesktop, OneCopyHoldsTheSaveUntilItEnds) {
    TempDir dir;
    {
        storage::StorageLock first(dir.path);
        // A second holder, even in this process (its own descriptor), is turned away, and the
        // refusal names the directory.
        try {
            storage::StorageLock second(dir.path);
            ADD_FAILURE() << "a second lock was granted";
        } catch (const storage::StorageBusy& busy) {
            EXPECT_EQ(busy.dir(), dir.path);
            EXPECT_NE(std::string(busy.what()).find("already running"), std::string::npos);
        }
    }
    // The file stays behind, empty, and blocks nobody.
    EXPECT_TRUE(fs::exists(dir.path / storage::StorageLock::FILE_NAME));
    EXPECT_EQ(fs::file_size(dir.path / storage::StorageLock::FILE_NAME), 0u);
    EXPECT_NO_THROW(storage::StorageLock again(dir.path));
}

TEST(SdlDesktop, ASecondAppOnTheSameSaveIsRefusedBeforeItOpensAWindow) {
    TempDir dir;
    sdl::HeadlessOptions o = testAssets();
    o.storageDir = dir.path / "data";
    sdl::Headless first(o);
    EXPECT_THROW(sdl::Headless second(o), storage::StorageBusy);
    // The first one plays on.
    EXPECT_EQ(first.step(2), 2);
}

TEST(SdlDesktop, AssetsBesideAnInstalledExecutableElseTheBuilds) {
    TempDir dir;
    const fs::path prefix = dir.path / "usr";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "vako" / "clips");
    const fs::path build = dir.path / "build";
    fs::create_directories(build / "src");
    const fs::path buildAssets = dir.path / "src" / "assets";
    struct Case {
        fs::path exe;
        fs::path expected;
    };
    const Case cases[] = {
        {prefix / "bin" / "vako", prefix / "share" / "vako"},
        {build / "src" / "vako", buildAssets},
        // Installed somewhere without its data: never the source tree it was built from.
        {dir.path / "opt" / "bin" / "vako", dir.path / "opt" / "share" / "vako"},
        {fs::path(), buildAssets},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sdl::assetsDirFor(c.exe, build, buildAssets), c.expected) << c.exe;
    EXPECT_FALSE(sdl::executablePath().empty());
}

TEST(SdlDesktop, F11SwitchesToTheWholeScreenAndBackWithTheLetterbox) {
    sdl::Headless h(testAssets());
    auto press = [&](SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.windowID = SDL_GetWindowID(h.app().window().window());
        SDL_PushEvent(&e);
        h.step(1);
    };
    EXPECT_FALSE(h.app().window().fullscreen());
    press(SDLK_F11);
    EXPECT_TRUE(h.app().window().fullscreen());
    int w = 0, h2 = 0;
    h.app().window().outputSize(w, h2);
    const StageScale fit = StageScale::fit(w, h2);
    EXPECT_DOUBLE_EQ(h.app().renderer().view().scale, fit.scale);
    EXPECT_DOUBLE_EQ(h.app().renderer().view().offsetX, fit.offsetX);
    press(SDLK_a); // other keys do nothing
    EXPECT_TRUE(h.app().window().fullscreen());
    press(SDLK_F11);
    EXPECT_FALSE(h.app().window().fullscreen());
}
