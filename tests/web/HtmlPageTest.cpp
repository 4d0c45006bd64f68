// Our page container on its own: titles, which pictures a page may fetch, pictures of every
// kind (and the ones refused), Japanese wrapping, link taps, and what it draws: our own pages
// that show no red, backgrounds, gradients, decorations and white space.
#include "ad_pages.hpp"
#include "platform/html/html_page.hpp"
#include "platform/html/page_guard.hpp"

#include <cairo.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace vako {
namespace {

using platform::html::HtmlPage;
using platform::html::PageBudget;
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

// A GIF with a 1 x 1 screen and one red frame of w x h declared (the pixels of a 40 x 20
// frame are real; a larger one is cut short, as a bomb would be).
std::string gifWithFrame(int w, int h) {
    std::string g = "GIF89a";
    g += {1, 0, 1, 0, char(0x80), 0, 0};       // screen 1 x 1, 2-colour table
    g += {char(0xFF), 0, 0, 0, 0, 0};          // red, black
    g += {0x21, char(0xF9), 4, 0, 0, 0, 0, 0}; // a graphic control extension
    g += {0x2C, 0, 0, 0, 0, char(w & 0xFF), char(w >> 8), char(h & 0xFF), char(h >> 8), 0};
    // LZW, code size 2: clear, then index 0 for every pixel, then end (one code per pixel
    // at 3 bits is simplest; packed little-endian).
    g += char(2);
    std::string data;
    unsigned long acc = 0;
    int bits = 0;
    const auto put = [&](unsigned code, int size) {
        acc |= static_cast<unsigned long>(code) << bits;
        bits += size;
        while (bits >= 8) {
            data += static_cast<char>(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    };
    const long n = std::min<long>(long(w) * h, 800);
    for (long i = 0; i < n; ++i) {
        put(4, 3); // clear each time keeps the code size at 3 bits
        put(0, 3);
    }
    put(5, 3);
    if (bits > 0) data += static_cast<char>(acc & 0xFF);
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::string block = data.substr(i, 255);
        g += static_cast<char>(block.size());
        g += block;
    }
    g += char(0);
    g += ';';
    return g;
}

std::string repeat(const std::string& s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        out += s;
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
        // A drawing is known by its content wherever its root is, and its size is checked.
        {"svg after a long comment",
         "<!--" + std::string(2000, '-') +
             "--><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16000\" "
             "height=\"16000\"><rect width=\"16000\" height=\"16000\" fill=\"#ff0000\"/></svg>",
         false},
        {"small svg after a long comment",
         "<?xml version=\"1.0\"?><!--" + std::string(2000, 'x') +
             "--><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\"><rect width=\"40\" "
             "height=\"20\" fill=\"#ff0000\"/></svg>",
         true},
        {"gif whose frame is larger than its screen", gifWithFrame(60000, 60000), false},
        {"gif of its own size", gifWithFrame(40, 20), true},
        {"bitmap of a kind never decoded", std::string("BM") + std::string(200, '\xff'), false},
        {"garbage", std::string(300, '\x7f'), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HtmlPage page("<body style=\"margin:0\"><img src=\"/p\"></body>", BASE, 100, 50);
        ASSERT_EQ(page.wantedImages().size(), 1u);
        page.addImage(page.wantedImages()[0], c.bytes);
        EXPECT_TRUE(page.wantedImages().empty()) << "never asked for again";
        page.layout(100, 50);
        const auto r = page.draw(2.0);
        ASSERT_EQ(r.width, 200);
        ASSERT_EQ(r.height, 100);
        EXPECT_EQ(at(r, 20, 10) == 0xFF0000, c.shown) << std::hex << at(r, 20, 10);
        EXPECT_EQ(at(r, 150, 80), 0xFFFFFFu) << "blank page ground";
    }
}

// Pages an advertising network could send that would cost the game its stack, its memory or
// seconds of work: each is refused before the HTML library lays anything out; pages just
// inside the bounds are not.
TEST(HtmlPage, PagesPastTheirBudgetAreRefused) {
    std::string spanRow;
    for (int i = 0; i < 200; ++i)
        spanRow += "<td colspan=99999 rowspan=99999>x</td>";
    std::string rules;
    for (std::size_t i = 0; i <= PageBudget::MAX_CSS_RULES; ++i)
        rules += ".c" + std::to_string(i) + "{color:red}";
    std::string formatting;
    for (int i = 0; i <= PageBudget::MAX_OPEN_FORMATTING; ++i)
        formatting += "<b class=f" + std::to_string(i) + ">";
    // html, body and the document itself stand above the page's own elements.
    const std::size_t deepest = PageBudget::MAX_DEPTH - 3;
    const struct {
        const char* what;
        std::string html;
        bool refused;
    } cases[] = {
        {"20000 nested blocks", repeat("<div>", 20000), true},
        {"30000 unclosed bold", repeat("<b>", 30000), true},
        {"nested one past the bound", repeat("<div>", deepest + 1) + "x", true},
        {"nested to the bound", repeat("<div>", deepest) + "x", false},
        {"nested inside a table", repeat("<table><tr><td>", 90), true},
        {"200 spanning cells in one row", "<table><tr>" + spanRow + "</tr></table>", true},
        {"formatting rebuilt at every block", formatting + repeat("<div>x</div>", 200), true},
        {"sloppy paragraphs and items", repeat("<p>text<li>item", 2000), false},
        {"20000 words", repeat("a ", 10000), true},
        {"a few thousand words", repeat("word ", 2000), false},
        {"too many tags", repeat("<br>", PageBudget::MAX_TAGS + 1), true},
        {"too many style rules", "<style>" + rules + "</style><p>x</p>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HtmlPage page("<html><head><title>t</title></head><body>" + c.html + "</body></html>", BASE, 600,
                      500);
        EXPECT_EQ(!page.error().empty(), c.refused) << page.error();
        if (c.refused) {
            EXPECT_EQ(page.title(), "") << "a refused page has no title: it fails";
            EXPECT_EQ(page.contentHeight(), 0);
        }
    }
}

TEST(HtmlPage, TableSpansAreCutToWhatAPageCanHold) {
    // 20 rows of 10 cells that each claim 99999 columns and rows: laid out as cut spans.
    std::string rows;
    for (int r = 0; r < 20; ++r)
        rows += "<tr>" + repeat("<td colspan=99999 rowspan=99999>x</td>", 10) + "</tr>";
    HtmlPage page("<body style=\"margin:0\"><table>" + rows + "</table></body>", BASE, 600, 500);
    EXPECT_EQ(page.error(), "");
    EXPECT_GT(page.contentHeight(), 0);
    const struct {
        const char* value;
        int span;
    } spans[] = {{nullptr, 1}, {"", 1},       {"0", 1},
                 {"3", 3},     {" 7 ", 7},    {"32", 32},
                 {"33", 32},   {"99999", 32}, {"999999999999999999999", 32},
                 {"-4", 1},    {"abc", 1}};
    for (const auto& s : spans)
        EXPECT_EQ(platform::html::clampSpan(s.value), s.span) << (s.value ? s.value : "(none)");
}

TEST(HtmlPage, EveryPageOfTheReferenceServerIsWithinTheBudget) {
    using adserver::Slot;
    for (Slot slot : {Slot::Footer, Slot::Box300, Slot::Box600, Slot::FullScreen})
        for (int pick = 0; pick < 12; ++pick) {
            HtmlPage page(adserver::advertPage(slot, pick, "http://127.0.0.1:8731", 620, 840),
                          "http://127.0.0.1:8731/ad", 600, 500);
            EXPECT_EQ(page.error(), "") << int(slot) << " " << pick;
            EXPECT_NE(page.title(), "");
        }
    HtmlPage other(adserver::otherAppsPage("http://127.0.0.1:8731", 620, 840), "http://127.0.0.1:8731/prof",
                   620, 840);
    EXPECT_EQ(other.error(), "");
}

// The pictures of a page share one budget of pixels: the first ones that fit are drawn.
TEST(HtmlPage, PicturesShareTheBudgetOfTheirPage) {
    const std::string big = png(1024, 1024, 1, 0, 0);
    const long each = 1024L * 1024;
    const int fit = static_cast<int>(PageBudget::MAX_PICTURE_PIXELS / each);
    std::string html = "<body style=\"margin:0\">";
    for (int i = 0; i <= fit; ++i)
        html += "<img style=\"display:block\" src=\"/p" + std::to_string(i) + "\">";
    HtmlPage page(html + "</body>", BASE, 1024, 100);
    ASSERT_EQ(page.wantedImages().size(), std::size_t(fit + 1));
    for (int i = 0; i <= fit; ++i)
        page.addImage("http://127.0.0.1:8731/p" + std::to_string(i), big);
    page.layout(1024, 100);
    EXPECT_EQ(page.contentHeight(), fit * 1024) << "the last picture is left out";
}

// Pages of our own in the manner of the CSS conformance tests: each passes if it shows no red.
TEST(HtmlPage, OurConformancePagesShowNoRed) {
    const std::filesystem::path dir = std::filesystem::path(VAKO_SOURCE_DIR) / "tests/web/pages";
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".html") continue;
        ++pages;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        HtmlPage page(html, BASE, 640, 700);
        ASSERT_EQ(page.error(), "");
        // Pictures come from beside the pages, handed over as the view hands over fetched ones.
        const std::string here = std::string(BASE).substr(0, std::string(BASE).rfind('/') + 1);
        for (const auto& url : page.wantedImages()) {
            ASSERT_EQ(url.rfind(here, 0), 0u) << url;
            std::ifstream pic(dir / url.substr(here.size()), std::ios::binary);
            ASSERT_TRUE(pic) << url;
            page.addImage(
                url, std::string((std::istreambuf_iterator<char>(pic)), std::istreambuf_iterator<char>()));
        }
        page.layout(640, 700);
        for (double scale : {1.0, 2.0}) {
            const auto r = page.draw(scale);
            int red = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.width; ++x) {
                    const std::uint32_t p = at(r, x, y);
                    if (((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) < 0x50 && (p & 0xFF) < 0x50 &&
                        red++ == 0)
                        firstX = x, firstY = y;
                }
            EXPECT_EQ(red, 0) << "at scale " << scale << ", first at " << firstX << "," << firstY;
            if (const char* shots = std::getenv("VAKO_SHOT_DIR"); shots && scale == 1.0) {
                cairo_surface_t* s = cairo_image_surface_create_for_data(
                    reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(r.pixels.data())),
                    CAIRO_FORMAT_RGB24, r.width, r.height, r.width * 4);
                cairo_surface_write_to_png(s, (std::filesystem::path(shots) / entry.path().filename())
                                                  .replace_extension(".png")
                                                  .c_str());
                cairo_surface_destroy(s);
            }
        }
    }
    EXPECT_GT(pages, 0);
}

