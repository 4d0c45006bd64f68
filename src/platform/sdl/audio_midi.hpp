// What the loop checks need of a Standard MIDI File: where each track ends, the tempo and the
// meter. Used by soundcheck and the tests of the tunes, not by the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace vako::platform::sdl {

struct MidiFacts {
    [[nodiscard]] double seconds(std::uint32_t tick) const {
        return tick / static_cast<double>(ppq) * tempo / 1e6;
    }
    std::vector<std::uint32_t> trackEnds; ///< tick of each track's end
    std::uint32_t ppq = 0;
    std::uint32_t tempo = 500000; ///< microseconds a beat
    int beatsPerBar = 4;
};

/// The facts of the file, or nothing when it is not a readable SMF.
std::optional<MidiFacts> readMidiFacts(const std::filesystem::path& path);

} // namespace vako::platform::sdl
