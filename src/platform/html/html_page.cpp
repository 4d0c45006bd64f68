#include "platform/html/html_page.hpp"

#include "platform/html/page_guard.hpp"
#include "platform/web.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cairo.h>
#include <chrono>
#include <cmath>
#include <cstring>
#include <librsvg/rsvg.h>
#include <litehtml.h>
#include <map>
#include <pango/pangocairo.h>
#include <set>

#include <el_td.h> // needs litehtml.h first

namespace vako::platform::html {

namespace {

// Our own defaults: what a browser shows before a page's styles, kept to what adverts use.
// Text is in the game's rounded face so that a page sits well beside the game's own text.
constexpr const char* MASTER_CSS = R"CSS(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3,
h4, h5, h6, noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer, section, article,
nav, aside, main, figure, figcaption { display: block; }
li { display: list-item; }
head, style, script, title, meta, link, template { display: none; }
html { font-family: "Motoya L Maruberi", sans-serif; font-size: 16px; color: #3b2a1e; }
body { display: block; margin: 8px; line-height: 1.35; }
p, blockquote, ul, ol, dl, figure { margin: 0.8em 0; }
h1 { font-size: 2em; margin: 0.5em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.6em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 0.8em 0; font-weight: bold; }
h4, h5, h6 { font-weight: bold; margin: 1em 0; }
b, strong { font-weight: bold; }
i, em, cite, var { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
center { text-align: center; }
a { color: #2f6fb0; text-decoration: underline; cursor: pointer; }
a img { border: none; }
img { display: inline-block; }
ul, ol { padding-left: 30px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
hr { border: 1px inset #b9a58c; margin: 0.5em 0; }
pre, code, tt { font-family: monospace; white-space: pre; }
br { display: block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
tr { display: table-row; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
td, th { display: table-cell; padding: 1px; }
th { font-weight: bold; text-align: center; }
caption { display: table-caption; text-align: center; }
)CSS";

// The style sheet is parsed on a thread's first call and reused for its later pages, so a page
// costs no second parse of the defaults.
litehtml::context& masterContext() {
    // One per thread: the context is read while parsing and is not ours to share.
    thread_local litehtml::context ctx = [] {
        litehtml::context c;
        c.load_master_stylesheet(MASTER_CSS);
        return c;
    }();
    return ctx;
}

// Code point at `s`, advancing it; invalid bytes count as one unit each.
char32_t nextCodePoint(const unsigned char*& s) {
    // The lead byte tells how many bytes follow, and the shifted mask keeps its payload bits. E3
    // 81 82: extra is 2, the mask is 0x0F and cp starts at 3; the next bytes make it 0xC1, then
    // 0x3042 (あ). The loop stops at a byte that is not a continuation, the closing NUL included,
    // so a cut sequence does not run past the end. The caller must not pass a pointer that is
    // already at the NUL.
    const unsigned char c = *s++;
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = c & (0x3F >> extra);
    while (extra-- > 0 && (*s & 0xC0) == 0x80)
        cp = (cp << 6) | (*s++ & 0x3F);
    return cp;
}

// Japanese (and other CJK) text breaks between any two characters.
bool breaksAnywhere(char32_t c) {
    // The first range takes in kana and the common kanji, the last the full-width forms. Hangul
    // syllables (from AC00) fall between the ranges, so Korean text is split at its spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}
// ... except before closing marks and small kana, which stay with the character before.
bool staysWithPrevious(char32_t c) {
    static const std::u32string closers =
        U"、。，．・ー」』）】〕！？ぁぃぅぇぉっゃゅょァィゥェォッャュョ～…";
    return closers.find(c) != std::u32string::npos;
}
// ... and after opening brackets.
bool opens(char32_t c) {
    // split_text remembers this answer for the next character and makes no break right after an
    // opening bracket.
    return c == U'「' || c == U'『' || c == U'（' || c == U'【' || c == U'〔';
}

// A picture: pixels (decoded by SDL2_image), or a vector drawing drawn afresh at every scale.
struct Image {
    // At most one of surface and svg is set; with neither, the entry stands for a picture that
    // could not be used. The struct does not free them and copying it takes no reference:
    // Container releases them in its destructor and when addImage replaces an entry.
    cairo_surface_t* surface = nullptr;
    RsvgHandle* svg = nullptr;
    int width = 0, height = 0;
    [[nodiscard]] bool usable() const { return surface || svg; }
};

enum class PictureKind { Png, Gif, Jpeg, Svg, Unknown };

// What a picture is, from its bytes alone (the server's content type is not trusted). A
// drawing is known by its root element anywhere in it, however long a comment comes first.
// Anything else is left out rather than handed to a decoder that guesses.
PictureKind pictureKind(const std::string& b) {
    if (b.size() >= 8 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return PictureKind::Png;
    if (b.size() >= 6 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0))
        return PictureKind::Gif;
    if (b.size() >= 3 && b.compare(0, 3, "\xFF\xD8\xFF") == 0) return PictureKind::Jpeg;
    if (b.find("<svg") != std::string::npos) return PictureKind::Svg;
    return PictureKind::Unknown;
}

// The size a PNG, GIF or JPEG declares, read before decoding so that a small file declaring
// a huge picture is never expanded (a GIF's first frame may be larger than its screen: the
// larger counts). False when the header is cut short or malformed.
bool declaredSize(PictureKind kind, const std::string& b, long& w, long& h) {
    const auto u8 = [&b](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    if (kind == PictureKind::Png) {
        if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) return false;
        w = (long(u8(16)) << 24) | (long(u8(17)) << 16) | (long(u8(18)) << 8) | u8(19);
        h = (long(u8(20)) << 24) | (long(u8(21)) << 16) | (long(u8(22)) << 8) | u8(23);
        return true;
    }
    if (kind == PictureKind::Gif) {
        if (b.size() < 13) return false;
        w = u8(6) | (long(u8(7)) << 8);
        h = u8(8) | (long(u8(9)) << 8);
        std::size_t i = 13;
        if (u8(10) & 0x80) i += 3u << ((u8(10) & 7) + 1); // global colour table
        while (i < b.size()) {
            if (u8(i) == 0x2C) { // the first frame
                if (i + 9 >= b.size()) return false;
                w = std::max(w, long(u8(i + 5) | (long(u8(i + 6)) << 8)));
                h = std::max(h, long(u8(i + 7) | (long(u8(i + 8)) << 8)));
                return true;
            }
            if (u8(i) != 0x21 || i + 2 >= b.size()) return false; // only extensions come before
            i += 2;
            while (i < b.size() && u8(i) != 0)
                i += 1 + u8(i);
            ++i;
        }
        return false;
    }
    if (kind == PictureKind::Jpeg) {
        std::size_t i = 2;
        while (i + 9 < b.size()) {
            if (u8(i) != 0xFF) return false;
            const unsigned char marker = u8(i + 1);
            const std::size_t len = (std::size_t(u8(i + 2)) << 8) | u8(i + 3);
            // Start-of-frame markers carry the size; C4, C8 and CC are not frames.
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                h = (long(u8(i + 5)) << 8) | u8(i + 6);
                w = (long(u8(i + 7)) << 8) | u8(i + 8);
                return true;
            }
            if (len < 2) return false;
            i += 2 + len;
        }
        return false;
    }
    return false;
}

// A table cell whose spans are cut to what a page may use: the library's grid is as large as
// the spans say.
class SpanCell : public litehtml::el_td {
  public:
    using el_td::el_td;
    void set_attr(const char* name, const char* value) override {
        if (name && value && (std::strcmp(name, "colspan") == 0 || std::strcmp(name, "rowspan") == 0)) {
            const std::string cut = std::to_string(clampSpan(value));
            el_td::set_attr(name, cut.c_str());
            return;
        }
        el_td::set_attr(name, value);
    }
};

using Clock = std::chrono::steady_clock;
long msSince(Clock::time_point t) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

bool identChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

// CSS lengths in physical units (cm, mm, q, in, pt, pc) written in pixels at 96 a inch: the
// library converts them through whole points and loses a pixel or two on the way.
std::string physicalToPx(std::string_view css) {
    std::string out;
    out.reserve(css.size());
    std::size_t i = 0;
    while (i < css.size()) {
        const char c = css[i];
        const bool starts =
            (std::isdigit(static_cast<unsigned char>(c)) ||
             (c == '.' && i + 1 < css.size() && std::isdigit(static_cast<unsigned char>(css[i + 1])))) &&
            (i == 0 || (!identChar(css[i - 1]) && css[i - 1] != '#' && css[i - 1] != '.'));
        if (!starts) {
            out += c;
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < css.size() && (std::isdigit(static_cast<unsigned char>(css[j])) || css[j] == '.'))
            ++j;
        std::size_t k = j;
        while (k < css.size() && std::isalpha(static_cast<unsigned char>(css[k])))
            ++k;
        std::string unit(css.substr(j, k - j));
        std::transform(unit.begin(), unit.end(), unit.begin(),
                       [](unsigned char u) { return std::tolower(u); });
        const double perUnit = unit == "cm"   ? 96 / 2.54
                               : unit == "mm" ? 96 / 25.4
                               : unit == "q"  ? 96 / 101.6
                               : unit == "in" ? 96
                               : unit == "pt" ? 96 / 72.0
                               : unit == "pc" ? 16
                                              : 0;
        const bool ends = k >= css.size() || !identChar(css[k]);
        if (perUnit == 0 || !ends) {
            out.append(css.substr(i, k - i));
            i = k;
            continue;
        }
        const double v = std::strtod(std::string(css.substr(i, j - i)).c_str(), nullptr);
        out += std::to_string(std::lround(std::min(v * perUnit, 1e7))) + "px";
        i = k;
    }
    return out;
}

// Gradients handed to the library as picture addresses of our own: it would read one as an
// address cut at its first ')' and fetch that, or, in a shorthand, as a colour it does not
// know (black). The address holds the shape ('l'inear or 'c'ircular), the syntax ('s'tandard
// or the prefixed 'w'), whether it 'r'epeats or 'n'ot, then the arguments written with
// letters, digits and "_XX" escapes only, so that it stays one word in a shorthand.
constexpr std::string_view GRADIENT = "vako-gradient:";

std::string gradientsAsAddresses(std::string_view css) {
    std::string low(css);
    std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return std::tolower(c); });
    constexpr std::string_view NAME = "-gradient(";
    std::string out;
    out.reserve(css.size());
    std::size_t i = 0;
    while (i < css.size()) {
        const std::size_t k = low.find(NAME, i);
        if (k == std::string::npos) break;
        const std::size_t args = k + NAME.size();
        // The name before "-gradient(": linear or radial, maybe repeating, maybe prefixed.
        std::size_t start = k;
        const auto before = [&](std::string_view word) {
            if (start < i + word.size() || low.compare(start - word.size(), word.size(), word) != 0)
                return false;
            start -= word.size();
            return true;
        };
        const bool linear = before("linear");
        const bool shaped = linear || before("radial");
        const bool repeating = shaped && before("repeating-");
        const bool prefixed = shaped && (before("-webkit-") || before("-moz-"));
        if (!shaped || (start > 0 && identChar(css[start - 1]))) {
            out.append(css.substr(i, args - i));
            i = args;
            continue;
        }
        std::size_t close = args;
        for (int depth = 1; close < css.size(); ++close) {
            depth += css[close] == '(' ? 1 : css[close] == ')' ? -1 : 0;
            if (depth == 0) break;
        }
        if (close >= css.size()) break; // never closed: the rest is left as it is
        out.append(css.substr(i, start - i));
        out += "url(";
        out += GRADIENT;
        out += linear ? 'l' : 'c';
        out += prefixed ? 'w' : 's';
        out += repeating ? 'r' : 'n';
        static const char* hex = "0123456789ABCDEF";
        for (const char c : css.substr(args, close - args)) {
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '%' || c == '#' || c == '-') {
                out += c;
            } else {
                out += '_';
                out += hex[static_cast<unsigned char>(c) >> 4];
                out += hex[c & 0xF];
            }
        }
        out += ')';
        i = close + 1;
    }
    out.append(css.substr(std::min(i, css.size())));
    return out;
}

// Style text as we hand it to the library.
std::string libraryCss(std::string_view css) {
    return gradientsAsAddresses(physicalToPx(css));
}

// The page with libraryCss applied to its style elements and style attributes.
std::string libraryCssInPage(const std::string& html) {
    const auto lowerAt = [&html](std::size_t i, std::string_view word) {
        if (i + word.size() > html.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if (std::tolower(static_cast<unsigned char>(html[i + k])) != word[k]) return false;
        return true;
    };
    std::string out;
    out.reserve(html.size());
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] != '<' || i + 1 >= html.size() ||
            !std::isalpha(static_cast<unsigned char>(html[i + 1]))) {
            out += html[i++];
            continue;
        }
        // A start tag: copied, its style attribute's value rewritten.
        const bool styleElement =
            lowerAt(i + 1, "style") && (i + 6 >= html.size() || !identChar(html[i + 6]));
        std::size_t j = i + 1;
        while (j < html.size() && html[j] != '>') {
            if (html[j] == '"' || html[j] == '\'') {
                const char q = html[j];
                const std::size_t end = html.find(q, j + 1);
                const std::size_t stop = end == std::string::npos ? html.size() : end;
                // The value of style= (the attribute's name just before the '=').
                std::size_t n = j;
                while (n > i && (html[n - 1] == ' ' || html[n - 1] == '='))
                    --n;
                const bool style =
                    n >= 5 && lowerAt(n - 5, "style") && (n - 5 == 0 || !identChar(html[n - 6]));
                out += html.substr(i, j + 1 - i);
                const std::string value = html.substr(j + 1, stop - j - 1);
                out += style ? libraryCss(value) : value;
                i = stop; // the closing quote is copied with what follows
                j = stop + 1;
                continue;
            }
            ++j;
        }
        out += html.substr(i, std::min(html.size(), j + 1) - i);
        i = std::min(html.size(), j + 1);
        if (styleElement) {
            std::size_t end = i;
            while (end < html.size() && !lowerAt(end, "</style"))
                ++end;
            out += libraryCss(std::string_view(html).substr(i, end - i));
            i = end;
        }
    }
    return out;
}

// The game's rounded face, as fontconfig names it.
constexpr const char* ROUNDED_FACE = "MotoyaLMaru";

// A CSS font-family list as the faces installed with the game: the generic families on faces
// that carry Japanese, the rounded face under its other names, then the rounded face and a
// gothic as fallbacks for whatever glyph the named faces lack.
std::string installedFamilies(const std::string& list) {
    std::string out;
    std::size_t i = 0;
    while (i <= list.size()) {
        const std::size_t j = std::min(list.find(',', i), list.size());
        std::string name = list.substr(i, j - i);
        std::erase(name, '"');
        std::erase(name, '\'');
        const auto b = name.find_first_not_of(" \t");
        const auto e = name.find_last_not_of(" \t");
        name = b == std::string::npos ? std::string() : name.substr(b, e - b + 1);
        std::string key = name;
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        if (key == "serif")
            name = "DejaVu Serif,VL PGothic";
        else if (key == "sans-serif" || key == "system-ui")
            name = "VL PGothic";
        else if (key == "monospace")
            name = "VL Gothic"; // its Latin and kana are all one width
        else if (key == "cursive" || key == "fantasy")
            name = std::string("Comfortaa,") + ROUNDED_FACE;
        else if (key == "motoya l maruberi" || key == "motoyalmaru")
            name = ROUNDED_FACE;
        if (!name.empty()) out += (out.empty() ? "" : ",") + name;
        i = j + 1;
    }
    return out + (out.empty() ? "" : ",") + ROUNDED_FACE + ",VL PGothic";
}

// A gradient read back from its address: its shape, the direction it runs in, its stops.
struct Gradient {
    double dx = 0, dy = 1; // towards the end (y down), unless it runs to a corner
    int cornerX = 0, cornerY = 0;
    bool radial = false, circle = false, repeating = false;
    double cx = 0.5, cy = 0.5; // a radial one's centre, as fractions of its box
    struct Stop {
        litehtml::web_color color;
        double at = 0; // in units, or a fraction of the gradient's length
        bool fraction = true, given = false;
    };
    std::vector<Stop> stops;
};

// Parts of `s` split at `sep` outside parentheses, trimmed.
std::vector<std::string> topLevelParts(std::string_view s, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    int depth = 0;
    const auto push = [&] {
        const auto b = cur.find_first_not_of(" \t\n");
        const auto e = cur.find_last_not_of(" \t\n");
        if (b != std::string::npos) parts.push_back(cur.substr(b, e - b + 1));
        cur.clear();
    };
    for (const char c : s) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (c == sep && depth <= 0) {
            push();
            continue;
        }
        cur += c;
    }
    push();
    return parts;
}

// A gradient's address (as gradientsAsAddresses wrote it) read back; no stops when unreadable.
Gradient readGradient(std::string_view address) {
    Gradient g;
    if (address.size() < GRADIENT.size() + 3) return g;
    g.radial = address[GRADIENT.size()] == 'c';
    const bool legacy = address[GRADIENT.size() + 1] == 'w';
    g.repeating = address[GRADIENT.size() + 2] == 'r';
    std::string args;
    for (std::size_t i = GRADIENT.size() + 3; i < address.size(); ++i) {
        if (address[i] == '_' && i + 2 < address.size()) {
            args +=
                static_cast<char>(std::strtol(std::string(address.substr(i + 1, 2)).c_str(), nullptr, 16));
            i += 2;
        } else {
            args += static_cast<char>(std::tolower(static_cast<unsigned char>(address[i])));
        }
        if (std::isspace(static_cast<unsigned char>(args.back()))) args.back() = ' ';
    }
    auto parts = topLevelParts(args, ',');
    if (parts.empty()) return g;
    if (g.radial) {
        // Its shape and centre come first ("circle at left 30%"; the prefixed form gives the
        // centre, then the shape, apart). Its size is always out to the farthest corner.
        static const std::set<std::string> shapeWords = {
            "circle",  "ellipse", "closest-side", "closest-corner", "farthest-side", "farthest-corner",
            "contain", "cover",   "at",           "center",         "left",          "right",
            "top",     "bottom"};
        for (int described = 0; described < 2 && parts.size() > 1; ++described) {
            const std::vector<std::string> words = topLevelParts(parts.front(), ' ');
            const bool description =
                !words.empty() && std::all_of(words.begin(), words.end(), [](const std::string& w) {
                    return shapeWords.count(w) || std::isdigit(static_cast<unsigned char>(w[0])) ||
                           w[0] == '.' || w[0] == '-';
                });
            if (!description) break;
            int numbers = 0;
            for (const std::string& w : words) {
                if (w == "circle")
                    g.circle = true;
                else if (w == "left" || w == "right")
                    g.cx = w == "left" ? 0 : 1, numbers = 1; // a percentage after it places it down
                else if (w == "top")
                    g.cy = 0;
                else if (w == "bottom")
                    g.cy = 1;
                else if (w.back() == '%') {
                    const double v = std::strtod(w.c_str(), nullptr) / 100;
                    (numbers++ == 0 ? g.cx : g.cy) = std::isfinite(v) ? std::clamp(v, -10.0, 10.0) : 0.5;
                }
            }
            parts.erase(parts.begin());
        }
    }
    // The direction: "to" sides or corners, or an angle (clockwise from up); the prefixed
    // form names the side it starts from and turns its angles the other way from the right.
    const std::vector<std::string> words =
        g.radial ? std::vector<std::string>{} : topLevelParts(parts.front(), ' ');
    bool direction = false;
    const auto side = [](const std::string& w, int& x, int& y) {
        if (w == "left")
            x = -1;
        else if (w == "right")
            x = 1;
        else if (w == "top")
            y = -1;
        else if (w == "bottom")
            y = 1;
        else
            return false;
        return true;
    };
    int x = 0, y = 0;
    if (!words.empty() && (words[0] == "to" || legacy)) {
        bool ok = words.size() >= (words[0] == "to" ? 2u : 1u);
        for (std::size_t w = words[0] == "to" ? 1 : 0; ok && w < words.size(); ++w)
            ok = side(words[w], x, y);
        if (ok && (x || y)) {
            direction = true;
            if (legacy && words[0] != "to") x = -x, y = -y;
        } else {
            x = y = 0;
        }
    }
    if (!direction && !words.empty()) {
        char* end = nullptr;
        const double v = std::strtod(words[0].c_str(), &end);
        const std::string unit = end ? end : "";
        const double turns = unit == "deg"    ? v / 360
                             : unit == "grad" ? v / 400
                             : unit == "rad"  ? v / (2 * M_PI)
                             : unit == "turn" ? v
                                              : NAN;
        if (words.size() == 1 && std::isfinite(turns)) {
            direction = true;
            const double a = 2 * M_PI * (legacy ? 0.25 - turns : turns);
            g.dx = std::sin(a);
            g.dy = -std::cos(a);
        }
    }
    if (x && y) {
        g.cornerX = x;
        g.cornerY = y;
    } else if (x || y) {
        g.dx = x;
        g.dy = y;
    }
    if (direction) parts.erase(parts.begin());
    for (const std::string& part : parts) {
        if (g.stops.size() >= 64) break;
        const std::vector<std::string> tokens = topLevelParts(part, ' ');
        if (tokens.empty() || !litehtml::web_color::is_color(tokens[0].c_str())) continue; // a hint
        Gradient::Stop stop;
        stop.color = litehtml::web_color::from_string(tokens[0].c_str(), nullptr);
        for (std::size_t t = 1; t < tokens.size() && t < 3; ++t) {
            char* end = nullptr;
            const double v = std::strtod(tokens[t].c_str(), &end);
            if (end == tokens[t].c_str() || !std::isfinite(v)) continue;
            stop.given = true;
            stop.fraction = std::string_view(end) == "%";
            stop.at = stop.fraction ? v / 100 : v;
            g.stops.push_back(stop); // "colour a b" is two stops of one colour
        }
        if (!stop.given) g.stops.push_back(stop);
    }
    return g;
}

// A drawing used as a repeating background is tiled as pixels made once, at the window's scale
// up to twice its own size and at most this many pixels; the page's tiles kept together are
// bounded too (past that a tile is made for the one draw).
constexpr long MAX_TILE_PIXELS = 1024L * 1024;
constexpr long MAX_KEPT_TILE_PIXELS = 4L * 1024 * 1024;

struct Font {
    PangoFontDescription* desc = nullptr;
    int ascent = 0, descent = 0;
    bool underline = false, strike = false, overline = false;
    // Where the font puts its lines, in units from the baseline (down for the underline, up
    // for the line through), and how thick.
    double underlineAt = 0, underlineThick = 1, strikeAt = 0, strikeThick = 1;
};

} // namespace

class HtmlPage::Container : public litehtml::document_container {
  public:
    Container(const std::string& baseUrl, int width, int height)
        : m_width(std::max(1, width)), m_height(std::max(1, height)), m_base(baseUrl), m_pageUrl(baseUrl) {
        m_fontMap = pango_cairo_font_map_new();
        m_context = pango_font_map_create_context(m_fontMap);
        // Metrics must not depend on the scale we later draw at.
        cairo_font_options_t* opts = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(m_context, opts);
        cairo_font_options_destroy(opts);
        m_measure = pango_layout_new(m_context);
    }
    ~Container() {
        m_doc.reset(); // deletes its fonts through us
        for (auto& [url, tile] : m_tiles)
            cairo_surface_destroy(tile);
        for (auto& [url, img] : m_images) {
            if (img.surface) cairo_surface_destroy(img.surface);
            if (img.svg) g_object_unref(img.svg);
        }
        g_object_unref(m_measure);
        g_object_unref(m_context);
        g_object_unref(m_fontMap);
    }