// Every border style drawn as it looks: bands, gaps, dashes and the light and dark sides.
TEST(HtmlPage, BorderStyles) {
    const auto draw = [](const std::string& style) {
        HtmlPage page("<body style=\"margin:0\"><div style=\"width:60px;height:60px;border:12px " + style +
                          " rgb(0,160,0)\"></div></body>",
                      BASE, 100, 100);
        return page.draw(1.0);
    };
    const auto green = [](std::uint32_t p) { return (p >> 8 & 0xFF) > 0x40 && (p >> 16 & 0xFF) < 0x40; };
    const auto bright = [](std::uint32_t p) { return p >> 8 & 0xFF; };
    // solid: the whole band; double: the outer and inner thirds, blank between.
    auto r = draw("solid");
    EXPECT_TRUE(green(at(r, 40, 1)) && green(at(r, 40, 6)) && green(at(r, 40, 10)));
    r = draw("double");
    EXPECT_TRUE(green(at(r, 40, 1)));
    EXPECT_EQ(at(r, 40, 6), 0xFFFFFFu) << "the gap";
    EXPECT_TRUE(green(at(r, 40, 10)));
    // dashed and dotted: marks and gaps along the top edge.
    for (const char* style : {"dashed", "dotted"}) {
        SCOPED_TRACE(style);
        r = draw(style);
        int marks = 0, gaps = 0;
        for (int x = 12; x < 72; ++x)
            (green(at(r, x, 6)) ? marks : gaps) += 1;
        EXPECT_GT(marks, 5);
        EXPECT_GT(gaps, 5);
    }
    // inset: the top darker than the bottom; outset the other way round.
    r = draw("inset");
    EXPECT_LT(bright(at(r, 40, 6)), bright(at(r, 40, 77)));
    r = draw("outset");
    EXPECT_GT(bright(at(r, 40, 6)), bright(at(r, 40, 77)));
    // groove: the top's outer half darker than its inner half; ridge the other way round.
    r = draw("groove");
    EXPECT_LT(bright(at(r, 40, 2)), bright(at(r, 40, 9)));
    r = draw("ridge");
    EXPECT_GT(bright(at(r, 40, 2)), bright(at(r, 40, 9)));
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

// The root's background, or the body's handed up to it, covers the whole canvas, however short
// the page, margins included; a picture there tiles over it all.
TEST(HtmlPage, TheRootBackgroundFillsTheCanvas) {
    const std::string tile = "http://127.0.0.1:8731/ad/vako/tile.png";
    for (const char* html :
         {"<html style=\"background: rgb(0,128,0)\"><body>短い</body></html>",
          "<html style=\"background: rgb(0,128,0); margin: 30px; padding: 10px\"><body>短い</body></html>",
          "<body style=\"background: rgb(0,128,0); margin: 20px\">短い</body>",
          "<body style=\"background: url(tile.png)\">短い</body>"}) {
        SCOPED_TRACE(html);
        HtmlPage page(html, BASE, 200, 300);
        if (!page.wantedImages().empty()) page.addImage(tile, png(8, 8, 0, 0.5, 0));
        page.layout(200, 300);
        const auto r = page.draw(1.0);
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {197, 150}, {100, 297}, {3, 296}})
            EXPECT_EQ(at(r, x, y), 0x008000u) << x << "," << y;
    }
}

