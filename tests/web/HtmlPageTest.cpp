// Our page container on its own: titles, which pictures a page may fetch, pictures of every
// kind (and the ones refused), Japanese wrapping, and link taps.
#include "platform/html/html_page.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

namespace vako {
namespace {

using platform::html::HtmlPage;
// Links and pictures are resolved against this address: "b.png" lands in /ad/vako/, "/img/a.png"
// at the root of the host, and "//cdn.test/c.png" takes over only the http scheme.
constexpr const char* BASE = "http://127.0.0.1:8731/ad/vako/vako_300_250.php?app_id=51";

// Makes a PNG of one solid colour in memory, so the tests need no picture files.
std::string png(int w, int h, double r, double g, double b) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string out;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int len) {
            // Cairo may hand over the file in several pieces, so each is appended. The callback is
            // a plain C function pointer and cannot capture, which is why the string travels
            // through the closure argument.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), len);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(s);
    return out;
}

// Rows follow each other without gaps, r.width pixels apart. The mask drops the top byte and
// leaves the colour as 0xRRGGBB.
std::uint32_t at(const platform::html::Raster& r, int x, int y) {
    return r.pixels[std::size_t(y) * r.width + x] & 0xFFFFFF;
}

TEST(HtmlPage, TitlesAndThePicturesItMayFetch) {
    HtmlPage page(
        "<html><head><title>星見の丘</title></head><body>"
        "<img src=\"/img/a.png\"><img src=\"b.png\"><img src=\"//cdn.test/c.png\">"
        "<img src=\"file:///etc/passwd\"><img src=\"javascript:x()\"><img src=\"data:image/png;base64,AA\">"
        "<div style=\"background-image: url(/img/bg.png)\">x</div></body></html>",
        BASE, 300, 250);
    EXPECT_EQ(page.title(), "星見の丘");
    auto wanted = page.wantedImages();
    // Sorted because the order in which the page lists its pictures does not matter here. The
    // file:, javascript: and data: sources must be absent, while the CSS background counts like an
    // img.
    std::sort(wanted.begin(), wanted.end());
    const std::vector<std::string> expected{"http://127.0.0.1:8731/ad/vako/b.png",
                                            "http://127.0.0.1:8731/img/a.png",
                                            "http://127.0.0.1:8731/img/bg.png", "http://cdn.test/c.png"};
    EXPECT_EQ(wanted, expected);
    EXPECT_EQ(HtmlPage("<p>no title</p>", BASE, 100, 100).title(), "");
}

TEST(HtmlPage, PicturesOfEachKindAndTheOnesLeftOut) {
    // A 1 MB-wide picture declared in a few bytes must not be expanded.
    std::string bomb = png(4, 4, 1, 0, 0);
    // In a PNG, bytes 16 to 19 hold the width, highest byte first: 0x000186A0 is 100000. The pixel
    // data still belongs to a picture of 4 by 4.
    bomb[16] = 0, bomb[17] = 1, bomb[18] = 0x86, bomb[19] = 0xA0; // width 100000
    const struct {
        const char* what;
        std::string bytes;
        bool shown;
    } cases[] = {
        {"png", png(40, 20, 1, 0, 0), true},
        {"svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\"><rect width=\"40\" "
         "height=\"20\" fill=\"#ff0000\"/></svg>",
         true},
        {"huge declared png", bomb, false},
        {"garbage", std::string(300, '\x7f'), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HtmlPage page("<body style=\"margin:0\"><img src=\"/p\"></body>", BASE, 100, 50);
        ASSERT_EQ(page.wantedImages().size(), 1u);
        // Refused bytes are handed over in the same way as good ones, and they too must settle the
        // request, or the page would go on asking for the picture.
        page.addImage(page.wantedImages()[0], c.bytes);
        EXPECT_TRUE(page.wantedImages().empty()) << "never asked for again";
        page.layout(100, 50);
        // At scale 2 the 100 by 50 page becomes 200 by 100 pixels. Pixel (20, 10) is page point
        // (10, 5), inside the 40 by 20 picture; pixel (150, 80) is point (75, 40), outside it.
        const auto r = page.draw(2.0);
        ASSERT_EQ(r.width, 200);
        ASSERT_EQ(r.height, 100);
        EXPECT_EQ(at(r, 20, 10) == 0xFF0000, c.shown) << std::hex << at(r, 20, 10);
        EXPECT_EQ(at(r, 150, 80), 0xFFFFFFu) << "blank page ground";
    }
}

TEST(HtmlPage, JapaneseWrapsBetweenCharacters) {
    // The text has no spaces, so it can only break between characters. Its 33 full-width
    // characters of 20 px need about 660 px: some six lines in the 120 px column, but one line on
    // the wide page.
    const std::string text = "旅の疲れに、湯けむりひとつ。今夜は流れ星日和、丘の上で待ってます。";
    HtmlPage narrow("<body style=\"margin:0;font-size:20px\"><p style=\"margin:0;width:120px\">" + text +
                        "</p></body>",
                    BASE, 200, 400);
    HtmlPage wide("<body style=\"margin:0;font-size:20px\"><p style=\"margin:0\">" + text + "</p></body>",
                  BASE, 2000, 400);
    EXPECT_GT(narrow.contentHeight(), 4 * wide.contentHeight()) << "wrapped onto many lines";
    // Nothing sticks out of the narrow column.
    const auto r = narrow.draw(1.0);
    // The check starts at 124, which leaves four pixels of slack beside the 120 px column.
    for (int y = 0; y < r.height; ++y)
        for (int x = 124; x < r.width; ++x)
            ASSERT_EQ(at(r, x, y), 0xFFFFFFu) << x << "," << y;
}

TEST(HtmlPage, TapsFindTheirLink) {
    HtmlPage page(
        "<body style=\"margin:0\"><a href=\"../shop/komugi?from=ad\" style=\"display:block;height:50px\">"
        "パン</a><div style=\"height:50px\">text</div></body>",
        BASE, 300, 100);
    // The first 50 px are the link, and ".." climbs from /ad/vako/ to /ad/. Plain text and points
    // outside the page both give an empty string.
    EXPECT_EQ(page.tap(10, 10), "http://127.0.0.1:8731/ad/shop/komugi?from=ad");
    EXPECT_EQ(page.tap(10, 70), "");
    EXPECT_EQ(page.tap(-5, 500), "");
}

} // namespace
} // namespace vako