    void parse(const std::string& html) {
        m_error = checkPage(html);
        if (!m_error.empty()) return;
        m_doc.reset();
        m_given.clear();
        m_base = m_pageUrl;
        m_title.clear();
        const auto start = Clock::now();
        m_doc = litehtml::document::createFromUTF8(html.c_str(), this, &masterContext());
        if (m_doc) m_doc->render(m_width);
        checkTime(start);
    }
    // A page whose layout ran past its budget is dropped: the next one would cost as much.
    void checkTime(Clock::time_point start) {
        if (m_doc && msSince(start) > PageBudget::LAYOUT_MS) {
            m_doc.reset();
            m_error = "layout too slow";
        }
    }

    // ---- fonts and text ----
    litehtml::uint_ptr create_font(const char* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override {
        auto* f = new Font;
        f->desc = pango_font_description_new();
        std::string family = faceName ? faceName : "";
        family = installedFamilies(family);
        pango_font_description_set_family(f->desc, family.c_str());
        size = std::clamp(size, 1, 400);
        pango_font_description_set_absolute_size(f->desc, size * PANGO_SCALE);
        pango_font_description_set_weight(f->desc, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
        pango_font_description_set_style(f->desc, italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC
                                                                                      : PANGO_STYLE_NORMAL);
        f->underline = (decoration & litehtml::font_decoration_underline) != 0;
        f->strike = (decoration & litehtml::font_decoration_linethrough) != 0;
        f->overline = (decoration & litehtml::font_decoration_overline) != 0;
        PangoFontMetrics* m = pango_context_get_metrics(m_context, f->desc, nullptr);
        f->ascent = static_cast<int>(std::ceil(pango_font_metrics_get_ascent(m) / double(PANGO_SCALE)));
        f->descent = static_cast<int>(std::ceil(pango_font_metrics_get_descent(m) / double(PANGO_SCALE)));
        // A face without the figures gets lines where they usually sit.
        const double unit = size / 16.0;
        const auto metric = [](int v, double fallback) {
            return v != 0 ? v / double(PANGO_SCALE) : fallback;
        };
        f->underlineThick = std::max(1.0, metric(pango_font_metrics_get_underline_thickness(m), unit));
        f->underlineAt = std::clamp(-metric(pango_font_metrics_get_underline_position(m), -1.5 * unit), 0.0,
                                    double(f->descent));
        f->strikeThick = std::max(1.0, metric(pango_font_metrics_get_strikethrough_thickness(m), unit));
        f->strikeAt = std::clamp(metric(pango_font_metrics_get_strikethrough_position(m), f->ascent / 3.0),
                                 0.0, double(f->ascent));
        pango_font_metrics_unref(m);
        if (fm) {
            fm->ascent = f->ascent;
            fm->descent = f->descent;
            fm->height = f->ascent + f->descent;
            fm->x_height = std::max(1, size / 2);
            fm->draw_spaces = f->underline || f->strike || f->overline; // lines run on under spaces
        }
        return reinterpret_cast<litehtml::uint_ptr>(f);
    }
    void delete_font(litehtml::uint_ptr hFont) override {
        auto* f = reinterpret_cast<Font*>(hFont);
        if (!f) return;
        pango_font_description_free(f->desc);
        delete f;
    }
    int text_width(const char* text, litehtml::uint_ptr hFont) override {
        auto* f = reinterpret_cast<Font*>(hFont);
        if (!f || !text) return 0;
        pango_layout_set_font_description(m_measure, f->desc);
        pango_layout_set_text(m_measure, text, -1);
        PangoRectangle logical;
        pango_layout_get_extents(m_measure, nullptr, &logical);
        return static_cast<int>(std::ceil(logical.width / double(PANGO_SCALE)));
    }
    void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override {
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        auto* f = reinterpret_cast<Font*>(hFont);
        if (!cr || !f || !text) return;
        cairo_save(cr);
        applyClip(cr);
        PangoLayout* layout = pango_layout_new(m_context);
        pango_layout_set_font_description(layout, f->desc);
        pango_layout_set_text(layout, text, -1);
        const double baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
        const double y = pos.bottom() - f->descent;
        setColor(cr, color);
        cairo_move_to(cr, pos.x, y - baseline);
        pango_cairo_show_layout(cr, layout);
        // The lines span the box the text was laid out in, in the text's colour.
        const double w = pos.width > 0 ? pos.width : text_width(text, hFont);
        const auto line = [&](double top, double thick) {
            cairo_rectangle(cr, pos.x, top, w, thick);
            cairo_fill(cr);
        };
        if (f->underline) line(y + f->underlineAt, f->underlineThick);
        if (f->strike) line(y - f->strikeAt, f->strikeThick);
        if (f->overline) line(y - f->ascent, f->underlineThick);
        g_object_unref(layout);
        cairo_restore(cr);
    }
    int pt_to_px(int pt) const override { return (pt * 96 + 36) / 72; }
    int get_default_font_size() const override { return 16; }
    const char* get_default_font_name() const override { return ROUNDED_FACE; }
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override {
        for (auto& c : text) {
            if (tt == litehtml::text_transform_uppercase && c >= 'a' && c <= 'z') c = char(c - 32);
            if (tt == litehtml::text_transform_lowercase && c >= 'A' && c <= 'Z') c = char(c + 32);
        }
    }
    void split_text(const char* text, const std::function<void(const char*)>& on_word,
                    const std::function<void(const char*)>& on_space) override {
        // Words end at spaces, and Japanese breaks between characters (keeping closing
        // marks with what they close and opening brackets with what follows).
        std::string word;
        bool lastCjk = false, lastOpen = false;
        const auto* p = reinterpret_cast<const unsigned char*>(text);
        while (*p) {
            const unsigned char* start = p;
            const char32_t c = nextCodePoint(p);
            const std::string ch(reinterpret_cast<const char*>(start), p - start);
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                if (!word.empty()) on_word(word.c_str());
                word.clear();
                on_space(ch.c_str());
                lastCjk = lastOpen = false;
                continue;
            }
            const bool cjk = breaksAnywhere(c);
            const bool breakBefore =
                !word.empty() && !lastOpen && ((cjk && !staysWithPrevious(c)) || (!cjk && lastCjk));
            if (breakBefore) {
                on_word(word.c_str());
                word.clear();
            }
            word += ch;
            lastCjk = cjk;
            lastOpen = opens(c);
        }
        if (!word.empty()) on_word(word.c_str());
    }

    // ---- pictures ----
    void load_image(const char* src, const char* baseurl, bool) override {
        const std::string url = resolve(src, baseurl);
        // Only web addresses are fetched: a page cannot make the game read files or run schemes.
        if (isWebAddress(url) && !m_images.count(url) && m_wanted.size() < MAX_IMAGES) m_wanted.insert(url);
    }
    void get_image_size(const char* src, const char* baseurl, litehtml::size& sz) override {
        const auto it = m_images.find(resolve(src, baseurl));
        if (it == m_images.end() || !it->second.usable()) {
            sz.width = sz.height = 0;
            return;
        }
        sz.width = it->second.width;
        sz.height = it->second.height;
    }
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        if (!cr) return;
        cairo_save(cr);
        applyClip(cr);
        // The root's background (or the body's, handed up to it) is the whole canvas's, however
        // short the page.
        const litehtml::position area = bg.is_root
                                            ? litehtml::position(0, 0, std::max(m_width, bg.clip_box.right()),
                                                                 std::max(m_height, bg.clip_box.bottom()))
                                            : bg.clip_box;
        if (!bg.is_root) {
            roundedRect(cr, bg.border_box, bg.border_radius);
            cairo_clip(cr);
        }
        cairo_rectangle(cr, area.x, area.y, area.width, area.height);
        cairo_clip(cr);
        if (bg.color.alpha > 0) {
            setColor(cr, bg.color);
            cairo_paint(cr);
        }
        if (bg.image.rfind(GRADIENT, 0) == 0) {
            auto g = m_gradients.find(bg.image);
            if (g == m_gradients.end()) g = m_gradients.emplace(bg.image, readGradient(bg.image)).first;
            drawGradient(cr, g->second, bg.origin_box, area);
            cairo_restore(cr);
            return;
        }
        const auto it =
            bg.image.empty() ? m_images.end() : m_images.find(resolve(bg.image.c_str(), bg.baseurl.c_str()));
        if (it != m_images.end() && it->second.usable() && bg.image_size.width > 0 &&
            bg.image_size.height > 0)
            drawPicture(cr, it->first, it->second, bg, area);
        cairo_restore(cr);
    }
    // A linear gradient over `box` (its picture's size and place: the library gives gradients
    // none), running on past it across `area`.
    static void drawGradient(cairo_t* cr, const Gradient& g, const litehtml::position& box,
                             const litehtml::position& area) {
        const double w = box.width, h = box.height;
        if (g.stops.empty() || w <= 0 || h <= 0) return;
        // Along a line across the box, or out from a centre to the farthest corner.
        double len = 0, rx = 0, ry = 0;
        cairo_matrix_t toEllipse;
        cairo_matrix_init_identity(&toEllipse);
        const double ex = box.x + g.cx * w, ey = box.y + g.cy * h;
        if (g.radial) {
            const double fx = std::max(std::fabs(ex - box.x), std::fabs(box.right() - ex));
            const double fy = std::max(std::fabs(ey - box.y), std::fabs(box.bottom() - ey));
            if (g.circle || fx <= 0 || fy <= 0) {
                rx = ry = std::hypot(fx, fy);
            } else {
                rx = fx * std::sqrt(2.0);
                ry = fy * std::sqrt(2.0);
            }
            if (!(rx > 0 && ry > 0)) return;
            len = rx;
            cairo_matrix_init_scale(&toEllipse, 1, rx / ry);
            cairo_matrix_translate(&toEllipse, -ex, -ey);
        }
        double dx = g.dx, dy = g.dy;
        if (g.cornerX) {
            // Towards a corner: square to the line through the two corners beside it.
            dx = g.cornerX * h;
            dy = g.cornerY * w;
        }
        const double n = std::hypot(dx, dy);
        if (!(n > 0)) return;
        dx /= n;
        dy /= n;
        if (!g.radial) len = std::fabs(w * dx) + std::fabs(h * dy);
        // Stops without a place share the room between their neighbours; none goes back.
        std::vector<double> at(g.stops.size());
        std::vector<bool> given(g.stops.size());
        for (std::size_t i = 0; i < g.stops.size(); ++i) {
            const auto& s = g.stops[i];
            given[i] = s.given || i == 0 || i + 1 == g.stops.size();
            at[i] = s.given ? (s.fraction || len <= 0 ? s.at : s.at / len) : i == 0 ? 0.0 : 1.0;
        }
        for (std::size_t i = 1; i < at.size(); ++i)
            if (given[i]) at[i] = std::max(at[i], at[i - 1]);
        for (std::size_t i = 1; i + 1 < at.size(); ++i) {
            if (given[i]) continue;
            std::size_t j = i;
            while (!given[j])
                ++j;
            for (std::size_t k = i; k < j; ++k)
                at[k] = at[i - 1] + (at[j] - at[i - 1]) * double(k - i + 1) / double(j - i + 1);
            i = j;
        }
        // A repeating one repeats the run from its first stop to its last.
        double from = 0, to = 1;
        if (g.repeating && at.back() - at.front() > 1e-3) {
            from = at.front();
            to = at.back();
        }
        cairo_pattern_t* pat = nullptr;
        if (g.radial) {
            pat = cairo_pattern_create_radial(0, 0, from * len, 0, 0, to * len);
            cairo_pattern_set_matrix(pat, &toEllipse);
        } else {
            const double sx = box.x + w / 2 - dx * len / 2, sy = box.y + h / 2 - dy * len / 2;
            pat = cairo_pattern_create_linear(sx + dx * len * from, sy + dy * len * from, sx + dx * len * to,
                                              sy + dy * len * to);
        }
        for (std::size_t i = 0; i < at.size(); ++i) {
            const auto& c = g.stops[i].color;
            cairo_pattern_add_color_stop_rgba(pat, std::clamp((at[i] - from) / (to - from), 0.0, 1.0),
                                              c.red / 255.0, c.green / 255.0, c.blue / 255.0,
                                              c.alpha / 255.0);
        }
        cairo_pattern_set_extend(pat, from != 0 || to != 1 ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
        cairo_set_source(cr, pat);
        cairo_rectangle(cr, area.x, area.y, area.width, area.height);
        cairo_fill(cr);
        cairo_pattern_destroy(pat);
    }
    // A background picture at its laid-out size and place, tiled as the page asks, within `area`.
    void drawPicture(cairo_t* cr, const std::string& url, const Image& img,
                     const litehtml::background_paint& bg, const litehtml::position& area) {
        const bool repeatX = bg.repeat == litehtml::background_repeat_repeat ||
                             bg.repeat == litehtml::background_repeat_repeat_x;
        const bool repeatY = bg.repeat == litehtml::background_repeat_repeat ||
                             bg.repeat == litehtml::background_repeat_repeat_y;
        if (img.svg && !repeatX && !repeatY) {
            const RsvgRectangle box{double(bg.position_x), double(bg.position_y), double(bg.image_size.width),
                                    double(bg.image_size.height)};
            cairo_rectangle(cr, box.x, box.y, box.width, box.height);
            cairo_clip(cr);
            rsvg_handle_render_document(img.svg, cr, &box, nullptr);
            return;
        }
        cairo_surface_t* tile = img.surface;
        int tw = img.width, th = img.height;
        bool kept = true;
        if (img.svg) {
            double sx = 1, sy = 0;
            cairo_user_to_device_distance(cr, &sx, &sy);
            double r = std::clamp(std::hypot(sx, sy), 0.05, 2.0);
            const double own = double(img.width) * img.height;
            if (own * r * r > MAX_TILE_PIXELS) r = std::sqrt(MAX_TILE_PIXELS / own);
            tw = std::max(1, static_cast<int>(std::lround(img.width * r)));
            th = std::max(1, static_cast<int>(std::lround(img.height * r)));
            auto t = m_tiles.find(url);
            if (t != m_tiles.end() && (cairo_image_surface_get_width(t->second) != tw ||
                                       cairo_image_surface_get_height(t->second) != th)) {
                m_tilePixels -= long(cairo_image_surface_get_width(t->second)) *
                                cairo_image_surface_get_height(t->second);
                cairo_surface_destroy(t->second);
                m_tiles.erase(t);
                t = m_tiles.end();
            }
            if (t != m_tiles.end()) {
                tile = t->second;
            } else {
                tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
                cairo_t* tc = cairo_create(tile);
                const RsvgRectangle box{0, 0, double(tw), double(th)};
                rsvg_handle_render_document(img.svg, tc, &box, nullptr);
                cairo_destroy(tc);
                kept = m_tilePixels + long(tw) * th <= MAX_KEPT_TILE_PIXELS;
                if (kept) {
                    m_tiles[url] = tile;
                    m_tilePixels += long(tw) * th;
                }
            }
        }
        cairo_pattern_t* pat = cairo_pattern_create_for_surface(tile);
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, double(tw) / bg.image_size.width, double(th) / bg.image_size.height);
        cairo_matrix_translate(&m, -bg.position_x, -bg.position_y);
        cairo_pattern_set_matrix(pat, &m);
        cairo_pattern_set_filter(pat, CAIRO_FILTER_GOOD);
        // A lone picture is padded so that its scaled edges stay sharp at its box's edge
        // instead of fading into what lies under it.
        cairo_pattern_set_extend(pat, repeatX || repeatY ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
        cairo_set_source(cr, pat);
        const double x0 = repeatX ? area.x : bg.position_x;
        const double y0 = repeatY ? area.y : bg.position_y;
        const double w = repeatX ? area.width : bg.image_size.width;
        const double h = repeatY ? area.height : bg.image_size.height;
        cairo_rectangle(cr, x0, y0, w, h);
        cairo_fill(cr);
        cairo_pattern_destroy(pat);
        if (!kept) cairo_surface_destroy(tile);
    }
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b, const litehtml::position& pos,
                      bool) override {
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        if (!cr) return;
        cairo_save(cr);
        applyClip(cr);
        const auto visible = [](const litehtml::border& e) {
            return e.width > 0 && e.style != litehtml::border_style_none &&
                   e.style != litehtml::border_style_hidden;
        };
        const auto solid = [&](const litehtml::border& e) {
            return visible(e) && e.style == litehtml::border_style_solid;
        };
        const bool same = b.left.width == b.top.width && b.left.width == b.right.width &&
                          b.left.width == b.bottom.width && colorEq(b.left.color, b.top.color) &&
                          colorEq(b.left.color, b.right.color) && colorEq(b.left.color, b.bottom.color) &&
                          solid(b.left) && solid(b.top) && solid(b.right) && solid(b.bottom);
        if (same) {
            // One ring between the outer and the inner rounded edge.
            const int w = b.left.width;
            roundedRect(cr, pos, b.radius);
            litehtml::position inner(pos.x + w, pos.y + w, pos.width - 2 * w, pos.height - 2 * w);
            litehtml::border_radiuses r = b.radius;
            for (int* v : {&r.top_left_x, &r.top_left_y, &r.top_right_x, &r.top_right_y, &r.bottom_right_x,
                           &r.bottom_right_y, &r.bottom_left_x, &r.bottom_left_y})
                *v = std::max(0, *v - w);
            if (inner.width > 0 && inner.height > 0) roundedRect(cr, inner, r);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            setColor(cr, b.left.color);
            cairo_fill(cr);
        } else {
            roundedRect(cr, pos, b.radius);
            cairo_clip(cr);
            for (int side = 0; side < 4; ++side)
                drawSide(cr, b, pos, side);
        }
        cairo_restore(cr);
    }

