// The eavesdrop pieces' asset contract, and the promise the conversations were written to: each
// page fits the message box (four lines of 22 characters in the game's font) at every window
// scale, wrapped the way the box wraps it.
#include "data/GuestPro.hpp"
#include "platform/clips.hpp"
#include "platform/sdl/font_chain.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

using namespace vako::platform;

namespace {

// VAKO_SOURCE_DIR comes from the build, so the tests read the assets of the source tree whatever
// directory they are started in.
const std::filesystem::path kAssets = std::filesystem::path(VAKO_SOURCE_DIR) / "assets";

// A missing child and a child of another kind both come back as null, because dynamic_cast passes
// null on; one null check therefore covers name and kind. The pointer owns nothing, so the clip
// returned by create must stay alive while it is used.
template <class T> T* at(const DisplayObjectContainer& root, const std::string& name) {
    return dynamic_cast<T*>(root.getChildByName(name));
}

// ASSERT guards the pointers that are dereferenced afterwards; the other lookups use EXPECT, so
// one run reports several missing pieces.
TEST(SerifAssets, PiecesTheCodeLooksUpExistWithTheirKindsAndFrames) {
    ClipLibrary lib(kAssets);
    auto pop = lib.create("SerifPop");
    ASSERT_NE(at<TextField>(*pop, "msg_text"), nullptr);
    auto* waku = at<MovieClip>(*pop, "serif_waku");
    ASSERT_NE(waku, nullptr);
    EXPECT_EQ(waku->totalFrames(), 3) << "a spoken line, the question, a couple scene's page";
    EXPECT_NE(waku->hitArea, nullptr) << "the frame is the tap area";
    EXPECT_NE(at<MovieClip>(*pop, "_cursor"), nullptr);
    for (const char* button : {"yes_btn", "no_btn"}) {
        auto* b = at<MovieClip>(*pop, button);
        ASSERT_NE(b, nullptr) << button;
        ASSERT_NE(b->hitArea, nullptr) << button;
        // Asked for in the popup's space, not the button's, so the 88-unit minimum holds for the
        // area as it is placed on the popup.
        const Rect r = b->hitArea->getBounds(pop.get());
        EXPECT_GE(r.width, 88) << button;
        EXPECT_GE(r.height, 88) << button;
    }
    EXPECT_EQ(lib.create("BlackoutPop")->totalFrames(), 36);
    auto banner = lib.create("CompletionRateClip");
    EXPECT_GE(banner->totalFrames(), 2);
    auto* in = at<MovieClip>(*banner, "_in");
    ASSERT_NE(in, nullptr);
    EXPECT_NE(at<TextField>(*in, "compPer_text"), nullptr);
    auto board = lib.create("SerifBoard");
    for (const char* line : {"msg1", "msg2", "msg3", "msg4"})
        EXPECT_NE(at<TextField>(*board, line), nullptr) << line;
    auto scene = lib.create("StartScene");
    for (const char* child : {"serif_board", "compPer_mc", "serif_pop", "blackout_pop"})
        EXPECT_NE(at<MovieClip>(*scene, child), nullptr) << child;
    // The banner comes after the blackout so that a couple scene's first hearing shows both.
    EXPECT_GT(scene->getChildIndex(scene->getChildByName("compPer_mc")),
              scene->getChildIndex(scene->getChildByName("blackout_pop")));
}

TEST(SerifAssets, EveryPageFitsTheMessageBoxAtEveryWindowScale) {
    ClipLibrary lib(kAssets);
    auto pop = lib.create("SerifPop");
    const auto& box = *at<TextField>(*pop, "msg_text");
    // The styles below turn wrapping on by themselves. Without this check the test could measure a
    // wrap that the box itself does not do.
    ASSERT_TRUE(box.wordWrap);
    sdl::FontChain fonts;
    // 640 x 960, 1280 x 800, 720 x 1560, and a large desktop window.
    for (const double scale : {1.0, 800.0 / 960, 720.0 / 640, 2.0}) {
        sdl::TextStyle style;
        // Each measure is rounded to whole pixels on its own, so a page that fits at scale 1 can
        // still fail at another. A size of 10 becomes 8 at 800/960 (8.33) and 11 at 720/640
        // (11.25).
        style.sizePx = static_cast<int>(std::lround(box.size * scale));
        style.leadingPx = static_cast<int>(std::lround(box.leading * scale));
        style.boxWidthPx = static_cast<int>(std::lround(box.width_ * scale));
        style.wordWrap = true;
        // The line advance includes the leading; without it the font's own height is left. It must
        // be above zero, or the height check below would pass on an empty measure.
        const int fontHeight = fonts.lineAdvance(style) - style.leadingPx;
        for (int n = 0; n < vako::GuestPro::SERIF_NUM_MAX; ++n) {
            const auto& serif = vako::GuestPro::getGuestSerif(n);
            for (int f = 0; f < 4; ++f) {
                // An unused field has no page to measure.
                if (serif[f].empty()) continue;
                const auto lines = fonts.breakLines(serif[f], style);
                EXPECT_LE(lines.size(), 4u)
                    << "conversation " << n << " field " << f << " at scale " << scale;
                // The last line has no leading under it, so one is taken off. Four lines with an
                // advance of 30 and a leading of 6 need 4 * 30 - 6 = 114 pixels, not 120.
                const int height =
                    static_cast<int>(lines.size()) * fonts.lineAdvance(style) - style.leadingPx;
                EXPECT_LE(height, std::lround(box.height_ * scale))
                    << "conversation " << n << " field " << f << " at scale " << scale;
                // The line count alone would not show a line that was left wider than the box.
                for (const auto& line : lines)
                    EXPECT_LE(fonts.lineWidth(line, style), style.boxWidthPx)
                        << "conversation " << n << " field " << f << " at scale " << scale;
            }
        }
        EXPECT_GT(fontHeight, 0);
    }
    // And the box is no wider than 22 characters need: a 23rd full-width character wraps.
    sdl::TextStyle style;
    style.sizePx = static_cast<int>(box.size);
    style.boxWidthPx = static_cast<int>(box.width_);
    style.wordWrap = true;
    std::string line;
    for (int i = 0; i < 23; ++i)
        line += "あ";
    // Exactly two lines: a single one would mean that the box has room for a 23rd character.
    EXPECT_EQ(fonts.breakLines(line, style).size(), 2u);
}

TEST(SerifAssets, EveryDeskLineFitsTheSpeechBoard) {
    ClipLibrary lib(kAssets);
    auto board = lib.create("SerifBoard");
    // Measured in the board's space, where the fields' x and y also lie, so the two can be
    // compared directly.
    const Rect plate = board->getChildByName("bg")->getBounds(board.get());
    sdl::FontChain fonts;
    // The longest lines the desk says: a VIP guest's rate at the dearest room, and the cleaning notice.
    const char* lines[] = {"いらっしゃいませ。いっぱく8000Gです。",
                           "そうじちゅうです。しばらくおまちください。", "まんしつです。",
                           "またおたちよりください。"};
    for (const char* name : {"msg1", "msg2", "msg3", "msg4"}) {
        const auto& field = *at<TextField>(*board, name);
        // scaleX counts here because a squeezed field takes less paper. With x 20, width 200 and
        // scaleX 0.9 the right edge is at 200, which passes on a plate ending at 210, since the
        // limit is 203.
        EXPECT_LE(field.x + field.width_ * field.scaleX, plate.x + plate.width - 7)
            << name << " runs off the paper";
        EXPECT_GE(field.y, plate.y + 7) << name;
        EXPECT_LE(field.y + field.height_, plate.y + plate.height - 7) << name;
        // No wrapping is set: each desk line is measured as one unbroken line and has to fit every
        // one of the four fields. The width is compared without scaleX, which narrows text and
        // field alike.
        for (const double scale : {1.0, 800.0 / 960, 720.0 / 640, 2.0}) {
            sdl::TextStyle style;
            style.sizePx = static_cast<int>(std::lround(field.size * scale));
            for (const char* line : lines)
                EXPECT_LE(fonts.lineWidth(sdl::decodeUtf8(line), style), std::lround(field.width_ * scale))
                    << line << " at scale " << scale;
        }
    }
}

} // namespace
