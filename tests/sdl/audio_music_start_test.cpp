// Music is played on one synthesiser whose soundfont loads on a worker: asking for a tune never
// waits for that load, a tune asked for meanwhile starts once it is done, and what was
// replaced or stopped meanwhile never sounds. This test holds the soundfont load by standing in
// for fluidsynth's loader, and counts the synthesisers made and freed.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fluidsynth.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/sdl/audio.hpp"
#include "platform/sdl/audio_effects.hpp"
#include "sdl/audio_capture.hpp"

namespace {

std::atomic<bool> g_holdLoads{false};
std::atomic<bool> g_loadHeld{false};
std::atomic<bool> g_holdTimedOut{false};
std::atomic<bool> g_loadDone{false};
std::atomic<bool> g_failLoads{false};
std::atomic<int> g_liveSynths{0};
std::atomic<int> g_madeSynths{0};
std::mutex g_mutex;
std::condition_variable g_released;
bool g_release = false;

template <class F> F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// Once armed, every soundfont load waits until the test lets it go (or a few seconds pass:
// a play that waited for its load would sit here until then).
extern "C" int fluid_synth_sfload(fluid_synth_t* synth, const char* filename, int reset_presets) {
    using Load = int (*)(fluid_synth_t*, const char*, int);
    static const auto load = real<Load>("fluid_synth_sfload");
    if (g_holdLoads.load()) {
        g_loadHeld = true;
        std::unique_lock lock(g_mutex);
        if (!g_released.wait_for(lock, std::chrono::seconds(5), [] { return g_release; }))
            g_holdTimedOut = true;
    }
    const int id = g_failLoads.load() ? FLUID_FAILED : load(synth, filename, reset_presets);
    g_loadDone = true;
    return id;
}

extern "C" fluid_synth_t* new_fluid_synth(fluid_settings_t* settings) {
    using Make = fluid_synth_t* (*)(fluid_settings_t*);
    static const auto make = real<Make>("new_fluid_synth");
    fluid_synth_t* synth = make(settings);
    if (synth) {
        ++g_liveSynths;
        ++g_madeSynths;
    }
    return synth;
}

extern "C" void delete_fluid_synth(fluid_synth_t* synth) {
    using Free = void (*)(fluid_synth_t*);
    static const auto free = real<Free>("delete_fluid_synth");
    if (synth) --g_liveSynths;
    free(synth);
}

namespace vako::test {
namespace {

using platform::sdl::SdlAudio;

const std::filesystem::path kMusic = std::filesystem::path(VAKO_SOURCE_DIR) / "assets" / "music";

void releaseLoads() {
    {
        std::lock_guard lock(g_mutex);
        g_release = true;
    }
    g_released.notify_all();
}

class MusicStartTest : public DiskAudioTest {
  protected:
    void SetUp() override {
        DiskAudioTest::SetUp();
        // No effects: the only soundfont loaded is the music's.
        std::filesystem::copy_file(kMusic / "Main1Sound.mid", assets() / "music" / "Day.mid");
        std::filesystem::copy_file(kMusic / "Main2Sound.mid", assets() / "music" / "Night.mid");
        platform::sdl::prepareFluidSynth(); // its one synthesiser is not counted
        g_release = false;
        g_loadHeld = false;
        g_holdTimedOut = false;
        g_loadDone = false;
        g_liveSynths = 0;
        g_madeSynths = 0;
        g_failLoads = false;
        g_holdLoads = true;
    }
    void TearDown() override {
        g_holdLoads = false;
        g_failLoads = false;
        releaseLoads();
        DiskAudioTest::TearDown();
    }
};

TEST_F(MusicStartTest, ATuneAskedForDuringTheSoundFontLoadStartsOnceItIsDone) {
    std::size_t releasedAt = 0;
    {
        SdlAudio audio(assets(), m_log);
        ASSERT_TRUE(audio.deviceOpen());
        ASSERT_TRUE(waitUntil([] { return g_loadHeld.load(); }));
        auto day = audio.sound("Day")->play(0.7, 30000);
        EXPECT_TRUE(day->playing());
        EXPECT_FALSE(audio.musicSounding());
        waitForMore(176400); // a second of silence while the soundfont loads
        releasedAt = static_cast<std::size_t>(written() / 4);
        releaseLoads();
        ASSERT_TRUE(waitUntil([&] { return audio.musicSounding(); }));
        waitForMore(2 * 176400);
        EXPECT_TRUE(day->playing());
        day->stop();
        EXPECT_FALSE(day->playing());
    }
    EXPECT_FALSE(g_holdTimedOut) << "the play waited for the soundfont";
    const auto out = captured();
    EXPECT_EQ(peakOf(out, 0, releasedAt), 0);
    EXPECT_GT(peakOf(out, releasedAt), 0.05 * 32767);
    EXPECT_LT(peakOf(out, releasedAt), 0.7 * 32767); // at its own level
}

// What happens to a tune asked for before it could start: each leaves the output silent.
struct Meanwhile {
    const char* name;
    void (*act)(SdlAudio&, platform::SoundChannel& night);
    bool stillTheMusic; ///< the night tune plays on, silently
};
void PrintTo(const Meanwhile& m, std::ostream* os) {
    *os << m.name;
}

class MusicMeanwhileTest : public MusicStartTest, public ::testing::WithParamInterface<Meanwhile> {};

TEST_P(MusicMeanwhileTest, WhatWasUndoneBeforeTheStartNeverSounds) {
    {
        SdlAudio audio(assets(), m_log);
        ASSERT_TRUE(waitUntil([] { return g_loadHeld.load(); }));
        auto night = audio.sound("Night")->play(1.0, 30000);
        GetParam().act(audio, *night);
        releaseLoads();
        ASSERT_TRUE(waitUntil([] { return g_loadDone.load(); }));
        waitForMore(64 * 1024); // the audio thread has the synthesiser now
        waitForMore(4 * 176400);
        EXPECT_EQ(night->playing(), GetParam().stillTheMusic);
        EXPECT_EQ(audio.musicSounding(), GetParam().stillTheMusic);
    }
    const auto out = captured();
    // The synthesiser dithers, but nothing was played on it.
    EXPECT_LE(peakOf(out), 0.002 * 32767);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MusicMeanwhileTest,
    ::testing::Values(Meanwhile{"Stopped", [](SdlAudio&, platform::SoundChannel& night) { night.stop(); },
                                false},
                      Meanwhile{"ReplacedThenStopped",
                                [](SdlAudio& audio, platform::SoundChannel& night) {
                                    auto day = audio.sound("Day")->play(1.0, 30000);
                                    EXPECT_FALSE(night.playing());
                                    EXPECT_TRUE(day->playing());
                                    night.setGain(0.5); // the old handle steers nothing
                                    EXPECT_DOUBLE_EQ(day->gain(), 1.0);
                                    day->stop();
                                },
                                false},
                      Meanwhile{"SilencedByItsGain",
                                [](SdlAudio&, platform::SoundChannel& night) {
                                    night.setGain(0.0);
                                    // It still counts as the music, and starts silent.
                                    EXPECT_TRUE(night.playing());
                                },
                                true}),
    [](const ::testing::TestParamInfo<Meanwhile>& info) { return std::string(info.param.name); });

TEST_F(MusicStartTest, ClosingDuringTheSoundFontLoadWaitsForItAndFreesEverySynthesiser) {
    std::atomic<bool> closed{false};
    std::thread releaser;
    {
        SdlAudio audio(assets(), m_log);
        ASSERT_TRUE(waitUntil([] { return g_loadHeld.load(); }));
        auto day = audio.sound("Day")->play(0.7, 30000);
        releaser = std::thread([&closed] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_FALSE(closed.load()); // the close waits for the load in flight
            releaseLoads();
        });
    }
    closed = true;
    releaser.join();
    EXPECT_FALSE(g_holdTimedOut);
    EXPECT_TRUE(g_loadDone);
    EXPECT_EQ(g_liveSynths.load(), 0);
}

TEST_F(MusicStartTest, TuneChangesMakeNoSynthesiserAndKeepOneAlive) {
    g_holdLoads = false;
    {
        SdlAudio audio(assets(), m_log);
        std::shared_ptr<platform::SoundChannel> music;
        for (int i = 0; i < 6; ++i) {
            music = audio.sound(i % 2 ? "Night" : "Day")->play(0.7, 30000);
            ASSERT_TRUE(waitUntil([&] { return audio.musicSounding(); }));
            waitForMore(16 * 1024);
            EXPECT_EQ(g_liveSynths.load(), 1);
        }
        EXPECT_EQ(g_madeSynths.load(), 1);
        music->stop();
    }
    EXPECT_EQ(g_liveSynths.load(), 0);
}

TEST_F(MusicStartTest, WithoutTheSoundFontMusicPlaysSilentlyAndSaysSoOnce) {
    g_holdLoads = false;
    g_failLoads = true;
    {
        SdlAudio audio(assets(), m_log);
        // Asked for while the soundfont is tried, a tune waits; once it failed, none does.
        ASSERT_TRUE(waitUntil([&] { return !audio.sound("Night")->play(0.7, 30000)->playing(); }));
        EXPECT_EQ(g_liveSynths.load(), 0); // the one it failed on is freed
        for (const char* name : {"Day", "Night", "Day"}) {
            auto music = audio.sound(name)->play(0.7, 30000);
            EXPECT_FALSE(music->playing());
            EXPECT_FALSE(audio.musicSounding());
            music->setGain(0.2);
            EXPECT_DOUBLE_EQ(music->gain(), 0.2);
        }
        ASSERT_EQ(m_log.lines.size(), 1u);
        EXPECT_NE(m_log.lines[0].find("soundfont"), std::string::npos);
    }
    EXPECT_EQ(g_liveSynths.load(), 0);
}

// One track at 120 beats a minute, 96 ticks a beat: a quarter-second note, then a rest to the
// loop point at half a second.
void writeShortTune(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> track = {0x00, 0xC0, 0x00,        // piano
                                             0x00, 0x90, 69,   100,   // note on
                                             0x30, 0x80, 69,   0,     // off after 48 ticks
                                             0x30, 0xFF, 0x2F, 0x00}; // end after 48 more
    std::vector<std::uint8_t> file = {
        'M', 'T', 'h', 'd', 0,   0,   0,   6, 0, 0, 0,
        1,   0,   96,  'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(track.size())};
    file.insert(file.end(), track.begin(), track.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// The notes struck: where the output, in 10 ms steps, leaps to twice what it was 50 ms before.
int onsets(const std::vector<std::int16_t>& out) {
    constexpr std::size_t kStep = 441;
    std::vector<int> peaks;
    for (std::size_t at = 0; at < out.size() / 2; at += kStep)
        peaks.push_back(peakOf(out, at, at + kStep));
    int count = 0;
    for (std::size_t i = 5; i < peaks.size(); ++i) {
        if (peaks[i] < 0.05 * 32767 || peaks[i] < 2 * peaks[i - 5]) continue;
        ++count;
        i += 20; // one note, however its attack rises
    }
    return count;
}

TEST_F(MusicStartTest, ATunePlaysItsPassesAndThenEnds) {
    g_holdLoads = false;
    writeShortTune(assets() / "music" / "Short.mid");
    for (const int passes : {1, 3}) {
        SCOPED_TRACE(passes);
        {
            SdlAudio audio(assets(), m_log);
            auto music = audio.sound("Short")->play(1.0, passes);
            ASSERT_TRUE(waitUntil([&] { return audio.musicSounding(); }));
            // It ends once its last note has died away.
            ASSERT_TRUE(playedOut([&] { return music->playing(); }));
            EXPECT_FALSE(audio.musicSounding());
        }
        EXPECT_EQ(onsets(captured()), passes);
        std::filesystem::remove(m_capture);
    }
}

} // namespace
} // namespace vako::test
