// The byte form of a saved record: CBOR (RFC 8949) for the values, and a checksummed slot
// envelope around a whole record. Decoding takes hostile bytes: it bounds size, nesting and
// item count before nlohmann's recursive reader sees anything, and never throws.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vako::platform::storage {

/// Largest encoded record we write or read (a full game record is about 10 KB).
inline constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;
/// Deepest nesting of lists and records accepted when decoding.
inline constexpr int kMaxDepth = 64;
/// Most values (scalars and containers) accepted in one decoded record.
inline constexpr std::size_t kMaxItems = std::size_t{1} << 17;

/// CRC-32 (IEEE 802.3, reflected, as zlib computes it); `crc` chains calls.
[[nodiscard]] std::uint32_t crc32(const std::uint8_t* bytes, std::size_t size, std::uint32_t crc = 0);

/// Appends the CBOR form of `value` to `out`. Integers, floats, texts, lists and records stay
/// distinct. Throws only on values CBOR cannot hold (never for what the game stores).
void encodeValue(const nlohmann::json& value, std::vector<std::uint8_t>& out);
[[nodiscard]] std::vector<std::uint8_t> encodeValue(const nlohmann::json& value);

/// True when `bytes` is exactly one well-formed CBOR item of the subset we write: definite
/// lengths, text keys, no tags, within kMaxDepth and kMaxItems.
[[nodiscard]] bool wellFormed(std::span<const std::uint8_t> bytes);
/// The value, or nothing when the bytes are not one acceptable CBOR item.
[[nodiscard]] std::optional<nlohmann::json> decodeValue(std::span<const std::uint8_t> bytes);

// ---- Slot envelope --------------------------------------------------------------------
// A slot is a 32-byte header followed by its payload, all little-endian:
//   0 magic "VKSV" | 4 u16 format (1) | 6 u16 header size (32) | 8 u32 stride |
//   12 u64 sequence | 20 u32 payload length | 24 u32 payload CRC | 28 u32 header CRC
// A file holds one slot at offset 0 and, once written twice, another at offset `stride`
// (a power of two from kMinStride). Of the slots whose header and payload CRCs hold, the one
// with the highest sequence is the file's content; a write always goes to the other slot,
// so an interrupted write can only spoil the slot being written.

inline constexpr std::size_t kSlotHeaderSize = 32;
inline constexpr std::uint32_t kMinStride = 4096;
inline constexpr std::uint32_t kMaxStride = 2 * (kMaxRecordBytes + kMinStride);
/// Files larger than this are refused unread.
inline constexpr std::size_t kMaxSlotFileBytes = 2 * std::size_t{kMaxStride};

struct SlotInfo {
    std::size_t offset = 0;
    std::uint64_t sequence = 0;
    std::uint32_t stride = 0;
    std::uint32_t length = 0;
    bool valid = false;     ///< header and payload checksums hold
    bool truncated = false; ///< the header holds but the payload runs past the end of the file
};

/// Appends a slot holding `payload` to `out`.
void appendSlot(std::vector<std::uint8_t>& out, std::uint64_t sequence, std::uint32_t stride,
                std::span<const std::uint8_t> payload);
/// The smallest stride that holds a payload of `payloadSize` bytes (0 when too large).
[[nodiscard]] std::uint32_t strideFor(std::size_t payloadSize);

enum class SlotFault { None, Empty, EndsEarly, Damaged };

struct SlotScan {
    std::vector<SlotInfo> slots;   ///< every place where a slot header was recognised
    std::optional<SlotInfo> best;  ///< the newest valid slot
    std::uint64_t maxSequence = 0; ///< highest sequence among valid slots
    SlotFault fault = SlotFault::None;
    [[nodiscard]] std::span<const std::uint8_t> payload(std::span<const std::uint8_t> file) const;
};

/// Looks for slots at offset 0 and at every power-of-two offset from kMinStride.
[[nodiscard]] SlotScan scanSlots(std::span<const std::uint8_t> file);

} // namespace vako::platform::storage
