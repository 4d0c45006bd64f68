// What the game needs of the desktop around it: one running copy per save directory, assets
// found beside an installed executable, and F11 between the window and the whole screen.
#include "platform/sdl/asset_dir.hpp"
#include "platform/sdl/font_chain.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/sdl/storage_dir.hpp"
#include "platform/storage/Faults.hpp"
#include "platform/storage/StorageLock.hpp"
#include "sdl/sdl_test_util.hpp"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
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

TEST(SdlDesktop, AssetsOfAnInstalledCopyElseOfTheBuildTreeItLiesIn) {
    TempDir dir;
    auto folder = [&](const fs::path& p) { fs::create_directories(dir.path / p); };
    auto marker = [&](const fs::path& tree, const std::string& names) {
        folder(tree);
        std::ofstream(dir.path / tree / sdl::BUILD_TREE_MARKER) << names << '\n';
    };
    folder("usr/share/vako/clips");
    folder("src/assets/clips");
    marker("src/build/release", (dir.path / "src/assets").string());
    // a build tree whose marker names a folder without assets (the sources moved away)
    marker("stale", (dir.path / "gone/assets").string());
    // an install inside a build tree reads its own share/vako, never the sources
    folder("src/build/release/stage/share/vako/clips");
    folder("src/build/release/stage/bin");
    struct Case {
        const char* exe;
        const char* expected; // relative to the temp dir; empty: not found
    };
    const Case cases[] = {
        {"usr/bin/vako", "usr/share/vako"},
        {"src/build/release/src/vako", "src/assets"},
        {"src/build/release/tools/dayshot/dayshot", "src/assets"},
        {"src/build/release/tests/test_sdl", "src/assets"},
        {"src/build/release/stage/bin/vako", "src/build/release/stage/share/vako"},
        // installed without its data, outside any build tree: nothing, though sources lie near
        {"opt/bin/vako", ""},
        {"stale/src/vako", ""},
    };
    for (const auto& c : cases) {
        const sdl::AssetSearch found = sdl::searchAssets(dir.path / c.exe);
        if (*c.expected) {
            EXPECT_EQ(found.dir, dir.path / c.expected) << c.exe;
        } else {
            EXPECT_TRUE(found.dir.empty()) << c.exe << " found " << found.dir;
            // the one line names where it looked
            EXPECT_NE(found.looked.find((dir.path / c.exe).parent_path().parent_path().string()),
                      std::string::npos)
                << found.looked;
        }
    }
    EXPECT_TRUE(sdl::searchAssets({}).dir.empty());
    // This test program lies in a build tree and finds that tree's assets.
    EXPECT_EQ(sdl::findAssetsDir(), fs::path(VAKO_ASSETS_DIR).lexically_normal());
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

namespace {

// The lock file's creation failed as a file system would fail it (as root, permissions stop
// nothing, so the failure is made in the storage layer's fault hook).
struct LockFails {
    explicit LockFails(int err) {
        storage::setFaultHook([err](storage::FaultOp op, const fs::path& path) {
            return op == storage::FaultOp::Create && path.filename() == storage::StorageLock::FILE_NAME ? err
                                                                                                        : 0;
        });
    }
    ~LockFails() { storage::setFaultHook({}); }
};

} // namespace

// A save the game cannot use stops the start before any window opens, with a reason the
// player's box can put in plain words; the terminal line keeps the system's own.
TEST(SdlDesktop, AnUnusableSaveDirectoryStopsTheStartWithItsReason) {
    using Reason = storage::StorageUnavailable::Reason;
    struct Case {
        const char* what;
        int err; // 0: no fault, the directory's place is taken by a file
        Reason reason;
        const char* inMessage;
        const char* inWhat;
    };
    const Case cases[] = {
        {"read-only", EROFS, Reason::ReadOnly, "読み取り専用", "Read-only file system"},
        {"not permitted", EACCES, Reason::NoPermission, "権限がない", "Permission denied"},
        {"full", ENOSPC, Reason::NoSpace, "ディスクがいっぱい", "No space left"},
        {"a file in the way", 0, Reason::NotADirectory, "別のファイル", "not a directory"},
        {"anything else", EIO, Reason::Other, "使えない", "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        sdl::HeadlessOptions o = testAssets();
        o.storageDir = dir.path / "data";
        if (c.err == 0) std::ofstream(o.storageDir.string()) << "x";
        std::optional<LockFails> fails;
        if (c.err != 0) fails.emplace(c.err);
        try {
            sdl::Headless app(o);
            ADD_FAILURE() << "the game started on a save it cannot keep";
        } catch (const storage::StorageUnavailable& failure) {
            EXPECT_EQ(failure.reason(), c.reason);
            EXPECT_EQ(failure.dir(), o.storageDir);
            EXPECT_NE(std::string(failure.what()).find(c.inWhat), std::string::npos) << failure.what();
            const std::string message = sdl::storageFailureMessage(failure);
            EXPECT_NE(message.find(c.inMessage), std::string::npos) << message;
            EXPECT_NE(message.find(o.storageDir.string()), std::string::npos) << "says which folder";
            EXPECT_NE(message.find("vako を始められません"), std::string::npos);
        }
    }
}

TEST(SdlDesktop, EveryStartFailureMessageHasItsGlyphs) {
    using Reason = storage::StorageUnavailable::Reason;
    ASSERT_EQ(TTF_Init(), 0);
    {
        sdl::FontChain fonts;
        for (const Reason r : {Reason::NoHome, Reason::ReadOnly, Reason::NoPermission, Reason::NoSpace,
                               Reason::NotADirectory, Reason::Other}) {
            const std::string message =
                sdl::storageFailureMessage(storage::StorageUnavailable(r, "/home/a/.local/share/vako", "x"));
            EXPECT_TRUE(fonts.missingGlyphs(message).empty()) << message;
        }
    }
    TTF_Quit();
}

TEST(SdlDesktop, SoftwareRasterisersBehindOpenGlGiveWayToTheSoftwareRenderer) {
    struct Case {
        const char* gl;
        bool rasteriser;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sdl::isSoftwareRasteriser(c.gl), c.rasteriser) << c.gl;
    EXPECT_EQ(sdl::rendererChoiceFrom(nullptr), sdl::RendererChoice::Auto);
    EXPECT_EQ(sdl::rendererChoiceFrom("software"), sdl::RendererChoice::Software);
    EXPECT_EQ(sdl::rendererChoiceFrom("accelerated"), sdl::RendererChoice::Accelerated);
    EXPECT_EQ(sdl::rendererChoiceFrom("Software"), sdl::RendererChoice::Auto);
    EXPECT_EQ(sdl::rendererChoiceFrom(""), sdl::RendererChoice::Auto);
}
