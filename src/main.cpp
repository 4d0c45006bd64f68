// Starts vako on the desktop: the SDL platform, the game's root object on it, then the loop.
#include "app/Main.hpp"
#include "platform/sdl/sdl_app.hpp"

#include <exception>
#include <iostream>

int main() {
    try {
        vako::platform::sdl::SdlApp app;
        vako::Main game(app.platform(), vako::Settings::fromBuild());
        return app.run();
    } catch (const std::exception& e) {
        std::cerr << "vako: " << e.what() << '\n';
        return 1;
    }
}
