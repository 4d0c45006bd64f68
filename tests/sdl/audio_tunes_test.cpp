// The tune files themselves: each loops on a whole bar with every track ending there, lasts
// 30 to 60 s, and is what its text score makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/sdl/audio_midi.hpp"

namespace vako::test {
namespace {

using platform::sdl::readMidiFacts;

const std::filesystem::path kMusic = std::filesystem::path(VAKO_SOURCE_DIR) / "assets" / "music";

class TuneFileTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TuneFileTest, EveryTrackEndsOnTheLoopPoint) {
    const auto facts = readMidiFacts(kMusic / (GetParam() + ".mid"));
    ASSERT_TRUE(facts);
    ASSERT_GE(facts->trackEnds.size(), 3u);
    const std::uint32_t loop = facts->trackEnds.front();
    for (std::uint32_t end : facts->trackEnds)
        EXPECT_EQ(end, loop);
    EXPECT_EQ(loop % (facts->ppq * static_cast<std::uint32_t>(facts->beatsPerBar)), 0u);
    EXPECT_GE(facts->seconds(loop), 30.0);
    EXPECT_LE(facts->seconds(loop), 60.0);
}

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_P(TuneFileTest, IsWhatItsScoreMakes) {
    if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const auto out = std::filesystem::temp_directory_path() / ("vako_tune_" + GetParam() + ".mid");
    const std::string command = "python3 '" VAKO_SOURCE_DIR "/tools/music/score2midi.py' '" +
                                (kMusic / (GetParam() + ".score")).string() + "' '" + out.string() +
                                "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(bytesOf(out), bytesOf(kMusic / (GetParam() + ".mid")))
        << "regenerate with tools/music/score2midi.py";
    std::filesystem::remove(out);
}

INSTANTIATE_TEST_SUITE_P(Tunes, TuneFileTest,
                         ::testing::Values("Main1Sound", "Main2Sound", "Main3Sound", "Main4Sound"));

TEST(MidiFactsTest, RefusesWhatIsNotAMidiFile) {
    const auto path = std::filesystem::temp_directory_path() / "vako_not_midi.mid";
    for (const std::string& content :
         {std::string(), std::string("MThd\0\0\0\6\0\1\0\2\1\xe0", 14), std::string("RIFF1234WAVEfmt ")}) {
        std::ofstream(path, std::ios::binary) << content;
        EXPECT_FALSE(readMidiFacts(path));
    }
    std::filesystem::remove(path);
}

} // namespace
} // namespace vako::test
