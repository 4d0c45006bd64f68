/*
 * Reads timing facts from a standard MIDI file without playing it: ticks per quarter note, tempo,
 * beats per bar and the tick at which each track ends. It walks the chunks and events of the whole
 * file in memory, and damaged or truncated input gives nullopt.
 */
#include "platform/sdl/audio_midi.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace vako::platform::sdl {

std::optional<MidiFacts> readMidiFacts(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves this empty, and the size check below rejects it.
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
    // Reads `n` bytes, highest first: 01 E0 gives 480. at() throws past the end, which the catch
    // below turns into nullopt.
    auto be = [&](std::size_t at, int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v = v << 8 | d.at(at + static_cast<std::size_t>(i));
        return v;
    };
    auto tag = [&](std::size_t at) {
        if (at + 4 > d.size()) throw std::out_of_range("past the end");
        return std::string(d.begin() + static_cast<long>(at), d.begin() + static_cast<long>(at) + 4);
    };
    try {
        if (d.size() < 14 || tag(0) != "MThd") return std::nullopt;
        MidiFacts f;
        const std::uint32_t tracks = be(10, 2);
        f.ppq = be(12, 2);
        if (f.ppq == 0 || f.ppq & 0x8000) return std::nullopt; // no SMPTE time
        // Uses the header's stated length, so a header longer than the usual 6 bytes is skipped
        // whole.
        std::size_t at = 8 + be(4, 4);
        for (std::uint32_t t = 0; t < tracks; ++t) {
            if (tag(at) != "MTrk") return std::nullopt;
            const std::size_t end = at + 8 + be(at + 4, 4);
            std::size_t p = at + 8;
            std::uint32_t tick = 0;
            unsigned char status = 0;
            // Variable-length number, seven bits per byte, the high bit meaning that more follow:
            // 81 48 gives 200.
            auto vlq = [&] {
                std::uint32_t v = 0;
                unsigned char c;
                do {
                    c = d.at(p++);
                    v = v << 7 | (c & 0x7f);
                } while (c & 0x80);
                return v;
            };
            bool ended = false;
            while (p < end && !ended) {
                tick += vlq();
                unsigned char c = d.at(p);
                // A byte without the high bit is already data under the previous status (running
                // status), so it is not consumed here.
                if (c & 0x80) status = d.at(p++);
                if (status == 0xff) {
                    const unsigned char type = d.at(p++);
                    const std::uint32_t len = vlq();
                    if (type == 0x2f) ended = true;
                    // Later events overwrite earlier ones, so the last tempo in file order is
                    // kept.
                    if (type == 0x51) f.tempo = be(p, 3);
                    if (type == 0x58) f.beatsPerBar = d.at(p);
                    p += len;
                } else if (status == 0xf0 || status == 0xf7) {
                    p += vlq();
                } else {
                    const int kind = status >> 4;
                    // Program change and channel pressure carry one data byte, the other channel
                    // messages two.
                    p += (kind == 0xc || kind == 0xd) ? 1 : 2;
                }
            }
            if (!ended) return std::nullopt;
            f.trackEnds.push_back(tick);
            // The next track is found from the chunk's length, not from where parsing stopped.
            at = end;
        }
        return f;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

} // namespace vako::platform::sdl
