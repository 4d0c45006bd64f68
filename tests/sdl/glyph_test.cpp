// Every text the player may see must be drawable with our fonts, in the body face and in the
// numerals face (where the numeral font must draw every digit and letter itself, not leave it
// to the body). The texts are kept in tests/sdl/data/player_texts.txt; texts under data/ (the
// conversations) and the text children of the clip definitions are checked too, each in its
// own face.
#include "platform/sdl/font_chain.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sdl = vako::platform::sdl;
namespace fs = std::filesystem;

namespace {
// Feeds texts from three sources through one FontChain and reports the characters its fonts cannot
// draw. missingGlyphs finds those that no font covers, and leftToTheBody those that the numeral
// font should have drawn but did not; this helper turns either result into a readable list with
// code points, which keeps invisible characters identifiable. The player texts are also rendered
// in both faces, while the other two sources are only checked for coverage.
std::string describe(const std::u32string& missing) {
    std::ostringstream out;
    for (char32_t c : missing)
        out << "'" << sdl::encodeUtf8(std::u32string(1, c)) << "' (U+" << std::hex << std::uppercase
            << unsigned(c) << std::dec << ") ";
    return out.str();
}

class SdlGlyphs : public ::testing::Test {
  protected:
    // SDL_ttf must be running before the chain opens its fonts. A failed assertion here keeps the
    // test body from running with a null or incomplete chain.
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        fonts = std::make_unique<sdl::FontChain>();
        ASSERT_TRUE(fonts->hasNumeralFont()) << sdl::NUMERAL_FONT << " (fonts-comfortaa) is not installed";
    }
    // Characters the numerals face means to draw in its own font but left to the body.
    std::u32string leftToTheBody(const std::string& text) {
        // faceRuns splits the text by the font that will draw each piece. A numeral character in a
        // run of another slot has fallen back, and is listed once however often it occurs.
        sdl::TextStyle style;
        style.face = vako::platform::TextFace::Numerals;
        std::u32string left;
        for (const auto& run : fonts->faceRuns(sdl::decodeUtf8(text), style))
            for (char32_t c : run.text)
                if (sdl::isNumeralChar(c) && run.slot != sdl::FontSlot::Numerals &&
                    left.find(c) == std::u32string::npos)
                    left.push_back(c);
        return left;
    }
    // The fonts have to be closed while SDL_ttf is still up, so the chain goes first.
    void TearDown() override {
        fonts.reset();
        TTF_Quit();
    }
    // Checks every line of a file; returns how many lines were checked.
    int checkFile(const fs::path& file, bool render) {
        // The checks in this function are EXPECTs because the fatal ASSERT forms need a void
        // return; a file that cannot be opened fails here and then counts 0 lines.
        std::ifstream in(file);
        EXPECT_TRUE(in) << file;
        std::string line;
        int lineNo = 0, checked = 0;
        while (std::getline(in, line)) {
            // Counted before comments and blank lines are skipped, so that messages give the line
            // number an editor shows.
            ++lineNo;
            if (line.empty() || line[0] == '#') continue;
            // The files write a line break as a backslash and an n. Each turn replaces one pair
            // with a real newline, so the search runs out in the end.
            for (std::size_t at; (at = line.find("\\n")) != std::string::npos;)
                line.replace(at, 2, "\n");
            const std::u32string missing = fonts->missingGlyphs(line);
            EXPECT_TRUE(missing.empty()) << file.filename().string() << ":" << lineNo << " \"" << line
                                         << "\" has characters neither font draws: " << describe(missing);
            if (render) {
                sdl::TextStyle style;
                // A 600 pixel box with wrapping on sends long lines through the line breaking too,
                // first in the body face and then in the numerals face.
                style.sizePx = 24;
                style.boxWidthPx = 600;
                style.wordWrap = true;
                EXPECT_TRUE(fonts->render(line, style).surface) << line;
                style.face = vako::platform::TextFace::Numerals;
                EXPECT_TRUE(fonts->render(line, style).surface) << line;
                const std::u32string left = leftToTheBody(line);
                EXPECT_TRUE(left.empty()) << file.filename().string() << ":" << lineNo << " \"" << line
                                          << "\" has characters the numeral font lacks: " << describe(left);
            }
            ++checked;
        }
        return checked;
    }
    std::unique_ptr<sdl::FontChain> fonts;
};
} // namespace

TEST_F(SdlGlyphs, EveryPlayerTextRenders) {
    // The minimum count makes an emptied or mostly commented-out file fail instead of passing with
    // nothing checked.
    EXPECT_GT(checkFile(VAKO_SOURCE_DIR "/tests/sdl/data/player_texts.txt", true), 50);
}

TEST_F(SdlGlyphs, EveryTextUnderDataRenders) {
    const fs::path data = fs::path(VAKO_SOURCE_DIR) / "data";
    if (!fs::is_directory(data)) GTEST_SKIP() << "no data/ yet";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const auto ext = entry.path().extension();
        // Other files under data/ are passed over and do not count, so a directory without .txt or
        // .tsv files ends in a skip.
        if (!entry.is_regular_file() || (ext != ".txt" && ext != ".tsv")) continue;
        checkFile(entry.path(), false);
        ++files;
    }
    if (files == 0) GTEST_SKIP() << "no texts under data/ yet";
}

TEST_F(SdlGlyphs, AMissingCharacterIsNamed) {
    // The first character is covered and must not be listed. The second is an invisible variation
    // selector, which only its code point makes recognisable in a message.
    EXPECT_EQ(describe(fonts->missingGlyphs("あ\U000E0101")), "'\U000E0101' (U+E0101) ");
}

TEST_F(SdlGlyphs, EveryTextOfTheClipDefinitionsRenders) {
    const fs::path clips = fs::path(VAKO_SOURCE_DIR) / "assets" / "clips";
    if (!fs::is_directory(clips)) GTEST_SKIP() << "no clip definitions yet";
    for (const auto& entry : fs::directory_iterator(clips)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With false as the last argument a syntax error gives a discarded value instead of an
        // exception, and the next line passes over such a file.
        const auto def = nlohmann::json::parse(in, nullptr, false);
        if (def.is_discarded() || !def.contains("children") || !def["children"].is_array()) continue;
        for (const auto& child : def["children"]) {
            // value() supplies the default for a missing key, so children without a kind are
            // skipped.
            if (child.value("kind", "") != "text" || !child.contains("text") || !child["text"].is_string())
                continue;
            const std::string text = child["text"].get<std::string>();
            const std::u32string missing = fonts->missingGlyphs(text);
            EXPECT_TRUE(missing.empty())
                << entry.path().filename().string() << " " << child.value("name", "") << " \"" << text
                << "\" has characters neither font draws: " << describe(missing);
            // A child that names no face counts as body text, so only those asking for numerals
            // get the stricter check.
            if (child.value("face", "body") == "numerals") {
                const std::u32string left = leftToTheBody(text);
                EXPECT_TRUE(left.empty())
                    << entry.path().filename().string() << " " << child.value("name", "") << " \"" << text
                    << "\" has characters the numeral font lacks: " << describe(left);
            }
        }
    }
}
