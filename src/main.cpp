// Starts vako on the desktop: the SDL platform, then the game on it, then the loop.
#include "platform/sdl/demo_scene.hpp"
#include "platform/sdl/sdl_app.hpp"

#include <exception>
#include <iostream>

int main() {
    try {
        vako::platform::sdl::SdlApp app;
        // The game's root object goes here: vako::Main game(app.platform(), vako::Settings::fromBuild());
        auto demo = std::make_shared<vako::platform::sdl::DemoScene>(app.platform());
        app.stage().addChild(demo);
        return app.run();
    } catch (const std::exception& e) {
        std::cerr << "vako: " << e.what() << '\n';
        return 1;
    }
}