    // One side of a border (0 top, 1 right, 2 bottom, 3 left), mitred at the corners, in its style.
    static void drawSide(cairo_t* cr, const litehtml::borders& b, const litehtml::position& pos, int side) {
        const litehtml::border& e = side == 0 ? b.top : side == 1 ? b.right : side == 2 ? b.bottom : b.left;
        if (e.width <= 0 || e.style == litehtml::border_style_none ||
            e.style == litehtml::border_style_hidden)
            return;
        const double L = b.left.width, T = b.top.width, R = b.right.width, B = b.bottom.width;
        const double x0 = pos.x, y0 = pos.y, x1 = pos.right(), y1 = pos.bottom();
        // The band between fractions f0 and f1 of the way from the outer to the inner edge.
        const auto band = [&](double f0, double f1) {
            const auto corner = [&](double f, int c) -> std::pair<double, double> {
                switch (c) {
                case 0:
                    return {x0 + f * L, y0 + f * T}; // top left
                case 1:
                    return {x1 - f * R, y0 + f * T}; // top right
                case 2:
                    return {x1 - f * R, y1 - f * B}; // bottom right
                default:
                    return {x0 + f * L, y1 - f * B}; // bottom left
                }
            };
            const int c0 = side, c1 = (side + 1) % 4;
            const auto a = corner(f0, c0), bb = corner(f0, c1), c = corner(f1, c1), d = corner(f1, c0);
            cairo_new_path(cr);
            cairo_move_to(cr, a.first, a.second);
            cairo_line_to(cr, bb.first, bb.second);
            cairo_line_to(cr, c.first, c.second);
            cairo_line_to(cr, d.first, d.second);
            cairo_close_path(cr);
        };
        const auto shade = [&e](double k) {
            litehtml::web_color c = e.color;
            c.red = static_cast<litehtml::byte>(c.red * k);
            c.green = static_cast<litehtml::byte>(c.green * k);
            c.blue = static_cast<litehtml::byte>(c.blue * k);
            return c;
        };
        const bool topLeft = side == 0 || side == 3;
        const litehtml::web_color dark = shade(0.5), light = e.color;
        switch (e.style) {
        case litehtml::border_style_double: {
            const double third = std::max(1.0, std::round(e.width / 3.0)) / e.width;
            setColor(cr, e.color);
            band(0, third);
            cairo_fill(cr);
            band(1 - third, 1);
            cairo_fill(cr);
            break;
        }
        case litehtml::border_style_dotted:
        case litehtml::border_style_dashed: {
            cairo_save(cr);
            band(0, 1);
            cairo_clip(cr);
            const double w = e.width;
            const bool horizontal = side == 0 || side == 2;
            const double mid = side == 0   ? y0 + T / 2
                               : side == 2 ? y1 - B / 2
                               : side == 1 ? x1 - R / 2
                                           : x0 + L / 2;
            if (horizontal) {
                cairo_move_to(cr, x0, mid);
                cairo_line_to(cr, x1, mid);
            } else {
                cairo_move_to(cr, mid, y0);
                cairo_line_to(cr, mid, y1);
            }
            cairo_set_line_width(cr, w);
            if (e.style == litehtml::border_style_dotted) {
                const double dots[] = {0, 2 * w};
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_set_dash(cr, dots, 2, -w / 2);
            } else {
                const double dashes[] = {3 * w, 2 * w};
                cairo_set_dash(cr, dashes, 2, 0);
            }
            setColor(cr, e.color);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        }
        case litehtml::border_style_groove:
        case litehtml::border_style_ridge: {
            const bool groove = e.style == litehtml::border_style_groove;
            setColor(cr, (groove == topLeft) ? dark : light);
            band(0, 0.5);
            cairo_fill(cr);
            setColor(cr, (groove == topLeft) ? light : dark);
            band(0.5, 1);
            cairo_fill(cr);
            break;
        }
        case litehtml::border_style_inset:
        case litehtml::border_style_outset:
            setColor(cr, ((e.style == litehtml::border_style_inset) == topLeft) ? dark : light);
            band(0, 1);
            cairo_fill(cr);
            break;
        default:
            setColor(cr, e.color);
            band(0, 1);
            cairo_fill(cr);
            break;
        }
    }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override {
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        if (!cr || marker.marker_type == litehtml::list_style_type_none) return;
        cairo_save(cr);
        applyClip(cr);
        setColor(cr, marker.color);
        const double r = std::max(1.5, marker.pos.width / 2.5);
        cairo_arc(cr, marker.pos.x + marker.pos.width / 2.0, marker.pos.y + marker.pos.height / 2.0, r, 0,
                  2 * M_PI);
        if (marker.marker_type == litehtml::list_style_type_circle)
            cairo_stroke(cr);
        else
            cairo_fill(cr);
        cairo_restore(cr);
    }

