// libFuzzer target for the save record reader: the slot envelope and the CBOR decoder, the
// code that reads the primary file, the import files and the secondary record's values.
// Build and run with tests/store/fuzz/run.sh (needs Debian's clang).
#include "platform/storage/RecordCodec.hpp"

#include <cstdlib>

namespace st = vako::platform::storage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // As a bare value (a secondary record's value) ...
    if (auto v = st::decodeValue(bytes)) {
        // ... whatever is accepted writes and reads back unchanged (compared as bytes: NaN
        // is not equal to itself).
        const auto once = st::encodeValue(*v);
        auto again = st::decodeValue(once);
        if (!again || st::encodeValue(*again) != once) std::abort();
    }
    // ... and as a record file.
    const auto scan = st::scanSlots(bytes);
    if (scan.best) {
        const auto payload = scan.payload(bytes);
        if (payload.size() != scan.best->length) std::abort();
        (void)st::decodeValue(payload);
    }
    return 0;
}