// Underline, line-through and overline: one unbroken line in the text's colour, spaces
// included, under, through or over the letters.
TEST(HtmlPage, TextDecorationsInTheTextColour) {
    const auto draw = [](const std::string& decoration) {
        HtmlPage page("<body style=\"margin:10px\"><span style=\"font-size:40px;color:rgb(0,0,255);"
                      "text-decoration:" +
                          decoration + "\">ace mace</span></body>",
                      BASE, 400, 100);
        return page.draw(2.0);
    };
    const auto ink = [](std::uint32_t p) { return p != 0xFFFFFFu; };
    const auto blue = [](std::uint32_t p) {
        return (p & 0xFF) > 0xC0 && (p >> 16 & 0xFF) < 0x40 && (p >> 8 & 0xFF) < 0x40;
    };
    // The letters alone (no ascenders or descenders): their left, right, top and bottom.
    const auto plain = draw("none");
    int left = plain.width, right = 0, top = plain.height, bottom = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x)
            if (ink(at(plain, x, y))) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_LT(left, right);
    const auto lines = [&](const platform::html::Raster& r) {
        std::vector<int> rows; // rows blue from the first letter to the last
        for (int y = 0; y < r.height; ++y) {
            int n = 0;
            for (int x = left; x <= right; ++x)
                n += blue(at(r, x, y));
            if (n == right - left + 1) rows.push_back(y);
        }
        return rows;
    };
    EXPECT_TRUE(lines(plain).empty());
    struct Case {
        const char* decoration;
        int from, to; // where its line lies
    };
    for (const Case& c : {Case{"underline", bottom - 2, plain.height},
                          Case{"line-through", top + 4, bottom - 4}, Case{"overline", 0, top - 1}}) {
        SCOPED_TRACE(c.decoration);
        const auto rows = lines(draw(c.decoration));
        ASSERT_FALSE(rows.empty()) << "no unbroken line";
        EXPECT_GE(rows.front(), c.from);
        EXPECT_LE(rows.back(), c.to);
    }
}

