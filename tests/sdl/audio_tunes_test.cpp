// The tune files themselves: each loops on a whole bar with every track ending there, lasts
// long enough for where it plays (the day's tune a minute and a half or more, so that a day
// does not keep coming back to the same phrase), and is what its text score makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <iterator>

#include "platform/sdl/audio_midi.hpp"

namespace vako::test {
namespace {

using platform::sdl::readMidiFacts;

const std::filesystem::path kMusic = std::filesystem::path(VAKO_SOURCE_DIR) / "assets" / "music";

struct Tune {
    std::string name;
    double minSeconds, maxSeconds;
};
void PrintTo(const Tune& t, std::ostream* os) { *os << t.name; }

class TuneFileTest : public ::testing::TestWithParam<Tune> {};

TEST_P(TuneFileTest, EveryTrackEndsOnTheLoopPoint) {
    const auto facts = readMidiFacts(kMusic / (GetParam().name + ".mid"));
    ASSERT_TRUE(facts);
    ASSERT_GE(facts->trackEnds.size(), 3u);
    const std::uint32_t loop = facts->trackEnds.front();
    for (std::uint32_t end : facts->trackEnds)
        EXPECT_EQ(end, loop);
    EXPECT_EQ(loop % (facts->ppq * static_cast<std::uint32_t>(facts->beatsPerBar)), 0u);
    EXPECT_GE(facts->seconds(loop), GetParam().minSeconds);
    EXPECT_LE(facts->seconds(loop), GetParam().maxSeconds);
}

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_P(TuneFileTest, IsWhatItsScoreMakes) {
    if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const auto out = std::filesystem::temp_directory_path() / ("vako_tune_" + GetParam().name + ".mid");
    const std::string command = "python3 '" VAKO_SOURCE_DIR "/tools/music/score2midi.py' '" +
                                (kMusic / (GetParam().name + ".score")).string() + "' '" + out.string() +
                                "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(bytesOf(out), bytesOf(kMusic / (GetParam().name + ".mid")))
        << "regenerate with tools/music/score2midi.py";
    std::filesystem::remove(out);
}

INSTANTIATE_TEST_SUITE_P(Tunes, TuneFileTest,
                         ::testing::Values(Tune{"Main1Sound", 90, 150}, Tune{"Main2Sound", 30, 90},
                                           Tune{"Main3Sound", 30, 90}, Tune{"Main4Sound", 30, 90}),
                         [](const auto& info) { return info.param.name; });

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
