// One web page laid out and drawn: our litehtml container on pangocairo, our own default
// stylesheet, pictures decoded with SDL2_image. Pages are CSS pixels = canvas units; draw()
// rasterises at a scale so that the page stays crisp in any window.
//
// A page is used from one thread at a time (the web views' worker thread); it never touches
// the network: it lists the pictures it wants and is handed their bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vako::platform::html {

/// Pixels of a drawn page: width x height, ARGB8888 straight (not premultiplied) alpha.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

class HtmlPage {
  public:
    /// Parses `html` (UTF-8; any bytes are safe) as the page at `baseUrl`, laid out for a
    /// viewport of `width` x `height` units.
    HtmlPage(const std::string& html, const std::string& baseUrl, int width, int height);
    ~HtmlPage();
    HtmlPage(const HtmlPage&) = delete;
    HtmlPage& operator=(const HtmlPage&) = delete;

    /// Why the page cannot be shown (it costs more than a page may, or its layout took too
    /// long); empty for a usable page. A refused page has no title and draws blank.
    [[nodiscard]] const std::string& error() const;
    /// The page's title (its <title>), empty when it has none.
    [[nodiscard]] const std::string& title() const;
    /// Addresses of pictures the page uses that have not been supplied yet (resolved).
    [[nodiscard]] std::vector<std::string> wantedImages() const;
    /// Addresses of style sheets the page links or imports, not supplied yet (web addresses
    /// only, at most MAX_STYLESHEETS for the page).
    [[nodiscard]] std::vector<std::string> wantedStylesheets() const;
    /// A style sheet's text; past MAX_STYLESHEET_BYTES or the page's budget of rules it is
    /// left out. Used from the next reparse() on.
    void addStylesheet(const std::string& url, const std::string& css);
    /// Parses and lays the page out again, with the style sheets supplied so far.
    void reparse();
    /// The bytes of a picture (PNG, JPEG, GIF ...); empty or broken bytes leave it out.
    void addImage(const std::string& url, const std::string& bytes);
    /// Lays the page out again (after pictures arrived, or for another viewport).
    void layout(int width, int height);
    /// Draws the viewport at `scale` window pixels per unit (the page's own background, or
    /// white, under it).
    [[nodiscard]] Raster draw(double scale) const;
    /// A tap at (x, y) in the page: the resolved address of the link under it, or empty.
    [[nodiscard]] std::string tap(int x, int y);

    /// Height of the laid-out page (it may be taller than the viewport, which cuts it).
    [[nodiscard]] int contentHeight() const;
    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;

    /// Pictures decoded larger than this in either direction are left out.
    static constexpr int MAX_IMAGE_SIDE = 2048;
    /// At most this many pictures per page are fetched.
    static constexpr std::size_t MAX_IMAGES = 16;
    /// Style sheets per page (linked and imported together), and the size of each.
    static constexpr std::size_t MAX_STYLESHEETS = 8;
    static constexpr std::size_t MAX_STYLESHEET_BYTES = 64 * 1024;

  private:
    class Container;
    std::string m_html;
    std::unique_ptr<Container> m_container;
};

} // namespace vako::platform::html
