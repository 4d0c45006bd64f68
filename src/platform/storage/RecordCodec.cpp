/*
 * Turns JSON values into CBOR bytes and back, and wraps whole payloads in checksummed slots. On
 * the way in, decodeValue lets wellFormed walk the raw bytes first and calls nlohmann's parser
 * only on input that passed. On the slot side, appendSlot writes a header and payload, scanSlots
 * later finds such headers in a file's bytes and picks the newest intact one, and
 * SlotScan::payload cuts its content out. Both sides share crc32 and the little-endian helpers, so
 * a change to either alters what existing files read as.
 */
#include "platform/storage/RecordCodec.hpp"

#include <array>
#include <cstring>

namespace vako::platform::storage {

namespace {

// Slice-by-8 tables: the checksum runs on every commit, so it must cost a few microseconds.
struct CrcTables {
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    CrcTables() {
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        // Row s holds the checksum effect of a byte followed by s zero bytes, built from row s -
        // 1. This needs a second loop because it looks up arbitrary entries of row 0, which must
        // be complete by then.
        for (std::uint32_t i = 0; i < 256; ++i)
            for (int s = 1; s < 8; ++s)
                t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFFU];
    }
};

const CrcTables& crcTables() {
    static const CrcTables tables;
    return tables;
}

void putU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void putU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void putU64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint16_t getU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// Folds from the highest byte down, so the result does not depend on the machine's byte order: 00
// 10 00 00 reads as 4096.
std::uint32_t getU32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}
std::uint64_t getU64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

constexpr std::uint8_t kMagic[4] = {'V', 'K', 'S', 'V'};
constexpr std::uint16_t kFormat = 1;

} // namespace

