// Every character the tables show must have a glyph in the game's font or its fallback,
// or the player would see an empty box. Checked through the same font chain the game draws with.
#include "Utf8.hpp"
#include "data/GamePro.hpp"
#include "data/GuestPro.hpp"
#include "platform/sdl/font_chain.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace vako {
namespace {

using platform::sdl::FontChain;

class SerifFontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_THROW(
            fonts_ = std::make_unique<FontChain>(platform::sdl::PRIMARY_FONT, platform::sdl::FALLBACK_FONT));
    }

    // Characters no font can draw, with the first place each was found.
    void collect(const std::string& text, const std::string& where) {
        for (const char32_t c : fonts_->missingGlyphs(text))
            missing_.emplace(c, where);
    }

    void expectNoneMissing() {
        for (const auto& [c, where] : missing_)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << " '"
                          << testutf8::encode(std::u32string(1, c)) << "' has no glyph, in " << where;
    }

    std::unique_ptr<FontChain> fonts_;
    std::map<char32_t, std::string> missing_;
};

TEST_F(SerifFontTest, EveryConversationCharacterHasAGlyph) {
    for (int n = 0; n < GuestPro::SERIF_NUM_MAX; ++n)
        for (int f = 0; f < GuestPro::SERIF_LENGTH_MAX; ++f)
            collect(GuestPro::getGuestSerif(n)[f],
                    "conversation " + std::to_string(n) + " field " + std::to_string(f));
    expectNoneMissing();
}

TEST_F(SerifFontTest, EveryRoomNameAndRankHasAGlyph) {
    for (int t = 0; t < GamePro::ROOM_TYPE_MAX; ++t) {
        collect(GamePro::getRoomName(t), "room name " + std::to_string(t));
        collect(GamePro::getRoomRank(t), "room rank " + std::to_string(t));
    }
    expectNoneMissing();
}

// The check itself must be able to fail: a character neither font has is reported.
TEST_F(SerifFontTest, ReportsACharacterWithoutGlyph) {
    EXPECT_EQ(fonts_->missingGlyphs("あ\u3000ア"), U"");           // ideographic space included
    EXPECT_EQ(fonts_->missingGlyphs("あ\xEE\x80\x80"), U"\uE000"); // private use: in neither font
}

} // namespace
} // namespace vako
