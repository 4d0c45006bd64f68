// The game's own sounds and tunes: every one the game plays exists, sounds, is normalised
// and stays clear of clipping at gain 1.0; the tunes play through the soundfont.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include <fluidsynth.h>

#include "platform/sdl/audio.hpp"
#include "platform/sdl/audio_effects.hpp"
#include "sdl/audio_capture.hpp"

namespace vako::test {
namespace {

using platform::sdl::SdlAudio;

const std::filesystem::path kAssets = std::filesystem::path(VAKO_SOURCE_DIR) / "assets";

// Every effect the game plays, with the preset gain it is played at.
const std::vector<std::pair<std::string, double>> kEffects = {
    {"ClickSound", 1.0},    {"CoinSound", 1.5},      {"ZouchikuSound", 0.5}, {"ReformSound", 1.0},
    {"StartDaySound", 0.7}, {"EndDaySound", 0.7},    {"HanasuSound", 1.0},   {"KiraSound", 1.0},
    {"PauseSound", 1.0},    {"RestartSound", 1.0},   {"StarSound", 0.7},     {"BellSound", 1.0},
    {"SpeedUpSound", 1.0},  {"SpeedDownSound", 1.0}, {"BuySound", 1.0},      {"VipDaySound", 1.0},
    {"VipCoinSound", 2.5},  {"StepSound", 1.0},      {"KinenSound", 1.5},    {"E1Sound", 1.0},
};
const std::vector<std::string> kTunes = {"Main1Sound", "Main2Sound", "Main3Sound", "Main4Sound"};

class GameSoundsTest : public DiskAudioTest {};

TEST_F(GameSoundsTest, EveryEffectExistsSoundsAndIsNormalised) {
    SdlAudio audio(kAssets, m_log);
    for (const auto& [name, gain] : kEffects) {
        SCOPED_TRACE(name);
        const platform::sdl::EffectPcm* pcm = audio.effect(name);
        ASSERT_NE(pcm, nullptr);
        std::ifstream in(kAssets / "sounds" / (name + ".json"));
        const double peak = nlohmann::json::parse(in).at("peak").get<double>();
        EXPECT_NEAR(peakOf(pcm->samples), peak * 32767, 2);
        EXPECT_LT(peakOf(pcm->samples), 32767); // clear of clipping at gain 1.0
        // Short, and loud enough at its preset to be heard without distorting badly.
        EXPECT_GT(pcm->frames(), 44100u / 20);
        EXPECT_LT(pcm->frames(), 44100u * 3);
        EXPECT_GT(peak * gain, 0.25);
        EXPECT_LT(peak * gain, 0.7);
    }
    EXPECT_TRUE(m_log.lines.empty()) << m_log.lines.front();
}

TEST_F(GameSoundsTest, EveryTuneExistsAndIsMusic) {
    SdlAudio audio(kAssets, m_log);
    EXPECT_EQ(audio.musicNames(), kTunes);
    for (const auto& [name, gain] : kEffects)
        EXPECT_EQ(audio.effect(name) != nullptr, true) << name;
}

TEST_F(GameSoundsTest, MusicPlaysThroughTheSoundFontAndTakesGainChanges) {
    std::size_t quietFrom = 0, quietTo = 0;
    {
        SdlAudio audio(kAssets, m_log);
        ASSERT_TRUE(audio.deviceOpen());
        auto music = audio.sound("Main1Sound")->play(0.7, 30000);
        ASSERT_TRUE(music->playing()) << (m_log.lines.empty() ? "" : m_log.lines.front());
        // The synthesiser is made on a worker meanwhile; the disk driver does not wait for it.
        ASSERT_TRUE(waitUntil([&] { return audio.musicSounding(); }));
        waitForMore(2 * 176400); // two seconds of music
        music->setGain(0.0);
        EXPECT_DOUBLE_EQ(music->gain(), 0.0);
        EXPECT_TRUE(music->playing());
        // After the reverb's tail the output is silent.
        quietFrom = static_cast<std::size_t>(written() / 4) + 44100;
        waitForMore(2 * 176400);
        quietTo = static_cast<std::size_t>(written() / 4);
        // Another tune replaces it; the old handle no longer steers the music.
        auto night = audio.sound("Main2Sound")->play(0.7, 1);
        EXPECT_FALSE(music->playing());
        EXPECT_TRUE(night->playing());
        ASSERT_TRUE(waitUntil([&] { return audio.musicSounding(); }));
        waitForMore(176400 / 2);
        music->stop();
        EXPECT_TRUE(night->playing());
        night->stop();
        EXPECT_FALSE(night->playing());
    }
    const auto out = captured();
    const Span span = nonSilent(out);
    ASSERT_TRUE(span.found);
    EXPECT_GT(peakOf(out), 0.05 * 32767);
    // Well clear of clipping: over their whole length the tunes peak near 0.6 of full scale.
    EXPECT_LT(peakOf(out), 0.7 * 32767);
    EXPECT_LT(span.first, quietFrom - 2 * 44100);
    // Silent next to the music: the synthesiser dithers its silence, and on a loaded machine
    // the last of the reverb tail can still show faintly a second after the gain change.
    EXPECT_LE(peakOf(out, quietFrom, quietTo), 0.01 * 32767);
    EXPECT_GT(peakOf(out, quietTo), 0.05 * 32767); // the night tune
}

// The tunes were balanced at the level the mixer's own MIDI backend gave them (0.7 of full
// music volume is a synthesiser gain of 0.84): the game plays them at that level, within a
// few per cent, whatever plays them.
TEST_F(GameSoundsTest, TheDaysTuneSoundsAtTheLevelItWasBalancedAt) {
    constexpr int kFrames = 2 * 44100;
    std::vector<std::int16_t> reference(2 * kFrames);
    {
        platform::sdl::prepareFluidSynth();
        fluid_synth_t* synth = platform::sdl::makeMusicSynth();
        ASSERT_NE(synth, nullptr);
        fluid_synth_set_gain(synth, 0.7f * 1.2f);
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add(player, (kAssets / "music" / "Main1Sound.mid").c_str());
        fluid_player_play(player);
        fluid_synth_write_s16(synth, kFrames, reference.data(), 0, 2, reference.data(), 1, 2);
        delete_fluid_player(player);
        platform::sdl::freeMusicSynth(synth);
    }
    {
        SdlAudio audio(kAssets, m_log);
        ASSERT_TRUE(audio.deviceOpen());
        auto music = audio.sound("Main1Sound")->play(0.7, 1);
        ASSERT_TRUE(waitUntil([&] { return audio.musicSounding(); }));
        waitForMore(3 * 176400);
        music->stop();
    }
    const auto out = captured();
    const Span span = nonSilent(out);
    ASSERT_TRUE(span.found);
    const Span start = nonSilent(reference);
    ASSERT_TRUE(start.found);
    // Both from the tune's first sound on, over the same stretch.
    const std::size_t from = span.first - start.first;
    const int played = peakOf(out, from, from + kFrames);
    const int expected = peakOf(reference);
    EXPECT_NEAR(played, expected, 0.05 * expected);
}

} // namespace
} // namespace vako::test
