/*
 * Builds, as plain strings, the HTML pages, SVG drawings and style sheets that the advert server
 * hands out. Two constant tables hold the adverts and the other apps, and a row's id ties its
 * parts together: a page links to /shop/ plus the id, and shopPage() and picture() find the row
 * again by that id. An unknown name gives an empty string, which the caller has to treat as not
 * found. The last functions build pages, pictures and style sheets that are too deep, too large or
 * endless, for testing a view's limits. Nothing here keeps state, so equal arguments give equal
 * text.
 */
#include "ad_pages.hpp"

#include <algorithm>
#include <array>
#include <iterator>

namespace vako::adserver {

namespace {

// One advert's texts and colours. They are pasted into HTML and CSS without escaping, so they must
// hold no markup characters or quotes, and the colours must be valid CSS values.
struct Advert {
    const char* id;    // names its pictures and its page
    const char* title; // the page title (any title passes the game's page test but the failing ones)
    // The heading on the banner and also the title of the shop page. It differs from `title` for
    // some rows, and the web view tests tell the two pages apart by that.
    const char* name;
    const char* copy;
    const char* detail;
    const char* ground; // banner colours from the palette
    const char* edge;
    const char* ink;
    const char* button;
};

// The order is part of the behaviour, since a pick is an index into this table: the web view tests
// expect xram=4 to show the first row and xram=1 to link to the second. Fewer rows than
// ADVERT_COUNT would still compile but leave null pointers, which the string building below cannot
// take.
constexpr std::array<Advert, ADVERT_COUNT> ADVERTS{{
    {"komugi", "こむぎ亭 焼きたてパン", "パン工房 こむぎ亭", "焼きたてメロンパン、朝7時から！",
     "宿場通り三番地・木曜定休", "#fff1a6", "#cf931c", "#4a2c1a", "#f6a255"},
    {"shiokaze", "しおかぜ堂 旅の雑貨", "港の雑貨店 しおかぜ堂", "旅のおともに、潮風せっけん",
     "港町の桟橋まえ・年中無休", "#c6e6f8", "#5b8fd6", "#2f3f73", "#5b8fd6"},
    {"hoshimi", "星見の丘 展望台", "星見の丘 展望台", "今夜は流れ星日和。丘の上で待ってます",
     "宿から歩いて20分・夜10時まで", "#dccdf2", "#5e3c8c", "#2f3f73", "#9a6ad0"},
    {"yukemuri", "湯けむり温泉 ぽかぽか", "湯けむり温泉 ぽかぽか", "旅の疲れに、湯けむりひとつ",
     "日帰り入浴 300G・タオル付き", "#f9c1cc", "#e0607a", "#4a2c1a", "#e0607a"},
}};

// Maps any pick onto a row, negative ones too. In C++ the remainder keeps the sign, so with four
// rows -1 gives -1, then 3, the last row; 6 gives 2.
const Advert& advert(int pick) {
    const int n = static_cast<int>(ADVERTS.size());
    return ADVERTS[static_cast<std::size_t>(((pick % n) + n) % n)];
}

// `frame` is the page's ground: the banners' edge colour, so that their rounded corners sit in
// a frame of their own rather than on a white page.
std::string head(const std::string& title, const std::string& css, const std::string& frame = "#fffaf0") {
    // Returns the document up to the end of its head; the caller adds the body and the closing
    // tags. The charset stands before the title so that the Japanese text is read as UTF-8. The
    // caller's css comes after the common rules and so can override them, as shopPage() does with
    // the body's margin.
    return "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>" + title +
           "</title>\n<style>\nbody { margin: 0; background-color: " + frame +
           "; }\na { text-decoration: none; }\n" + css + "</style></head>\n";
}

// The icons (100 x 100) and scenes (600 x 260) of each advert: soft flat shapes, dark brown
// outlines 3 units wide, colours of our palette.
std::string icon(const std::string& id) {
    // The stroke is set once on the group and inherited by the shapes; a shape that names its own
    // stroke, such as the steam, overrides it. Open lines need fill="none", or the area they
    // enclose would be painted.
    const std::string open =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
        "<g stroke=\"#4a2c1a\" stroke-width=\"3\" stroke-linejoin=\"round\" stroke-linecap=\"round\">";
    const std::string close = "</g></svg>";
    if (id == "komugi")
        return open +
               "<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"#fff4de\"/>"
               "<path d=\"M18 62 Q18 34 50 32 Q82 34 82 62 Q82 70 72 70 L28 70 Q18 70 18 62 Z\" "
               "fill=\"#eec48c\"/>"
               "<path d=\"M34 42 L40 60 M50 38 L50 62 M66 42 L60 60\" fill=\"none\" stroke=\"#9c6636\"/>"
               "<circle cx=\"75\" cy=\"28\" r=\"7\" fill=\"#f5c542\"/>" +
               close;
    if (id == "shiokaze")
        return open +
               "<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"#fffaf0\"/>"
               "<path d=\"M8 66 Q29 58 50 66 Q71 74 92 66 L90 80 Q50 96 10 80 Z\" fill=\"#8cc8ee\"/>"
               "<path d=\"M22 60 L78 60 L70 72 L30 72 Z\" fill=\"#d39a5c\"/>"
               "<path d=\"M50 20 L50 60 M50 22 L74 52 L50 52\" fill=\"#ffffff\"/>" +
               close;
    if (id == "hoshimi")
        return open +
               "<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"#2f3f73\"/>"
               "<path d=\"M8 72 Q50 48 92 72 L88 82 Q50 100 12 82 Z\" fill=\"#86c97e\"/>"
               "<path d=\"M50 16 L56 30 L71 31 L59 40 L63 55 L50 46 L37 55 L41 40 L29 31 L44 30 Z\" "
               "fill=\"#f5c542\"/>" +
               close;
    if (id == "yukemuri")
        return open +
               "<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"#fff4de\"/>"
               "<path d=\"M20 64 Q20 82 50 82 Q80 82 80 64 Z\" fill=\"#f7a8a8\"/>"
               "<path d=\"M36 54 Q30 44 36 36 Q42 28 36 18 M50 54 Q44 44 50 36 Q56 28 50 18 M64 54 Q58 44 64 "
               "36 Q70 28 64 18\" "
               "fill=\"none\" stroke=\"#e0607a\" stroke-width=\"4\"/>" +
               close;
    // An advert added to the table without a drawing here gets an empty picture, the same answer
    // as an unknown name.
    return {};
}

// Draws the wide picture of the boxes and shop pages. Shapes are painted in the order written, so
// the backdrop must come first. Its 600 x 260 shape is the ratio advertPage() keeps when it scales
// the picture; a new size has to be changed there too.
std::string scene(const std::string& id) {
    const std::string open =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"260\" viewBox=\"0 0 600 260\">";
    // Put into single shapes rather than on a group as in icon(), because the backdrops and small
    // stars carry no outline.
    const std::string outline = "stroke=\"#4a2c1a\" stroke-width=\"3\" stroke-linejoin=\"round\"";
    // The backdrop repeats the advert's `ground` colour, so the picture blends into its box. The
    // hoshimi scene is the exception, with a dark night sky.
    if (id == "komugi")
        return open + "<rect width=\"600\" height=\"260\" fill=\"#fff1a6\"/>" +
               "<rect y=\"190\" width=\"600\" height=\"70\" fill=\"#d39a5c\" " + outline + "/>" +
               "<path d=\"M90 190 L90 96 L200 40 L310 96 L310 190 Z\" fill=\"#fff4de\" " + outline + "/>" +
               "<rect x=\"170\" y=\"120\" width=\"60\" height=\"70\" rx=\"10\" fill=\"#9c6636\" " + outline +
               "/>" +
               "<path d=\"M360 176 Q360 120 430 116 Q500 120 500 176 Q500 188 486 188 L374 188 Q360 188 360 "
               "176 Z\" fill=\"#eec48c\" " +
               outline + "/>" +
               "<path d=\"M400 136 L410 176 M430 130 L430 180 M460 136 L450 176\" fill=\"none\" "
               "stroke=\"#9c6636\" stroke-width=\"3\"/>" +
               "<circle cx=\"520\" cy=\"60\" r=\"28\" fill=\"#f5c542\" " + outline + "/></svg>";
    if (id == "shiokaze")
        return open + "<rect width=\"600\" height=\"260\" fill=\"#c6e6f8\"/>" +
               "<path d=\"M0 170 Q75 150 150 170 Q225 190 300 170 Q375 150 450 170 Q525 190 600 170 L600 260 "
               "L0 260 Z\" fill=\"#5b8fd6\" " +
               outline + "/>" + "<path d=\"M200 150 L400 150 L370 190 L230 190 Z\" fill=\"#d39a5c\" " +
               outline + "/>" + "<path d=\"M300 40 L300 150 M300 46 L380 132 L300 132 Z\" fill=\"#ffffff\" " +
               outline + "/>" + "<circle cx=\"90\" cy=\"70\" r=\"26\" fill=\"#fff1a6\" " + outline + "/>" +
               "<path d=\"M470 80 q10 -10 20 0 q10 -10 20 0\" fill=\"none\" " + outline + "/></svg>";
    if (id == "hoshimi")
        return open + "<rect width=\"600\" height=\"260\" fill=\"#2f3f73\"/>" +
               "<path d=\"M0 210 Q300 120 600 210 L600 260 L0 260 Z\" fill=\"#4f9a5a\" " + outline + "/>" +
               "<rect x=\"280\" y=\"120\" width=\"40\" height=\"50\" fill=\"#fff4de\" " + outline + "/>" +
               "<path d=\"M270 124 L300 96 L330 124 Z\" fill=\"#e4574b\" " + outline + "/>" +
               "<path d=\"M120 40 L128 58 L148 60 L132 72 L137 92 L120 81 L103 92 L108 72 L92 60 L112 58 Z\" "
               "fill=\"#f5c542\" " +
               outline + "/>" +
               "<path d=\"M420 30 L560 90\" stroke=\"#fff1a6\" stroke-width=\"4\" "
               "stroke-linecap=\"round\"/>" +
               "<circle cx=\"560\" cy=\"90\" r=\"8\" fill=\"#fff1a6\"/><circle cx=\"220\" cy=\"60\" r=\"4\" "
               "fill=\"#ffffff\"/>"
               "<circle cx=\"470\" cy=\"140\" r=\"4\" fill=\"#ffffff\"/><circle cx=\"60\" cy=\"130\" r=\"3\" "
               "fill=\"#ffffff\"/></svg>";
    if (id == "yukemuri")
        return open + "<rect width=\"600\" height=\"260\" fill=\"#f9c1cc\"/>" +
               "<path d=\"M60 260 L60 150 Q300 110 540 150 L540 260 Z\" fill=\"#8e867c\" " + outline + "/>" +
               "<path d=\"M100 180 Q300 150 500 180 L500 240 Q300 260 100 240 Z\" fill=\"#8cc8ee\" " +
               outline + "/>" +
               "<path d=\"M220 140 Q205 110 220 85 Q235 60 220 30 M300 130 Q285 100 300 75 Q315 50 300 20 "
               "M380 140 Q365 110 380 85 Q395 60 380 30\" "
               "fill=\"none\" stroke=\"#fffaf0\" stroke-width=\"8\" stroke-linecap=\"round\"/>" +
               "<circle cx=\"520\" cy=\"60\" r=\"24\" fill=\"#fff4de\" " + outline + "/></svg>";
    return {};
}

} // namespace

// The whole advert is one block link, so a tap anywhere on it leads to the shop page. That link is
// absolute, built from `origin`, while pictures are addressed from the root and resolve against
// the page's own address. Width and height count only for the big boxes; the footer and the 300
// box have fixed sizes.
std::string advertPage(Slot slot, int pick, const std::string& origin, int width, int height) {
    const Advert& a = advert(pick);
    const std::string id = a.id;
    const std::string link = origin + "/shop/" + id;
    // Shared by all slots; each slot adds its own sizes after it. The footer test samples a pixel
    // of the first advert's ground colour, so changing that colour in the table changes what the
    // test must expect.
    const std::string colours = std::string(".ad { background-color: ") + a.ground + "; border: 3px solid " +
                                a.edge + "; border-radius: 14px; color: " + a.ink + "; }\n" +
                                ".pill { background-color: " + a.button +
                                "; color: #ffffff; border: 2px solid #4a2c1a; border-radius: 18px; }\n";
    if (slot == Slot::Footer) {
        // The heights add up to the footer's 100 pixels: margin 3, border 3, content 88, border 3,
        // margin 3. A change to one has to be made up in another.
        const std::string css = colours +
                                ".ad { display: block; height: 88px; margin: 3px; }\n"
                                "table { border-spacing: 0; width: 100%; }\n"
                                "td { padding: 0; vertical-align: middle; }\n"
                                ".name { font-size: 25px; font-weight: bold; line-height: 32px; }\n"
                                ".copy { font-size: 17px; line-height: 24px; }\n"
                                ".pill { display: inline-block; font-size: 16px; padding: 6px 14px; }\n"
                                ".tag { font-size: 11px; color: #7a5238; margin-top: 5px; }\n";
        // The icon and button columns have fixed widths and the text column takes what is left.
        // The icon is the only picture, and the web view test counts exactly one request under
        // /img/.
        return head(a.title, css, a.edge) + "<body><a class=\"ad\" href=\"" + link +
               "\"><table><tr>"
               "<td style=\"width: 96px; padding-left: 6px\"><img src=\"/img/" +
               id + "_icon.svg\" width=\"80\" height=\"80\"></td>" + "<td><div class=\"name\">" + a.name +
               "</div><div class=\"copy\">" + a.copy +
               "</div></td>"
               "<td style=\"width: 128px; text-align: center\"><span class=\"pill\">くわしく ▶</span>"
               "<div class=\"tag\">広告</div></td>"
               "</tr></table></a></body></html>\n";
    }
    if (slot == Slot::Box300) {
        // Fills 300 x 250: 238 plus twice 3 of margin and 3 of border is 250, and 300 less the
        // same 12 leaves the picture its width of 288. At the scene's ratio that makes 288 * 260 /
        // 600, about 125 high.
        const std::string css = colours +
                                ".ad { display: block; height: 238px; margin: 3px; text-align: center; }\n"
                                ".name { font-size: 21px; font-weight: bold; margin-top: 4px; }\n"
                                ".copy { font-size: 14px; margin: 2px 8px 8px 8px; }\n"
                                ".pill { font-size: 14px; padding: 5px 16px; }\n"
                                "img { border-radius: 10px; }\n";
        return head(a.title, css, a.edge) + "<body><a class=\"ad\" href=\"" + link + "\"><img src=\"/img/" +
               id +
               "_scene.svg\" width=\"288\" height=\"125\" style=\"margin-top: 3px\">"
               "<div class=\"name\">" +
               a.name + "</div><div class=\"copy\">" + a.copy +
               "</div><span class=\"pill\">くわしく見る ▶</span></a></body></html>\n";
    }
    // The big boxes: the pause dialog's 600 x 500, the full-screen 480 x 400 and the other-apps page.
    const int w = width > 0 ? width : (slot == Slot::FullScreen ? 480 : 600);
    // A height of zero or less means not given, as with the width, and the slot's own size is
    // used.
    const int h = height > 0 ? height : (slot == Slot::FullScreen ? 400 : 500);
    // The 24 are the 12 of margins and borders plus 6 free on each side. Multiplying before
    // dividing matters in whole numbers, as 260 / 600 alone would be 0. A width of 600 gives 576 x
    // 249, and 480 gives 456 x 197.
    const int imgW = w - 24, imgH = imgW * 260 / 600;
    // Text sizes follow the width so that the layout keeps its proportions: 600 gives 35, 22, 16
    // and 20 pixels for name, copy, detail and button, 480 gives 28, 17, 13 and 16. The height
    // loses 12 for margins and borders, which CSS adds outside it.
    const std::string css =
        colours + ".ad { display: block; margin: 3px; text-align: center; height: " + std::to_string(h - 12) +
        "px; }\n" + ".name { font-size: " + std::to_string(w / 17) +
        "px; font-weight: bold; margin-top: 8px; }\n" + ".copy { font-size: " + std::to_string(w / 27) +
        "px; margin: 8px 16px; }\n" + ".detail { font-size: " + std::to_string(w / 36) +
        "px; color: #7a5238; margin-bottom: 14px; }\n" + ".pill { font-size: " + std::to_string(w / 30) +
        "px; padding: 8px 28px; }\n" + "img { border-radius: 12px; }\n";
    // Only the other-apps slot has this extra line; for the other big boxes the empty string
    // leaves the markup unchanged.
    const std::string heading =
        slot == Slot::OtherApps ? "<div class=\"detail\">宿屋の仲間たちのおすすめ</div>" : "";
    return head(a.title, css, a.edge) + "<body><a class=\"ad\" href=\"" + link + "\">" + heading +
           "<img src=\"/img/" + id + "_scene.svg\" width=\"" + std::to_string(imgW) + "\" height=\"" +
           std::to_string(imgH) + "\" style=\"margin-top: 9px\"><div class=\"name\">" + a.name +
           "</div><div class=\"copy\">" + a.copy + "</div><div class=\"detail\">" + a.detail +
           "</div><span class=\"pill\">くわしく見る ▶</span></a></body></html>\n";
}

// Expects the name without its extension: pages ask for komugi_icon.svg, but the comparison is
// with komugi_icon, so the caller must cut off ".svg" first.
std::string picture(const std::string& name) {
    for (const auto& a : ADVERTS) {
        const std::string id = a.id;
        if (name == id + "_icon") return icon(id);
        if (name == id + "_scene") return scene(id);
    }
    return {};
}

namespace {

// Our other apps: all fictional, all ours.
struct OtherApp {
    // The last part of the /shop/ link. It must not repeat an advert's id, because shopPage()
    // searches this table first and would hide the advert's page.
    const char* id;
    const char* name;
    const char* copy;
    const char* face; // icon colours from our palette
    const char* dark;
    // A character drawn as the icon, so the page needs no pictures fetched.
    const char* glyph;
};

constexpr OtherApp OTHER_APPS[] = {
    {"pan", "こむぎベーカリー物語",
     "森の小さなパン屋さんを切り盛りしよう。焼きたての香りでお客さんがいっぱい！", "#ffd2ad", "#cf931c",
     "パ"},
    {"onsen", "ぽかぽか温泉郷", "湯けむりの里に温泉を掘って、旅人をあたためよう。", "#f9c1cc", "#e0607a",
     "湯"},
    {"bokujo", "もこもこ牧場日和", "ひつじとうしの世話をして、ミルクと毛糸を村へとどけよう。", "#c4ecd4",
     "#35703f", "牧"},
    {"tsuri", "しおかぜ釣り日記", "港町の桟橋から、季節の魚をつりあげよう。", "#c6e6f8", "#3a5fa8", "釣"},
    {"hoshi", "ほしぞら天文台", "夜空に星座をつなげて、ふしぎな物語をあつめよう。", "#dccdf2", "#5e3c8c",
     "星"},
};

} // namespace

// Lists the other apps as rows whose height is worked out from the space asked for. Text sizes
// have lower bounds, so a narrow page stays legible: at width 200 the copy is 14 pixels, not 5.
std::string otherAppsPage(const std::string& origin, int width, int height) {
    // Bounding the size first keeps every size derived below positive, even when the caller passes
    // zero or a negative number.
    width = std::clamp(width, 200, 2000);
    height = std::clamp(height, 300, 4000);
    const int n = static_cast<int>(std::size(OTHER_APPS));
    const int headH = std::max(56, height / 12);
    // Shares the height left under the heading among the rows, less 12 for the gap below each. At
    // 960 high the heading takes 80, and (960 - 80 - 16) / 5 - 12 makes rows of 160. At 300 the
    // sum gives 33, so the minimum of 90 applies and the page grows longer than asked.
    const int rowH = std::max(90, (height - headH - 16) / n - 12);
    // Limited by both the row and the page width, to leave room for the text beside it: at 640
    // wide with rows of 160 it is the smaller of 140 and 128.
    const int iconSize = std::min(rowH - 20, width / 5);
    // A line-height equal to the box's height centres the heading and the icon's character
    // vertically. The icon floats left so that name, copy and button text run beside it.
    const std::string css =
        "body { font-family: sans-serif; color: #4a2c1a; width: " + std::to_string(width) +
        "px; margin: 0 auto; }\n"
        ".head { height: " +
        std::to_string(headH) + "px; line-height: " + std::to_string(headH) +
        "px; text-align: center; "
        "font-size: " +
        std::to_string(std::max(20, headH / 2)) +
        "px; font-weight: bold; color: #b03a33; }\n"
        ".app { display: block; color: #4a2c1a; margin: 0 10px 12px 10px; height: " +
        std::to_string(rowH) +
        "px; background-color: #fff4de; "
        "border: 3px solid #9c6636; border-radius: 18px; }\n"
        ".icon { float: left; width: " +
        std::to_string(iconSize) + "px; height: " + std::to_string(iconSize) +
        "px; "
        "line-height: " +
        std::to_string(iconSize) +
        "px; margin: 10px 14px 10px 10px; border: 3px solid #4a2c1a; "
        "border-radius: 22px; text-align: center; font-size: " +
        std::to_string(iconSize / 2) +
        "px; font-weight: bold; }\n"
        ".name { font-size: " +
        std::to_string(std::max(18, width / 24)) +
        "px; font-weight: bold; margin-top: 12px; }\n"
        ".copy { font-size: " +
        std::to_string(std::max(14, width / 36)) +
        "px; margin: 6px 12px 0 0; }\n"
        ".get { font-size: " +
        std::to_string(std::max(13, width / 40)) +
        "px; color: #35703f; font-weight: bold; margin-top: 6px; }\n";
    std::string body = "<body><div class=\"head\">やどやの なかまたち</div>";
    for (const auto& a : OTHER_APPS) {
        // The icon's colours are written inline because they differ for each app, while the style
        // sheet is shared by the rows.
        body += std::string("<a class=\"app\" href=\"") + origin + "/shop/" + a.id +
                "\"><div class=\"icon\" style=\"background-color: " + a.face + "; color: " + a.dark + "\">" +
                a.glyph + "</div><div class=\"name\">" + a.name + "</div><div class=\"copy\">" + a.copy +
                "</div><div class=\"get\">あそんでみる ▶</div></a>";
    }
    return head("やどやの なかまたち", css, "#fffaf0") + body + "</body></html>\n";
}

// Looks the name up among the apps, then the adverts. Text from the request reaches the page only
// after it has matched an id. An unknown name yields an empty string; the HTTP client test expects
// /shop/nothing to answer 404.
std::string shopPage(const std::string& name) {
    for (const auto& a : OTHER_APPS) {
        if (name == a.id)
            return head(a.name, "body { margin: 24px; font-size: 20px; }\n") + "<body><h1>" + a.name +
                   "</h1><p>" + a.copy + "</p><p>近日配信予定です。たのしみにね！</p></body></html>\n";
    }
    for (const auto& a : ADVERTS) {
        if (name == a.id)
            return head(a.name, "body { margin: 24px; font-size: 20px; }\n") + "<body><h1>" + a.name +
                   "</h1><p>" + a.copy + "</p><p>" + a.detail + "</p><p><img src=\"/img/" + name +
                   "_scene.svg\" width=\"600\" height=\"260\"></p></body></html>\n";
    }
    return {};
}

// The advert at the end of the redirect chain. `marker` is the first part of the network's path,
// and the link goes through its click address with the shop as a parameter, not straight to the
// shop page. The web view test waits for this title.
std::string networkAdvert(const std::string& origin, const std::string& marker) {
    const std::string css =
        ".ad { display: block; margin: 3px; background-color: #c4ecd4; border: 3px solid #35703f; "
        "border-radius: 14px; color: #35703f; text-align: center; padding: 10px; }\n"
        ".name { font-size: 24px; font-weight: bold; }\n.tag { font-size: 12px; }\n";
    return head("みどりの広告ネット", css, "#35703f") + "<body><a class=\"ad\" href=\"" + origin + "/" +
           marker +
           "/click?to=shiokaze\"><div class=\"name\">港の雑貨店 "
           "しおかぜ堂</div><div>旅のおともに、潮風せっけん</div>"
           "<div class=\"tag\">みどりの広告ネット</div></a></body></html>\n";
}

// Has the same title as networkAdvert(), so a title alone does not tell the two pages apart.
std::string networkSite() {
    return head("みどりの広告ネット", "body { margin: 24px; }\n") +
           "<body><h1>みどりの広告ネット</h1><p>町のお店と旅人をつなぐ、小さな広告の会社です。</p></body></"
           "html>\n";
}

} // namespace vako::adserver

