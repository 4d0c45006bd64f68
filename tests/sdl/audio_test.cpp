// The desktop audio measured through SDL's disk driver: what reaches the output, at which
// gain, for how long, and that every handle behaves once its play is over.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/audio.hpp"
#include "sdl/audio_capture.hpp"

namespace vako::test {
namespace {

using platform::sdl::SdlAudio;

constexpr int kFull = 32767;

class AudioTest : public DiskAudioTest {};

TEST_F(AudioTest, PlayedSoundReachesTheOutputAtItsLevel) {
    writeSound("Tone", toneJson(0.4, 100));
    {
        // The block ends the audio before the capture is read back, so the checks after it see a
        // finished recording.
        SdlAudio audio(assets(), m_log);
        ASSERT_TRUE(audio.deviceOpen());
        auto channel = audio.sound("Tone")->play(1.0);
        EXPECT_TRUE(channel->playing());
        ASSERT_TRUE(playedOut([&] { return channel->playing(); }));
    }
    const auto out = captured();
    const Span span = nonSilent(out);
    ASSERT_TRUE(span.found);
    // 100 ms at 44100 frames a second is 4410 frames.
    EXPECT_NEAR(span.frames(), 4410, 20);
    EXPECT_NEAR(peakOf(out), 0.4 * kFull, 0.01 * kFull);
}

// One row of the gain table. The expected peak is the tone's peak times the gain, with the gain
// capped at 2.5 and the product at 1.0: 0.6 at gain 2.5 would be 1.5 and comes out as 1.0.
struct GainCase {
    double tonePeak;
    double gain;
    double expectedPeak; // of full scale
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of GainCase.
void PrintTo(const GainCase& c, std::ostream* os) {
    *os << "tone peak " << c.tonePeak << ", gain " << c.gain << ", expected peak " << c.expectedPeak;
}

// The fixture already brings in ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AudioGainTest : public DiskAudioTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(AudioGainTest, GainScalesAndClampsWithoutWrapping) {
    const GainCase c = GetParam();
    writeSound("Tone", toneJson(c.tonePeak, 100));
    {
        SdlAudio audio(assets(), m_log);
        auto channel = audio.sound("Tone")->play(c.gain);
        // The handle reports the capped gain, not the one asked for: 9.0 reads back as 2.5.
        EXPECT_DOUBLE_EQ(channel->gain(), std::min(c.gain, 2.5));
        ASSERT_TRUE(playedOut([&] { return channel->playing(); }));
    }
    const auto out = captured();
    EXPECT_NEAR(peakOf(out), c.expectedPeak * kFull, 0.01 * kFull);
    // A wrapped sample would leap across the range; a clamped sine only flattens.
    int biggestStep = 0;
    // Samples of the two channels alternate, so the one before on the same channel lies two places
    // back. A wrap from 32767 to -32768 would be a step of 65535, far over the limit below.
    for (std::size_t i = 2; i < out.size(); ++i)
        biggestStep = std::max(biggestStep, std::abs(out[i] - out[i - 2]));
    EXPECT_LT(biggestStep, 4000);
}

// The last three rows reach full scale in different ways: exactly (0.4 at 2.5), by clipping the
// samples (0.6 at 2.5) and by capping the gain (0.4 at 9.0).
INSTANTIATE_TEST_SUITE_P(Gains, AudioGainTest,
                         ::testing::Values(GainCase{0.4, 0.0, 0.0}, GainCase{0.4, 0.5, 0.2},
                                           GainCase{0.4, 1.0, 0.4}, GainCase{0.4, 1.5, 0.6},
                                           GainCase{0.4, 2.0, 0.8}, GainCase{0.4, 2.5, 1.0},
                                           GainCase{0.6, 2.5, 1.0}, GainCase{0.4, 9.0, 1.0}),
                         [](const ::testing::TestParamInfo<GainCase>& info) {
                             // Test names may hold no decimal point and must differ, so both
                             // values are given in hundredths, as in Peak40Gain250. Rounding keeps
                             // a product just under a whole number from losing one.
                             return "Peak" + std::to_string(std::lround(info.param.tonePeak * 100)) + "Gain" +
                                    std::to_string(std::lround(info.param.gain * 100));
                         });

TEST_F(AudioTest, LouderGainGivesMoreEnergy) {
    // At 0.3 the doubled tone peaks at 0.6 and stays clear of clipping, which would flatten it and
    // pull the ratio below 4.
    writeSound("Tone", toneJson(0.3, 100));
    double energy[2] = {};
    for (int i = 0; i < 2; ++i) {
        {
            SdlAudio audio(assets(), m_log);
            auto channel = audio.sound("Tone")->play(i == 0 ? 1.0 : 2.0);
            ASSERT_TRUE(playedOut([&] { return channel->playing(); }));
        }
        for (std::int16_t s : captured())
            energy[i] += static_cast<double>(s) * s;
        // Both runs use the same capture path; without this, a second run that wrote nothing would
        // be measured by the first one's file.
        std::filesystem::remove(m_capture);
    }
    // Energy goes with the square of the amplitude, so twice the gain gives four times as much.
    EXPECT_NEAR(energy[1] / energy[0], 4.0, 0.1);
}

TEST_F(AudioTest, ThreePassesLastThreeTimesAsLong) {
    writeSound("Tone", toneJson(0.4, 100));
    std::size_t frames[2] = {};
    for (int i = 0; i < 2; ++i) {
        {
            SdlAudio audio(assets(), m_log);
            auto channel = audio.sound("Tone")->play(1.0, i == 0 ? 1 : 3);
            ASSERT_TRUE(playedOut([&] { return channel->playing(); }));
        }
        frames[i] = nonSilent(captured()).frames();
        std::filesystem::remove(m_capture);
    }
    // The span runs from the first sounding frame to the last, so gaps between passes would count
    // too: 3 * 4410 = 13230 frames leaves less than half a millisecond for them.
    EXPECT_NEAR(static_cast<double>(frames[1]), 3.0 * frames[0], 20);
}

TEST_F(AudioTest, StopSilencesAtOnce) {
    writeSound("Tone", toneJson(0.4, 100));
    std::size_t silentBytesAfterStop = 0;
    {
        SdlAudio audio(assets(), m_log);
        auto channel = audio.sound("Tone")->play(1.0, 30000); // 50 minutes unless stopped
        waitForMore(64 * 1024);
        channel->stop();
        EXPECT_FALSE(channel->playing());
        // Taken after the stop, so that the bytes counted from here on should hold no more of the
        // tone.
        const auto atStop = written();
        waitForMore(256 * 1024);
        silentBytesAfterStop = written() - atStop;
    }
    const auto out = captured();
    const Span span = nonSilent(out);
    ASSERT_TRUE(span.found);
    // What the driver wrote after the stop is silence (give or take the buffers in flight).
    const std::size_t silentBytesAtEnd = out.size() * 2 - (span.last + 1) * 4;
    // The end's silence is all bytes, two a sample, less those up to the last sounding frame, four
    // a frame. Half of what was written after the stop is enough, which leaves room for buffers
    // already filled.
    EXPECT_GE(silentBytesAtEnd, silentBytesAfterStop / 2);
    EXPECT_LT(span.frames(), 44100u * 60);
}

TEST_F(AudioTest, GainChangesWhilePlaying) {
    writeSound("Tone", toneJson(0.4, 100));
    {
        SdlAudio audio(assets(), m_log);
        auto channel = audio.sound("Tone")->play(1.0, 30000);
        // 128 KiB is 32768 frames, about 0.74 s, so each gain lasts much longer than the 4410
        // frames measured for it below.
        waitForMore(128 * 1024);
        channel->setGain(2.0);
        EXPECT_DOUBLE_EQ(channel->gain(), 2.0);
        waitForMore(128 * 1024);
        channel->stop();
    }
    const auto out = captured();
    const Span span = nonSilent(out);
    ASSERT_TRUE(span.found);
    // A window of 4410 frames holds one whole pass of the tone, and so its peak.
    EXPECT_NEAR(peakOf(out, span.first, span.first + 4410), 0.4 * kFull, 0.01 * kFull);
    EXPECT_NEAR(peakOf(out, span.last - 4410, span.last + 1), 0.8 * kFull, 0.01 * kFull);
}

TEST_F(AudioTest, OldHandleLeavesAReusedChannelAlone) {
    writeSound("Tone", toneJson(0.4, 100));
    {
        SdlAudio audio(assets(), m_log);
        auto sound = audio.sound("Tone");
        auto first = sound->play(1.0);
        // The first play must be over before the second starts, or its channel would not be free
        // to take.
        ASSERT_TRUE(waitUntil([&] { return !first->playing(); }));
        auto second = sound->play(1.0, 30000); // takes the channel the first play left
        // If these calls went through to the channel, the second play would be stopped or muted,
        // and the checks on it would fail.
        first->stop();
        first->setGain(0.0);
        EXPECT_FALSE(first->playing());
        EXPECT_TRUE(second->playing());
        EXPECT_DOUBLE_EQ(second->gain(), 1.0);
        waitForMore(128 * 1024);
        second->stop();
        EXPECT_FALSE(second->playing());
    }
    // The second play kept sounding at its own gain to the end.
    const auto out = captured();
    const Span span = nonSilent(out);
    ASSERT_TRUE(span.found);
    // The first play alone accounts for only 4410 frames, so more than two passes means that the
    // second one went on sounding.
    EXPECT_GT(span.frames(), 2 * 4410u);
    EXPECT_NEAR(peakOf(out, span.last - 4410, span.last + 1), 0.4 * kFull, 0.01 * kFull);
}

TEST_F(AudioTest, ManySoundsAtOnceAllPlay) {
    // Forty tones of peak 0.01 add up to 0.4 at most, so the mix does not clip.
    writeSound("Tone", toneJson(0.01, 100));
    SdlAudio audio(assets(), m_log);
    auto sound = audio.sound("Tone");
    std::vector<std::shared_ptr<platform::SoundChannel>> channels;
    // With 30000 passes each, the early plays cannot run out before the last is started and all
    // are checked.
    for (int i = 0; i < 40; ++i)
        channels.push_back(sound->play(1.0, 30000));
    for (const auto& c : channels)
        EXPECT_TRUE(c->playing());
    for (const auto& c : channels)
        c->stop();
}

TEST_F(AudioTest, UnknownSoundPlaysSilentlyAndIsLoggedOnce) {
    SdlAudio audio(assets(), m_log);
    auto channel = audio.sound("NoSuchSound")->play(1.0);
    audio.sound("NoSuchSound")->play(1.0);
    EXPECT_FALSE(channel->playing());
    // A handle with nothing to play still keeps a gain, under the same cap of 2.5.
    channel->setGain(7.0);
    EXPECT_DOUBLE_EQ(channel->gain(), 2.5);
    channel->stop();
    // The name was asked for twice, but only the first request adds a line.
    EXPECT_EQ(m_log.lines.size(), 1u);
}

TEST_F(AudioTest, BrokenDefinitionIsLeftOutAndLogged) {
    writeSound("Tone", toneJson(0.4, 100));
    // This definition breaks off inside its array; the next is well-formed JSON but has no tones.
    // Each costs one log line, and neither keeps Tone from loading.
    writeSound("Broken", R"({"peak": "loud", "tones": [)");
    writeSound("Silent", R"({"ms": 100})");
    SdlAudio audio(assets(), m_log);
    EXPECT_EQ(audio.effectNames(), std::vector<std::string>{"Tone"});
    EXPECT_EQ(m_log.lines.size(), 2u);
}

TEST_F(AudioTest, WithoutADeviceEverythingStillWorksSilently) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    writeSound("Tone", toneJson(0.4, 100));
    // SDL picks its driver from the environment when audio starts, so the variable has to be set
    // before this.
    SdlAudio audio(assets(), m_log);
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_FALSE(m_log.lines.empty());
    // One name has a definition and two have none; without a device all three must give a usable
    // handle that is not playing.
    for (const char* name : {"Tone", "Main1Sound", "Nothing"}) {
        auto channel = audio.sound(name)->play(2.5, 3);
        ASSERT_NE(channel, nullptr);
        EXPECT_FALSE(channel->playing());
        channel->setGain(0.5);
        EXPECT_DOUBLE_EQ(channel->gain(), 0.5);
        channel->stop();
    }
    ASSERT_NE(audio.effect("Tone"), nullptr); // rendered all the same
}

TEST_F(AudioTest, DummyDriverPlaysWithoutSound) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    writeSound("Tone", toneJson(0.4, 100));
    SdlAudio audio(assets(), m_log);
    auto channel = audio.sound("Tone")->play(1.0);
    // There is no capture to measure here, so only the handle's state is checked, before and after
    // the stop.
    EXPECT_TRUE(channel->playing());
    channel->stop();
    EXPECT_FALSE(channel->playing());
}

TEST_F(AudioTest, HandlesOutliveTheAudio) {
    writeSound("Tone", toneJson(0.4, 100));
    // Declared outside the block so that both handles are still held when the audio is destroyed.
    std::shared_ptr<platform::Sound> sound;
    std::shared_ptr<platform::SoundChannel> channel;
    {
        SdlAudio audio(assets(), m_log);
        sound = audio.sound("Tone");
        channel = sound->play(1.0, 30000);
    }
    // The play had 50 minutes to run, so it is the end of the audio that finished it.
    EXPECT_FALSE(channel->playing());
    channel->stop();
    // A sound whose audio is gone still returns a channel rather than null, and that channel is
    // already over.
    EXPECT_FALSE(sound->play(1.0)->playing());
}

} // namespace
} // namespace vako::test
