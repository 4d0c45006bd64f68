// Starts vako on the desktop: the SDL platform, the game's root object on it, then the loop.
#include "app/Main.hpp"
#include "platform/sdl/asset_dir.hpp"
#include "platform/sdl/notice_box.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/storage_dir.hpp"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

int main() {
    try {
        vako::platform::sdl::AppOptions options;
        options.assetsDir = vako::platform::sdl::findAssetsDir();
        // The desktop's one switch, for a machine where the automatic choice is the wrong one.
        options.renderer = vako::platform::sdl::rendererChoiceFrom(std::getenv("VAKO_RENDERER"));
        vako::platform::sdl::SdlApp app(options);
        vako::Main game(app.platform(), vako::Settings::fromBuild());
        return app.run();
    } catch (const vako::platform::storage::StorageBusy& busy) {
        vako::platform::sdl::showStartupNotice(std::string(busy.what()) + "; close it first",
                                               "vako はもう起動しています。\n"
                                               "同じセーブデータで二つ同時には遊べません。");
        return 3;
    } catch (const vako::platform::storage::StorageUnavailable& failure) {
        vako::platform::sdl::showStartupNotice(failure.what(),
                                               vako::platform::sdl::storageFailureMessage(failure));
        return 1;
    } catch (const vako::platform::sdl::AssetsNotFound& e) {
        std::cerr << "vako: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "vako: " << e.what() << '\n';
        return 1;
    }
}
