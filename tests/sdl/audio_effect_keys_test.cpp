// The effects ring over four tunes in four keys (F, D flat, B flat and E flat major), so every
// pitched note of an effect is on one of the three notes those keys share: F, B flat or C.
// Glides, noise and drums have no pitch and may be anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vako::test {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(VAKO_SOURCE_DIR) / "assets" / "sounds";

bool sharedByEveryKey(int key) {
    const int pitchClass = ((key % 12) + 12) % 12;
    return pitchClass == 5 || pitchClass == 10 || pitchClass == 0; // F, B flat, C
}

std::string noteName(int key) {
    static const char* const kNames[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
    return kNames[((key % 12) + 12) % 12] + std::to_string(key / 12 - 1);
}

// The MIDI key a steady tone sounds, or none when it is more than 20 cents off every key.
std::optional<int> keyOfHz(double hz) {
    const double midi = 69 + 12 * std::log2(hz / 440.0);
    const double nearest = std::round(midi);
    if (std::abs(midi - nearest) > 0.2) return std::nullopt;
    return static_cast<int>(nearest);
}

TEST(SoundEffectKeysTest, SteadyTonesAreReadToTheNearestKey) {
    struct Case {
        double hz;
        std::optional<int> key;
    };
    const Case cases[] = {
        {440.0, 69},                                 // A4
        {349.23, 65},                                // F4
        {1046.5, 84},                                // C6
        {466.16 * std::pow(2.0, 19 / 1200.0), 70},   // B flat, 19 cents sharp
        {466.16 * std::pow(2.0, -25 / 1200.0), {}},  // between A and B flat
        {698.46 * std::pow(2.0, 50 / 1200.0), {}},   // a quarter tone above F5
    };
    for (const Case& c : cases) EXPECT_EQ(keyOfHz(c.hz), c.key) << c.hz << " Hz";
}

// The defaults are the renderer's: a note without a key plays C4, a tone without hz 880 Hz.
TEST(SoundEffectKeysTest, EveryPitchedNoteIsFBFlatOrC) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kSounds))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << kSounds;

    for (const auto& file : files) {
        const std::string name = file.filename().string();
        std::ifstream in(file);
        const nlohmann::json def = nlohmann::json::parse(in);
        for (std::size_t i = 0; i < def.value("notes", nlohmann::json::array()).size(); ++i) {
            const int key = def["notes"][i].value("key", 60);
            EXPECT_TRUE(sharedByEveryKey(key))
                << name << ": notes[" << i << "] is " << noteName(key) << " (key " << key << ")";
        }
        for (std::size_t i = 0; i < def.value("tones", nlohmann::json::array()).size(); ++i) {
            const nlohmann::json& tone = def["tones"][i];
            if (tone.value("wave", "sine") == "noise") continue;
            const double hz = tone.value("hz", 880.0);
            if (tone.value("hz_end", hz) != hz) continue; // a glide
            const std::optional<int> key = keyOfHz(hz);
            EXPECT_TRUE(key && sharedByEveryKey(*key))
                << name << ": tones[" << i << "] at " << std::fixed << std::setprecision(1) << hz << " Hz is "
                << (key ? noteName(*key) : std::string("between two keys"));
        }
    }
}

} // namespace
} // namespace vako::test
