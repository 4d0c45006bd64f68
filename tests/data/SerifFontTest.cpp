// Every character the tables show must have a glyph in the game's font or its fallback,
// or the player would see an empty box.
#include "data/GamePro.hpp"
#include "data/GuestPro.hpp"
#include "data/Utf8.hpp"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vako {
namespace {

constexpr const char* kFonts[] = {
    "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf",
    "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf",
};

class SerifFontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        for (const char* path : kFonts) {
            TTF_Font* font = TTF_OpenFont(path, 24);
            ASSERT_NE(font, nullptr) << path << ": " << TTF_GetError();
            fonts_.push_back(font);
        }
    }
    void TearDown() override {
        for (TTF_Font* font : fonts_)
            TTF_CloseFont(font);
        TTF_Quit();
    }

    bool drawable(char32_t c) const {
        for (TTF_Font* font : fonts_)
            if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) return true;
        return false;
    }

    // Characters no font can draw, with the first place each was found.
    void collect(const std::string& text, const std::string& where) {
        for (const char32_t c : testutf8::decode(text))
            if (c != U'\n' && !drawable(c)) missing_.emplace(c, where);
    }

    std::vector<TTF_Font*> fonts_;
    std::map<char32_t, std::string> missing_;
};

TEST_F(SerifFontTest, EveryConversationCharacterHasAGlyph) {
    for (int n = 0; n < GuestPro::SERIF_NUM_MAX; ++n)
        for (int f = 0; f < GuestPro::SERIF_LENGTH_MAX; ++f)
            collect(GuestPro::getGuestSerif(n)[f],
                    "conversation " + std::to_string(n) + " field " + std::to_string(f));
    for (const auto& [c, where] : missing_)
        ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << " '"
                      << testutf8::encode(std::u32string(1, c)) << "' in " << where;
}

TEST_F(SerifFontTest, EveryRoomNameAndRankHasAGlyph) {
    for (int t = 0; t < GamePro::ROOM_TYPE_MAX; ++t) {
        collect(GamePro::getRoomName(t), "room name " + std::to_string(t));
        collect(GamePro::getRoomRank(t), "room rank " + std::to_string(t));
    }
    for (const auto& [c, where] : missing_)
        ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << " in " << where;
}

// The check itself must be able to fail: a character neither font has is reported.
TEST_F(SerifFontTest, ReportsACharacterWithoutGlyph) {
    EXPECT_TRUE(drawable(U'あ'));
    EXPECT_TRUE(drawable(U'\u3000'));  // ideographic space
    EXPECT_FALSE(drawable(U'\uE000')); // private use: in neither font
}

} // namespace
} // namespace vako
