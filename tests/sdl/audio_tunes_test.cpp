// The tune files themselves: each loops on a whole bar with every track ending there, lasts
// long enough for where it plays (the day's tune a minute and a half or more, so that a day
// does not keep coming back to the same phrase), and is what its text score makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <iterator>
#include <set>
#include <vector>

#include "platform/sdl/audio_midi.hpp"

namespace vako::test {
namespace {

using platform::sdl::readMidiFacts;

// Checks the shipped tunes from two sides. readMidiFacts supplies track ends, bar length and
// duration, while the small reader notesOf pulls out the notes themselves for the checks on
// velocity and key. Both read the .mid files in the source tree, and a further test rebuilds each
// from its score and compares the bytes, so a score and its .mid must change together.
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
    // The first track's end serves as the loop point; a track ending earlier or later would fall
    // out of step when the tune repeats.
    const std::uint32_t loop = facts->trackEnds.front();
    for (std::uint32_t end : facts->trackEnds)
        EXPECT_EQ(end, loop);
    // A bar is ppq ticks times the beats in it: with 480 ticks and 4 beats, 1920, so the loop must
    // be a multiple of that.
    EXPECT_EQ(loop % (facts->ppq * static_cast<std::uint32_t>(facts->beatsPerBar)), 0u);
    EXPECT_GE(facts->seconds(loop), GetParam().minSeconds);
    EXPECT_LE(facts->seconds(loop), GetParam().maxSeconds);
}

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_P(TuneFileTest, IsWhatItsScoreMakes) {
    // Runs an empty script just to learn whether the interpreter starts; without one the test is
    // skipped, not failed.
    if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    // The tune's name is part of the file name, so the four instances do not overwrite each other
    // when run in parallel.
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

struct Note {
    std::uint32_t tick;
    int channel, key, velocity;
};

// The note-ons of a Standard MIDI File, track by track (a reader just big enough for our tunes).
std::vector<std::vector<Note>> notesOf(const std::filesystem::path& path) {
    const std::string b = bytesOf(path);
    std::vector<std::vector<Note>> tracks;
    // MIDI lengths are big-endian. Each byte goes through uint8_t first because char may be
    // signed, and a byte of 0x80 or more would otherwise spread its sign over the upper bits.
    auto u32 = [&](std::size_t i) {
        return (std::uint32_t(std::uint8_t(b[i])) << 24) | (std::uint32_t(std::uint8_t(b[i + 1])) << 16) |
               (std::uint32_t(std::uint8_t(b[i + 2])) << 8) | std::uint32_t(std::uint8_t(b[i + 3]));
    };
    // Skips the header chunk: 8 bytes of tag and length, then 6 of data.
    std::size_t pos = 14;
    while (pos + 8 <= b.size() && b.compare(pos, 4, "MTrk") == 0) {
        const std::size_t end = pos + 8 + u32(pos + 4);
        std::size_t i = pos + 8;
        std::uint32_t tick = 0;
        // Kept from event to event, because a MIDI event may omit its status byte when it repeats
        // the previous one (running status).
        int status = 0;
        // Reads a variable-length number, seven bits a byte, the top bit meaning that more follow:
        // 0x81 0x48 gives 1 * 128 + 72 = 200.
        auto vlq = [&] {
            std::uint32_t v = 0;
            while (i < end) {
                const auto c = std::uint8_t(b[i++]);
                v = (v << 7) | (c & 0x7F);
                if (!(c & 0x80)) break;
            }
            return v;
        };
        tracks.emplace_back();
        while (i < end) {
            tick += vlq();
            // A byte below 0x80 is already data, so it stays unread here and the old status holds.
            if (std::uint8_t(b[i]) & 0x80) status = std::uint8_t(b[i++]);
            if (status == 0xFF) {
                ++i; // meta type
                // vlq() moves i past the length bytes itself; the sum then starts from that new
                // position, as the right side of += is evaluated first since C++17.
                i += vlq();
            } else if (status == 0xF0 || status == 0xF7) {
                i += vlq();
            } else {
                const int type = status & 0xF0;
                const int a = std::uint8_t(b[i]);
                // Program change and channel pressure carry one data byte, the other channel
                // messages two. A wrong count would put every later event of the track out of
                // step.
                const int two = (type == 0xC0 || type == 0xD0) ? 0 : 1;
                const int v = two ? std::uint8_t(b[i + 1]) : 0;
                i += 1 + two;
                // A note-on with velocity 0 is a note-off by convention, so it is not counted.
                if (type == 0x90 && v > 0) tracks.back().push_back({tick, status & 0x0F, a, v});
            }
        }
        pos = end;
    }
    return tracks;
}

TEST_P(TuneFileTest, EveryPartBreathes) {
    // Written velocities are shaped by phrase and beat: no part plays every note alike.
    const auto tracks = notesOf(kMusic / (GetParam().name + ".mid"));
    int parts = 0;
    for (const auto& t : tracks) {
        // Tracks with few or no notes, such as one holding only tempo data, are too short to
        // judge.
        if (t.size() < 16) continue;
        std::set<int> velocities;
        for (const auto& n : t) velocities.insert(n.velocity);
        EXPECT_GE(velocities.size(), 5u) << "track " << parts;
        ++parts;
    }
    // Without this a file whose tracks were all skipped above would pass.
    EXPECT_GE(parts, 3);
}

TEST(TuneKeys, EachMoodHasItsOwnKey) {
    // The lowest pitched note on the first beat is the home chord's root: four moods, four keys.
    std::set<int> tonics;
    for (const char* name : {"Main1Sound", "Main2Sound", "Main3Sound", "Main4Sound"}) {
        // One above the highest MIDI key, 127, so it also marks that no note was found.
        int lowest = 128;
        // Channel 9, counted from 0, is percussion by the General MIDI convention, where keys
        // choose drums and not pitches.
        for (const auto& t : notesOf(kMusic / (std::string(name) + ".mid")))
            for (const auto& n : t)
                if (n.tick == 0 && n.channel != 9) lowest = std::min(lowest, n.key);
        ASSERT_LT(lowest, 128) << name;
        // Dropping the octave leaves the pitch class: keys 36 and 48 both give 0 and would count
        // as the same key.
        tonics.insert(lowest % 12);
    }
    EXPECT_EQ(tonics.size(), 4u);
}

TEST(MidiFactsTest, RefusesWhatIsNotAMidiFile) {
    const auto path = std::filesystem::temp_directory_path() / "vako_not_midi.mid";
    // An empty file, a bare header that announces two tracks but has none, and another format. The
    // length 14 is given because the header's zero bytes would otherwise end the string.
    for (const std::string& content :
         {std::string(), std::string("MThd\0\0\0\6\0\1\0\2\1\xe0", 14), std::string("RIFF1234WAVEfmt ")}) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before it is read, and each opening truncates the last content.
        std::ofstream(path, std::ios::binary) << content;
        EXPECT_FALSE(readMidiFacts(path));
    }
    std::filesystem::remove(path);
}

} // namespace
} // namespace vako::test
