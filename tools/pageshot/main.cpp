// Draws a web page as the game's web views do and writes it as PNG.
//   pageshot OUT.png PATH WIDTH HEIGHT [SCALE] [URL-ORIGIN]
// Without an origin the reference advert server is started in-process on a free port, so
//   pageshot /tmp/footer.png "/ad/vako/vako_fotter.php?xram=1" 640 100 2
// shows the footer advert at twice the size.
#include "ad_server.hpp"
#include "platform/html/html_page.hpp"
#include "platform/net/curl_http.hpp"

#include <cairo.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

using namespace vako::platform;

namespace {
// Turns the callback-style get() into a blocking call. The callback copies the response into `out`
// and sets `done`. Both are locals captured by reference, so the function must not return before
// the callback has run. A failed transfer is handed back like any other, and the caller has to
// look at `completed`.
HttpResponse fetch(net::CurlHttp& http, const std::string& url) {
    HttpResponse out;
    bool done = false;
    HttpRequest req;
    req.url = url;
    http.get(req, [&](const HttpResponse& r) {
        out = r;
        done = true;
    });
    // The request advances only through poll(); the short sleep keeps the wait from taking a whole
    // core.
    while (!done) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return out;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: pageshot OUT.png PATH WIDTH HEIGHT [SCALE] [ORIGIN]\n");
        return 2;
    }
    const int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    const double scale = argc > 5 ? std::atof(argv[5]) : 1.0;
    vako::adserver::AdServer server([](const std::string&) {});
    std::string origin = argc > 6 ? argv[6] : "";
    if (origin.empty()) {
        if (server.start(0) < 0) return 1;
        origin = server.origin();
    }
    net::CurlHttp http;
    const std::string url = origin + argv[2];
    const HttpResponse page = fetch(http, url);
    if (!page.completed) {
        std::fprintf(stderr, "pageshot: %s\n", page.error.c_str());
        return 1;
    }
    html::HtmlPage doc(page.body, page.finalUrl.empty() ? url : page.finalUrl, w, h);
    for (const auto& img : doc.wantedImages()) {
        const HttpResponse r = fetch(http, img);
        // A failed image is handed over as an empty string, so the page is still drawn without it.
        doc.addImage(img, r.completed ? r.body : std::string());
    }
    doc.layout(w, h);
    // The timing covers draw() alone, not fetching or layout.
    const auto t0 = std::chrono::steady_clock::now();
    const html::Raster raster = doc.draw(scale);
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::fprintf(stderr, "pageshot: \"%s\" %dx%d drawn in %.1f ms\n", doc.title().c_str(), raster.width,
                 raster.height, ms);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster.width, raster.height);
    auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Cairo's rows lie `stride` bytes apart, while the raster's rows are packed at `width` pixels,
    // so they are copied pixel by pixel. The OR forces full alpha: 0x00123456 becomes 0xFF123456.
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x)
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
                raster.pixels[std::size_t(y) * raster.width + x] | 0xFF000000u;
    // Cairo has to be told that its pixels were changed behind its back before it uses the surface
    // again.
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, argv[1]) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok ? 0 : 1;
}
