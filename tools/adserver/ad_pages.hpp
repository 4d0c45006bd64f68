// The reference server's pages: adverts for shops and sights of the game's world, drawn with
// our palette, at the sizes the game's slots have. All text is ours and fictional.
#pragma once

#include <string>

namespace vako::adserver {

enum class Slot { Footer, Box300, Box600, FullScreen, OtherApps };

/// Number of different adverts; `pick` chooses one (any integer).
inline constexpr int ADVERT_COUNT = 4;

/// An advert page for `slot`; links go to the advertiser's page on `origin`.
std::string advertPage(Slot slot, int pick, const std::string& origin, int width = 0, int height = 0);
/// The page of our other apps for a `width` x `height` area (the promotions'), its rows
/// sharing the height.
std::string otherAppsPage(const std::string& origin, int width, int height);
/// A picture of the pages ("/img/NAME.svg"), empty when there is none of that name.
std::string picture(const std::string& name);
/// The advertiser's own page (what the system browser opens after a tap).
std::string shopPage(const std::string& name);
/// The advertising network's advert, reached through its redirect chain.
std::string networkAdvert(const std::string& origin, const std::string& marker);
/// The advertising network's public web site.
std::string networkSite();

} // namespace vako::adserver

namespace vako::adserver {

/// Pages that would cost a careless web view its stack, memory or time: what the game must
/// survive from an advertising network. Ours and fictional like every other page here.
enum class Hostile {
    Nested,      ///< 20 000 blocks nested inside one another
    SpanBomb,    ///< 200 table cells claiming 99 999 columns and rows each
    PictureBomb, ///< 16 pictures that each declare or claim an enormous size
    StyleLoop,   ///< its style sheet imports itself for ever
};
std::string hostilePage(Hostile kind, const std::string& origin);
/// The picture bomb's pictures ("/bomb/N"); the same bytes for the same N.
std::string bombPicture(int n);
/// The looping style sheet ("/css/loop.css?n=N"): it colours the page and imports the next.
std::string loopStylesheet(int n);

} // namespace vako::adserver
