// Starts vako in the browser: the page's platform, the game's root object on it, then the
// page's animation frames. The page has already loaded the save from IndexedDB and holds the
// save's lock (a second tab is told and never gets here).
#include "app/Main.hpp"
#include "platform/browser/browser_app.hpp"
#include "platform/browser/page_calls.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

// The server the page came from: "scheme://host:port".
EM_JS(char*, vako_page_origin, (), {
    var s = location.origin;
    var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

int main() {
    try {
        vako::Settings settings = vako::Settings::fromBuild();
        // Unless the build names them, the advert and push servers are the page's own server
        // (the reference server serves both).
        if (std::string(VAKO_WEB_AD_DOMAIN).empty()) {
            char* origin = vako_page_origin();
            if (std::string(origin).starts_with("http")) settings.domain = settings.push_domain = origin;
            free(origin);
        } else {
            settings.domain = settings.push_domain = VAKO_WEB_AD_DOMAIN;
        }
        static auto app = std::make_unique<vako::platform::browser::BrowserApp>();
        static auto game = std::make_unique<vako::Main>(app->platform(), settings);
        app->start();
    } catch (const std::exception& e) {
        vako_js_log((std::string("vako: ") + e.what()).c_str());
        return 1;
    }
    return 0;
}
