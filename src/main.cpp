// Starts vako on the desktop: the SDL platform, the game's root object on it, then the loop.
#include "app/Main.hpp"
#include "platform/sdl/asset_dir.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/storage_dir.hpp"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>

namespace {

// The small box for whoever started us from a menu, who sees no terminal. No box without a
// screen (headless runs).
void showBox(const char* text) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "vako", text, nullptr);
}

// Tells the player why nothing opened: a line for whoever started us from a terminal, and
// the box.
void refuseSecondCopy(const vako::platform::storage::StorageBusy& busy) {
    std::cerr << "vako: " << busy.what() << "; close it first\n";
    showBox("vako はもう起動しています。\n"
            "同じセーブデータで二つ同時には遊べません。");
}

} // namespace

int main() {
    try {
        vako::platform::sdl::AppOptions options;
        options.assetsDir = vako::platform::sdl::findAssetsDir();
        vako::platform::sdl::SdlApp app(options);
        vako::Main game(app.platform(), vako::Settings::fromBuild());
        return app.run();
    } catch (const vako::platform::storage::StorageBusy& busy) {
        refuseSecondCopy(busy);
        return 3;
    } catch (const vako::platform::storage::StorageUnavailable& failure) {
        std::cerr << "vako: " << failure.what() << '\n';
        showBox(vako::platform::sdl::storageFailureMessage(failure).c_str());
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "vako: " << e.what() << '\n';
        return 1;
    }
}