// Each white-space mode keeps what it keeps: a monospaced line read back cell by cell (a cell
// shows ink where the text has a letter) is the text as laid out, nothing lost or doubled.
TEST(HtmlPage, WhiteSpaceModesKeepTheirSpacesAndLines) {
    constexpr int CELL = 10; // half of the 20 px monospaced face
    struct Case {
        const char* mode;
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"normal", "a  b\n  c", 300, {"a b c"}},
        {"normal", "a b c", 35, {"a b", "c"}},
        {"nowrap", "a b  c d", 35, {"a b c d"}},
        {"pre", "a  b\n\tc d", 35, {"a  b", "    c d"}},
        {"pre-line", "a   b\nc    d", 300, {"a b", "c d"}},
        {"pre-wrap", "ab  cd\ne", 300, {"ab  cd", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + ": " + c.text);
        HtmlPage page(
            std::string(
                "<body style=\"margin:0\"><div style=\"font:20px monospace;line-height:30px;white-space:") +
                c.mode + ";width:" + std::to_string(c.width) + "px\">" + c.text + "</div></body>",
            BASE, 400, 200);
        const auto r = page.draw(1.0);
        std::vector<std::string> seen;
        for (int line = 0; line * 30 < r.height; ++line) {
            std::string cells;
            for (int cell = 0; cell * CELL < r.width; ++cell) {
                bool inked = false;
                for (int y = line * 30; y < line * 30 + 30 && y < r.height; ++y)
                    for (int x = cell * CELL + 1; x < cell * CELL + CELL - 1; ++x)
                        inked = inked || at(r, x, y) != 0xFFFFFFu;
                cells += inked ? 'x' : ' ';
            }
            cells.erase(cells.find_last_not_of(' ') + 1);
            if (!cells.empty()) seen.push_back(cells);
        }
        std::vector<std::string> want;
        for (std::string l : c.lines) {
            for (char& ch : l)
                ch = ch == ' ' ? ' ' : 'x';
            want.push_back(l);
        }
        EXPECT_EQ(seen, want);
    }
}

