// libFuzzer target for the web view's page loader: any bytes as a page (parsed, laid out and
// drawn by our litehtml container), as the bytes of its pictures, as a tap position, and as
// addresses to resolve. Build and run with tests/web/fuzz/run.sh (needs Debian's clang).
#include "platform/html/html_page.hpp"
#include "platform/web.hpp"

#include <SDL.h>
#include <cstdlib>
#include <string>

namespace pf = vako::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first bytes pick the viewport and the tap; the rest is split into page and picture.
    if (size < 4) return 0;
    const int width = 1 + data[0] % 640;
    const int height = 1 + data[1] % 500;
    const int tapX = data[2] * 3, tapY = data[3] * 2;
    const std::string rest(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::size_t cut = rest.find('\xff');
    const std::string html = rest.substr(0, cut);
    const std::string picture = cut == std::string::npos ? std::string() : rest.substr(cut + 1);

    pf::html::HtmlPage page(html, "http://127.0.0.1:8731/ad/vako/vako_fotter.php?app_id=51", width, height);
    for (const auto& url : page.wantedImages()) {
        if (!pf::isWebAddress(url)) std::abort(); // only web addresses are ever fetched
        page.addImage(url, picture);
    }
    page.layout(width, height);
    const pf::html::Raster r = page.draw(1 + data[0] % 3 * 0.5);
    if (r.pixels.size() != std::size_t(r.width) * r.height) std::abort();
    (void)page.tap(tapX, tapY);
    (void)page.title();

    const std::string resolved = pf::resolveAddress("http://127.0.0.1:8731/a/b?c=d", html.substr(0, 300));
    if (!resolved.empty() && resolved.find_first_of("\r\n") != std::string::npos) std::abort();
    return 0;
}