namespace vako::adserver {

// Each kind is well-formed at its outer level and strains one thing only. All share one title,
// which the web view test expects from the kinds that still complete. The local `head` hides the
// function of that name, so the document is put together by hand at the end.
std::string hostilePage(Hostile kind, const std::string& origin) {
    const auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    std::string body;
    std::string head;
    switch (kind) {
    case Hostile::Nested:
        // The tags are balanced, so it is the depth of 20000 levels that the loader meets, not
        // broken markup. The web view test expects an error event.
        body = repeat("<div>", 20000) + "ふかいふかい森の奥" + repeat("</div>", 20000);
        break;
    case Hostile::SpanBomb:
        // About 8 KB of markup, yet taken literally the row would span 200 * 99999, nearly 20
        // million columns, so a limit on the page's bytes alone does not catch it.
        body = "<table><tr>" + repeat("<td colspan=99999 rowspan=99999>雲</td>", 200) + "</tr></table>";
        break;
    case Hostile::PictureBomb:
        // bombPicture() chooses by the remainder of 4, so the numbers 0 to 15 stand for each of
        // its four kinds four times.
        for (int i = 0; i < 16; ++i)
            body += "<img src=\"" + origin + "/bomb/" + std::to_string(i) + "\">";
        body += "<p>ふわふわ雲菓子店</p>";
        break;
    case Hostile::StyleLoop:
        // Starts the chain that loopStylesheet() continues. The paragraph below has the class
        // `ad`, so the sheets have something to style.
        head = "<link rel=\"stylesheet\" href=\"" + origin + "/css/loop.css?n=1\">";
        body = "<p class=\"ad\">まわる風車の丘</p>";
        break;
    }
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>くもの上の市場</title>" + head +
           "</head><body>" + body + "</body></html>";
}

std::string bombPicture(int n) {
    // PNG stores its numbers with the highest byte first, so 100000 becomes 00 01 86 A0.
    const auto be32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
    };
    switch (((n % 4) + 4) % 4) {
    case 0: // a drawing of 16000 x 16000 behind a long comment
        // The comment pushes the svg tag thousands of bytes back, out of reach of a check that
        // reads only the beginning. It is filled with ~ because a comment may not contain two
        // hyphens in a row. Drawn at full size it would need 256 million pixels, about 1 GB at
        // four bytes each.
        return "<?xml version=\"1.0\"?><!--" + std::string(4000, '~') +
               "--><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16000\" height=\"16000\">"
               "<rect width=\"16000\" height=\"16000\" fill=\"#f9c1cc\"/></svg>";
    case 1: // a PNG header declaring 100000 x 100000
        // The lengths are given because the data contains zero bytes; without them each string
        // would end at the first one. Only zeros follow the header, so the declared size must be
        // judged before any pixels are read.
        return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + be32(100000) + be32(100000) +
               std::string("\x08\x06\0\0\0", 5) + std::string(64, '\0');
    case 2: // a GIF of one pixel whose first frame claims 60000 x 60000
        // GIF stores numbers with the lowest byte first, so 60000 is written as 60 EA and be32 is
        // of no use here. A check of the one-pixel canvas size alone would miss the frame's own
        // size.
        return std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13) +
               std::string("\x2C\0\0\0\0\x60\xEA\x60\xEA\0\x02\x02\x44\x01\0;", 17);
    default: // a drawing as large as a picture may be: the page's pixel budget has room for one
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2048\" height=\"2048\">"
               "<circle cx=\"1024\" cy=\"1024\" r=\"1000\" fill=\"#c6e6f8\"/></svg>";
    }
}

// Each sheet imports the next number, so no address comes twice and remembering visited ones does
// not end the chain; only a limit on the count does. The import must stand before the rules or CSS
// ignores it. Every sheet sets the background the web view test samples, so the page is styled
// wherever the chain is cut. The importing sheet's rules win over the imported ones, so sheet 1
// decides the text size, 13 pixels.
std::string loopStylesheet(int n) {
    return "@import url(\"loop.css?n=" + std::to_string(n + 1) +
           "\");\nbody { background-color: #dccdf2; margin: 0; }\n.ad { color: #2f3f73; font-size: " +
           std::to_string(12 + n % 8) + "px; }\n";
}

} // namespace vako::adserver