// A lone picture scaled up ends sharply at its box's edge, at any scale: no fading ring
// where it meets what lies under it.
TEST(HtmlPage, ALonePictureEndsSharplyAtItsEdges) {
    HtmlPage page("<body style=\"margin:0\"><div style=\"width:40px;height:40px;background:url(tile.png) "
                  "no-repeat;background-size:40px 40px\"></div></body>",
                  BASE, 100, 100);
    page.addImage("http://127.0.0.1:8731/ad/vako/tile.png", png(8, 8, 0, 0.5, 0));
    page.layout(100, 100);
    for (double scale : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        const auto r = page.draw(scale);
        const int last = static_cast<int>(40 * scale) - 1;
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{0, 0}, {last, last}, {last, 0}, {0, last}})
            EXPECT_EQ(at(r, x, y), 0x008000u) << x << "," << y;
        EXPECT_EQ(at(r, last + 1, last / 2), 0xFFFFFFu);
    }
}

// A gradient is drawn, never asked for as a picture (the library alone would read one as an
// address cut at its first bracket), whether in a style element, an attribute or a sheet.
TEST(HtmlPage, GradientsAreDrawnNotFetched) {
    const std::string rule =
        "background-image: linear-gradient(to right, rgba(0, 0, 0, 1), rgb(255, 255, 255))";
    const std::string sheet = "http://127.0.0.1:8731/css/g.css";
    for (const std::string& html :
         {"<style>div { " + rule + " }</style><body style=\"margin:0\"><div style=\"height:40px\"></div>",
          "<body style=\"margin:0\"><div style=\"height:40px; " + rule + "\"></div>",
          std::string("<link rel=\"stylesheet\" href=\"/css/g.css\"><body style=\"margin:0\"><div "
                      "style=\"height:40px\"></div>")}) {
        SCOPED_TRACE(html);
        HtmlPage page(html, BASE, 200, 60);
        if (!page.wantedStylesheets().empty()) {
            page.addStylesheet(sheet, "div { " + rule + " }");
            page.reparse();
        }
        EXPECT_TRUE(page.wantedImages().empty()) << page.wantedImages().front();
        const auto r = page.draw(1.0);
        EXPECT_LT(at(r, 1, 20) & 0xFF, 0x10u) << "dark on the left";
        EXPECT_GT(at(r, 198, 20) & 0xFF, 0xF0u) << "light on the right";
        EXPECT_NEAR(double(at(r, 100, 20) & 0xFF), 128, 8) << "half way between";
    }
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