    // ---- the page ----
    void set_caption(const char* caption) override { m_title = caption ? caption : ""; }
    void set_base_url(const char* base_url) override {
        if (!base_url) return;
        const std::string u = resolveAddress(m_base, base_url);
        if (isWebAddress(u)) m_base = u;
    }
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const char* url, const litehtml::element::ptr&) override {
        if (url) m_clicked = resolve(url, nullptr);
    }
    void set_cursor(const char*) override {}
    // Style sheets arrive like pictures: asked for during one parse, fetched by the view, then
    // handed over at the next. Each is handed out once a parse, so an import cycle ends there.
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override {
        text.clear();
        const std::string u = resolve(url.c_str(), baseurl.c_str());
        if (!isWebAddress(u)) return;
        if (const auto it = m_sheets.find(u); it != m_sheets.end()) {
            if (!m_given.insert(u).second) return;
            text = it->second;
            baseurl = u;
            return;
        }
        if (m_sheets.size() + m_wantedSheets.size() < MAX_STYLESHEETS) m_wantedSheets.insert(u);
    }
    void addStylesheet(const std::string& url, const std::string& css) {
        m_wantedSheets.erase(url);
        const auto rules = static_cast<std::size_t>(std::count(css.begin(), css.end(), '{'));
        // Past the size or the page's rules, a sheet is left out (the page keeps the others).
        if (css.size() > MAX_STYLESHEET_BYTES || m_sheetRules + rules > PageBudget::MAX_CSS_RULES) {
            m_sheets[url].clear();
            return;
        }
        m_sheetRules += rules;
        m_sheets[url] = libraryCss(css.substr(0, std::strlen(css.c_str())));
    }
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) override {
        m_clips.push_back(pos);
    }
    void del_clip() override {
        if (!m_clips.empty()) m_clips.pop_back();
    }
    void get_client_rect(litehtml::position& client) const override {
        client = litehtml::position(0, 0, m_width, m_height);
    }
    std::shared_ptr<litehtml::element>
    create_element(const char* tag, const litehtml::string_map&,
                   const std::shared_ptr<litehtml::document>& doc) override {
        if (tag && (std::strcmp(tag, "td") == 0 || std::strcmp(tag, "th") == 0))
            return std::make_shared<SpanCell>(doc);
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = m_width;
        media.height = media.device_height = m_height;
        media.color = 8;
        media.monochrome = 0;
        media.color_index = 256;
        media.resolution = 96;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "ja";
        culture = "JP";
    }

    // Two steps: an element's own base is resolved against the page's, then src against the
    // result. A missing base, or one that resolves to nothing, falls back to the page's. A null
    // src gives an empty string.
    std::string resolve(const char* src, const char* baseurl) const {
        if (!src) return {};
        const std::string base = baseurl && *baseurl ? resolveAddress(m_base, baseurl) : m_base;
        const std::string u = resolveAddress(base.empty() ? m_base : base, src);
        return u;
    }

    // Counts a picture of w x h against the page's budget; false (nothing counted) past it.
    bool takePixels(long w, long h) {
        if (w < 1 || h < 1 || w > MAX_IMAGE_SIDE || h > MAX_IMAGE_SIDE) return false;
        if (m_pixels + w * h > PageBudget::MAX_PICTURE_PIXELS) return false;
        m_pixels += w * h;
        return true;
    }

    void addImage(const std::string& url, const std::string& bytes) {
        m_wanted.erase(url);
        Image img;
        const PictureKind kind = pictureKind(bytes);
        long dw = 0, dh = 0;
        if (kind == PictureKind::Svg && bytes.size() < (1u << 20)) {
            img.svg = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(),
                                                nullptr);
            gdouble w = 0, h = 0;
            // Drawn at its box's size on the page, but a drawing that claims more than a
            // picture may have is refused like one.
            if (img.svg && rsvg_handle_get_intrinsic_size_in_pixels(img.svg, &w, &h) && w >= 1 && h >= 1 &&
                w <= MAX_IMAGE_SIDE && h <= MAX_IMAGE_SIDE && takePixels(std::lround(w), std::lround(h))) {
                img.width = static_cast<int>(std::lround(w));
                img.height = static_cast<int>(std::lround(h));
            } else if (img.svg) {
                g_object_unref(img.svg);
                img.svg = nullptr;
            }
        } else if (kind != PictureKind::Svg && kind != PictureKind::Unknown && bytes.size() < (1u << 24) &&
                   declaredSize(kind, bytes, dw, dh) && takePixels(dw, dh)) {
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            SDL_Surface* raw = nullptr;
            if (rw) {
                // The decoder of the kind found, never one that guesses from the bytes.
                raw = kind == PictureKind::Png   ? IMG_LoadPNG_RW(rw)
                      : kind == PictureKind::Gif ? IMG_LoadGIF_RW(rw)
                                                 : IMG_LoadJPG_RW(rw);
                SDL_RWclose(rw);
            }
            if (raw && raw->w > 0 && raw->h > 0 && raw->w <= dw && raw->h <= dh) {
                SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
                if (s) {
                    img.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s->w, s->h);
                    img.width = s->w;
                    img.height = s->h;
                    unsigned char* dst = cairo_image_surface_get_data(img.surface);
                    const int stride = cairo_image_surface_get_stride(img.surface);
                    for (int y = 0; y < s->h; ++y) {
                        const auto* in = reinterpret_cast<const std::uint32_t*>(
                            static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
                        auto* out = reinterpret_cast<std::uint32_t*>(dst + y * stride);
                        for (int x = 0; x < s->w; ++x) {
                            // cairo wants premultiplied alpha.
                            const std::uint32_t p = in[x];
                            const std::uint32_t a = p >> 24;
                            const auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
                            out[x] = (a << 24) | (pm((p >> 16) & 0xFF) << 16) | (pm((p >> 8) & 0xFF) << 8) |
                                     pm(p & 0xFF);
                        }
                    }
                    cairo_surface_mark_dirty(img.surface);
                    SDL_FreeSurface(s);
                }
            }
            if (raw) SDL_FreeSurface(raw);
        }
        if (auto t = m_tiles.find(url); t != m_tiles.end()) {
            m_tilePixels -=
                long(cairo_image_surface_get_width(t->second)) * cairo_image_surface_get_height(t->second);
            cairo_surface_destroy(t->second);
            m_tiles.erase(t);
        }
        if (auto old = m_images.find(url); old != m_images.end()) {
            if (old->second.surface) cairo_surface_destroy(old->second.surface);
            if (old->second.svg) g_object_unref(old->second.svg);
        }
        m_images[url] = img; // a broken picture is remembered as none, not asked for again
    }

    void relayout(int width, int height) {
        m_width = std::max(1, width);
        m_height = std::max(1, height);
        const auto start = Clock::now();
        if (m_doc) m_doc->render(m_width);
        checkTime(start);
    }

    Raster draw(double scale) const {
        Raster r;
        scale = std::clamp(scale, 0.05, 8.0);
        // The raster covers the page's set size, not its content: 320 by 50 at scale 1.5 gives 480
        // by 75, and content below the set height is cut off.
        r.width = std::max(1, static_cast<int>(std::lround(m_width * scale)));
        r.height = std::max(1, static_cast<int>(std::lround(m_height * scale)));
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width, r.height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1); // a browser's blank page is white
        cairo_paint(cr);
        cairo_scale(cr, scale, scale);
        if (m_doc) {
            litehtml::position clip(0, 0, m_width, m_height);
            auto* self = const_cast<Container*>(this); // litehtml's container calls are not const
            // Each draw starts with an empty stack, since a leftover box would clip the whole
            // page.
            self->m_clips.clear();
            m_doc->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
        }
        // The context goes first and the surface is flushed, so that all drawing has reached the
        // memory read below.
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        r.pixels.resize(std::size_t(r.width) * r.height);
        for (int y = 0; y < r.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < r.width; ++x) {
                // Opaque after the white ground; un-premultiply anyway for pages drawn on clear.
                const std::uint32_t p = row[x];
                const std::uint32_t a = p >> 24;
                // Opaque pixels are the same in both forms. Clear ones are copied too, which keeps
                // the division below from dividing by zero.
                if (a == 0xFF || a == 0) {
                    r.pixels[std::size_t(y) * r.width + x] = p;
                    continue;
                }
                // Undoes the premultiplying with rounding: 100 at alpha 128 gives (25500 + 64) /
                // 128 = 199. The cap at 255 keeps a channel from spilling into its neighbour's
                // bits.
                const auto un = [a](std::uint32_t c) {
                    return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
                };
                r.pixels[std::size_t(y) * r.width + x] =
                    (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
            }
        }
        cairo_surface_destroy(surface);
        return r;
    }

    // Takes page pixels as used by layout, not raster pixels, so a caller showing a scaled raster
    // must divide by the scale first. Returns an empty string when no link was hit.
    std::string tap(int x, int y) {
        m_clicked.clear();
        if (!m_doc) return {};
        litehtml::position::vector boxes;
        // The order matters: moving over finds the element at the point, press and release then
        // make the click, and leaving drops the hover state. The page is not scrolled here, so
        // both coordinate pairs are the same. The boxes to repaint are not used because draw
        // paints the whole page.
        m_doc->on_mouse_over(x, y, x, y, boxes);
        m_doc->on_lbutton_down(x, y, x, y, boxes);
        m_doc->on_lbutton_up(x, y, x, y, boxes);
        m_doc->on_mouse_leave(boxes);
        return m_clicked;
    }

    std::string m_title;
    std::string m_error;
    std::set<std::string> m_wanted;
    std::set<std::string> m_wantedSheets;
    int m_width, m_height;
    // Null when litehtml made no document. Its fonts are freed through this object, so the
    // destructor resets it first.
    litehtml::document::ptr m_doc;

  private:
    static void setColor(cairo_t* cr, const litehtml::web_color& c) {
        cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
    }
    static bool colorEq(const litehtml::web_color& a, const litehtml::web_color& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
    }
    // Only adds a path; the caller fills it or clips to it. Corners are circular, taking the
    // horizontal radius for both directions.
    static void roundedRect(cairo_t* cr, const litehtml::position& p, const litehtml::border_radiuses& r) {
        const double x = p.x, y = p.y, w = p.width, h = p.height;
        // No radius may exceed half the shorter side, or the arcs would cross: a box of 100 by 20
        // with radius 50 gets 10.
        const double lim = std::max(0.0, std::min(w, h) / 2);
        const auto cap = [lim](int v) { return std::clamp(double(v), 0.0, lim); };
        const double tl = cap(r.top_left_x), tr = cap(r.top_right_x), br = cap(r.bottom_right_x),
                     bl = cap(r.bottom_left_x);
        // Without a fresh sub-path the first arc would be joined by a line to the path before it,
        // such as the outer edge of a border ring.
        cairo_new_sub_path(cr);
        if (tl + tr + br + bl <= 0) {
            cairo_rectangle(cr, x, y, w, h);
            return;
        }
        // Clockwise from the top right, with angles measured in cairo's downward y. Each arc is
        // joined to the last by a straight line, which forms the sides.
        cairo_arc(cr, x + w - tr, y + tr, tr, -M_PI / 2, 0);
        cairo_arc(cr, x + w - br, y + h - br, br, 0, M_PI / 2);
        cairo_arc(cr, x + bl, y + h - bl, bl, M_PI / 2, M_PI);
        cairo_arc(cr, x + tl, y + tl, tl, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    }
    // Every clip narrows the one before, so nested boxes intersect. Callers wrap it in cairo_save
    // and cairo_restore, as a clip cannot be widened otherwise, and call it before building their
    // own path, because it uses up the current one.
    void applyClip(cairo_t* cr) const {
        for (const auto& c : m_clips) {
            cairo_rectangle(cr, c.x, c.y, c.width, c.height);
            cairo_clip(cr);
        }
    }

    std::string m_base;
    std::string m_pageUrl;
    std::map<std::string, std::string> m_sheets; // supplied, by address (empty: left out)
    std::set<std::string> m_given;               // sheets handed out in this parse
    std::size_t m_sheetRules = 0;
    std::string m_clicked;
    std::map<std::string, Image> m_images;
    std::map<std::string, Gradient> m_gradients;     // read once, by address
    std::map<std::string, cairo_surface_t*> m_tiles; // drawings made into pixels, by address
    long m_tilePixels = 0;
    long m_pixels = 0; // of the pictures taken, against the page's budget
    std::vector<litehtml::position> m_clips;
    PangoFontMap* m_fontMap = nullptr;
    PangoContext* m_context = nullptr;
    PangoLayout* m_measure = nullptr;
};

