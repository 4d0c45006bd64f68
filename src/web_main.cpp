// Starts vako in the browser: the page's platform, the game's root object on it, then the
// page's animation frames. The page has already loaded the save from IndexedDB and holds the
// save's lock (a second tab is told and never gets here).
#include "app/Main.hpp"
#include "platform/browser/browser_app.hpp"
#include "platform/browser/page_calls.hpp"

#include <exception>
#include <memory>
#include <string>

int main() {
    try {
        static auto app = std::make_unique<vako::platform::browser::BrowserApp>();
        static auto game = std::make_unique<vako::Main>(app->platform(), vako::Settings::fromBuild());
        app->start();
    } catch (const std::exception& e) {
        vako_js_log((std::string("vako: ") + e.what()).c_str());
        return 1;
    }
    return 0;
}