// The inversion on entry undoes the one on exit of the previous call, which is what makes chaining
// equal to one pass over the joined bytes. With size 0 nothing is read and `crc` comes back
// unchanged. The nine bytes "123456789" take one round of eight and one single step, and give
// 0xCBF43926.
std::uint32_t crc32(const std::uint8_t* p, std::size_t n, std::uint32_t crc) {
    const auto& t = crcTables().t;
    std::uint32_t c = ~crc;
    while (n >= 8) {
        const std::uint32_t lo =
            c ^ (static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                 static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
        // The first byte has seven more after it in this block, hence row 7; the last has none,
        // hence row 0. Only the first four bytes mix with the running checksum, which is 32 bits
        // wide.
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][p[4]] ^
            t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
        p += 8;
        n -= 8;
    }
    while (n-- > 0)
        c = t[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
    return ~c;
}

void encodeValue(const nlohmann::json& value, std::vector<std::uint8_t>& out) {
    nlohmann::json::to_cbor(value, out);
}

std::vector<std::uint8_t> encodeValue(const nlohmann::json& value) {
    std::vector<std::uint8_t> out;
    encodeValue(value, out);
    return out;
}

// Each frame counts the items its container still owes, and the bottom frame expects the single
// top-level item. For A1 61 61 01, which is {"a":1}, the map pushes a frame of 2 items, the key
// and the number use them up, and both frames pop with pos at 4, the end.
bool wellFormed(std::span<const std::uint8_t> bytes) {
    // An explicit stack instead of recursion: hostile nesting cannot reach the C++ stack.
    struct Frame {
        std::uint64_t remaining; // items still expected
        bool map;
        bool keyNext;
    };
    std::vector<Frame> stack;
    stack.push_back({1, false, false});
    const std::size_t n = bytes.size();
    std::size_t pos = 0;
    std::size_t items = 0;
    while (true) {
        while (!stack.empty() && stack.back().remaining == 0)
            stack.pop_back();
        if (stack.empty()) break;
        if (pos >= n) return false;
        Frame& top = stack.back();
        // Read before the flip below, and kept as a copy because a push_back further down may move
        // the frames and leave `top` dangling.
        const bool isKey = top.map && top.keyNext;
        if (top.map) top.keyNext = !top.keyNext;
        --top.remaining;
        if (++items > kMaxItems) return false;

        const std::uint8_t ib = bytes[pos++];
        const int major = ib >> 5;
        const int info = ib & 0x1F;
        std::uint64_t arg = 0;
        if (info < 24) {
            arg = static_cast<std::uint64_t>(info);
        } else if (info <= 27) {
            // Info 24 to 27 means 1, 2, 4 or 8 argument bytes, highest byte first. For floats
            // these bytes are the number itself, so nothing more is skipped later.
            const std::size_t len = std::size_t{1} << (info - 24);
            if (n - pos < len) return false;
            for (std::size_t i = 0; i < len; ++i)
                arg = (arg << 8) | bytes[pos + i];
            pos += len;
        } else {
            return false; // reserved, or indefinite length (never written by us)
        }
        if (isKey && major != 3) return false;
        switch (major) {
        case 0:
        case 1:
            break;
        case 2:
        case 3:
            // Compared with what is left rather than as pos + arg, which could wrap for a huge
            // 64-bit length.
            if (arg > n - pos) return false;
            pos += static_cast<std::size_t>(arg);
            break;
        case 4:
            if (arg > n - pos) return false; // every item takes at least one byte
            stack.push_back({arg, false, false});
            break;
        case 5:
            // A pair takes at least two bytes. Dividing here also keeps arg * 2 below from
            // overflowing.
            if (arg > (n - pos) / 2) return false;
            stack.push_back({arg * 2, true, true});
            break;
        case 6:
            return false; // tags
        default:
            // false, true, null, and half, single and double floats.
            if (!(info == 20 || info == 21 || info == 22 || info == 25 || info == 26 || info == 27))
                return false;
            break;
        }
        // The extra one is the bottom frame, so 64 nested containers pass and a 65th fails, even
        // if it is empty.
        if (stack.size() > static_cast<std::size_t>(kMaxDepth) + 1) return false;
    }
    // Bytes left over after the item make the input unacceptable.
    return pos == n;
}

std::optional<nlohmann::json> decodeValue(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxRecordBytes || !wellFormed(bytes)) return std::nullopt;
    try {
        auto v = nlohmann::json::from_cbor(bytes.begin(), bytes.end(), true, false,
                                           nlohmann::json::cbor_tag_handler_t::error);
        if (v.is_discarded()) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Doubles from kMinStride until header and payload fit: 4064 bytes need exactly 4096, while 4065
// need 8192.
std::uint32_t strideFor(std::size_t payloadSize) {
    const std::size_t need = payloadSize + kSlotHeaderSize;
    if (payloadSize > kMaxRecordBytes) return 0;
    std::uint32_t stride = kMinStride;
    while (stride < need)
        stride *= 2;
    return stride;
}

// Adds no padding up to `stride`, which is only recorded in the header. `payload` must not point
// into `out`, since the first insert may move that buffer.
void appendSlot(std::vector<std::uint8_t>& out, std::uint64_t sequence, std::uint32_t stride,
                std::span<const std::uint8_t> payload) {
    std::uint8_t h[kSlotHeaderSize];
    std::memcpy(h, kMagic, 4);
    putU16(h + 4, kFormat);
    putU16(h + 6, static_cast<std::uint16_t>(kSlotHeaderSize));
    putU32(h + 8, stride);
    putU64(h + 12, sequence);
    putU32(h + 20, static_cast<std::uint32_t>(payload.size()));
    putU32(h + 24, crc32(payload.data(), payload.size()));
    // Must come last, as it covers the 28 bytes before it, the payload checksum included.
    putU32(h + 28, crc32(h, 28));
    out.insert(out.end(), h, h + kSlotHeaderSize);
    out.insert(out.end(), payload.begin(), payload.end());
}

// Returns a view into `file`, which must be the same bytes that were scanned. An empty result can
// also be a valid slot with an empty payload, so check `best` to tell them apart.
std::span<const std::uint8_t> SlotScan::payload(std::span<const std::uint8_t> file) const {
    if (!best) return {};
    return file.subspan(best->offset + kSlotHeaderSize, best->length);
}

SlotScan scanSlots(std::span<const std::uint8_t> file) {
    SlotScan scan;
    if (file.empty()) {
        scan.fault = SlotFault::Empty;
        return scan;
    }
    bool sawTruncated = file.size() < kSlotHeaderSize;
    // Callers keep `off` below the file size, so the subtractions cannot wrap. The header checksum
    // is tested before the length is used.
    auto look = [&](std::size_t off) {
        if (file.size() - off < kSlotHeaderSize) return;
        const std::uint8_t* h = file.data() + off;
        if (std::memcmp(h, kMagic, 4) != 0 || getU32(h + 28) != crc32(h, 28)) return;
        if (getU16(h + 4) != kFormat || getU16(h + 6) != kSlotHeaderSize) return;
        SlotInfo s;
        s.offset = off;
        s.stride = getU32(h + 8);
        s.sequence = getU64(h + 12);
        s.length = getU32(h + 20);
        if (s.length > kMaxRecordBytes) {
            scan.slots.push_back(s);
            return;
        }
        if (file.size() - off - kSlotHeaderSize < s.length) {
            s.truncated = true;
            sawTruncated = true;
            scan.slots.push_back(s);
            return;
        }
        s.valid = crc32(h + kSlotHeaderSize, s.length) == getU32(h + 24);
        scan.slots.push_back(s);
        if (!s.valid) return;
        scan.maxSequence = std::max(scan.maxSequence, s.sequence);
        // On equal sequences the slot at the lower offset stays, since offsets are probed in
        // rising order.
        if (!scan.best || s.sequence > scan.best->sequence) scan.best = s;
    };
    look(0);
    // Probes each candidate offset instead of trusting the first slot's stride, so the second slot
    // is still found when the first header is spoiled.
    for (std::size_t off = kMinStride; off < file.size() && off <= kMaxStride; off *= 2)
        look(off);
    // A fault is set only when no slot is usable; one damaged slot beside a good one leaves it at
    // None.
    if (!scan.best) scan.fault = sawTruncated ? SlotFault::EndsEarly : SlotFault::Damaged;
    return scan;
}

} // namespace vako::platform::storage