HtmlPage::HtmlPage(const std::string& html, const std::string& baseUrl, int width, int height)
    : m_container(std::make_unique<Container>(baseUrl, width, height)) {
    // litehtml reads up to the first NUL; a page with one inside is cut there, as browsers
    // would show garbage after it anyway.
    m_html = libraryCssInPage(html.substr(0, std::strlen(html.c_str())));
    m_container->parse(m_html);
}

std::vector<std::string> HtmlPage::wantedStylesheets() const {
    if (!m_container->m_error.empty()) return {};
    return {m_container->m_wantedSheets.begin(), m_container->m_wantedSheets.end()};
}

void HtmlPage::addStylesheet(const std::string& url, const std::string& css) {
    m_container->addStylesheet(url, css);
}

void HtmlPage::reparse() {
    m_container->parse(m_html);
}

// Defined here because Container is a complete type only in this source file, and destroying the
// unique_ptr needs that.
HtmlPage::~HtmlPage() = default;

const std::string& HtmlPage::title() const {
    return m_container->m_title;
}

const std::string& HtmlPage::error() const {
    return m_container->m_error;
}

// A sorted copy without duplicates, so the caller may call addImage while going through it.
std::vector<std::string> HtmlPage::wantedImages() const {
    return {m_container->m_wanted.begin(), m_container->m_wanted.end()};
}

// The address must be exactly as wantedImages gave it, since it is the key used for drawing. Empty
// bytes can report a failed fetch: the picture is then recorded as unusable.
void HtmlPage::addImage(const std::string& url, const std::string& bytes) {
    m_container->addImage(url, bytes);
}

void HtmlPage::layout(int width, int height) {
    m_container->relayout(width, height);
}

Raster HtmlPage::draw(double scale) const {
    return m_container->draw(scale);
}

std::string HtmlPage::tap(int x, int y) {
    return m_container->tap(x, y);
}

// The height the content took at the current width, which may be more or less than height(); 0
// when there is no document.
int HtmlPage::contentHeight() const {
    return m_container->m_doc ? m_container->m_doc->height() : 0;
}

// The width in use, which is at least 1 even if a smaller one was asked for.
int HtmlPage::width() const {
    return m_container->m_width;
}
int HtmlPage::height() const {
    return m_container->m_height;
}

} // namespace vako::platform::html
