// Starts vako on the desktop: the SDL platform, the game's root object on it, then the loop.
#include "app/Main.hpp"
#include "platform/sdl/asset_dir.hpp"
#include "platform/sdl/sdl_app.hpp"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>

namespace {

// Tells the player why nothing opened: a line for whoever started us from a terminal and a
// small box for whoever started us from a menu. No box without a screen (headless runs).
void refuseSecondCopy(const vako::platform::storage::StorageBusy& busy) {
    std::cerr << "vako: " << busy.what() << "; close it first\n";
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "vako",
                             "vako はもう起動しています。\n"
                             "同じセーブデータで二つ同時には遊べません。",
                             nullptr);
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
    } catch (const vako::platform::sdl::AssetsNotFound& e) {
        std::cerr << "vako: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "vako: " << e.what() << '\n';
        return 1;
    }
}
