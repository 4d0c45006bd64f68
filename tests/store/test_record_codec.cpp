// The record's byte form: CBOR values kept distinct by kind, the slot envelope, and a bounded
// mutation test of the reader (the same reader the libFuzzer target in fuzz/ drives).
#include "StoreTestUtil.hpp"

#include "store/SaveKeys.hpp"

#include <random>

namespace vako::testing {
namespace {

// Holds at least one value of each kind the codec must keep apart, with nested lists and records
// and an integer above 32 bits. The mutation test below uses it as its seed, so changing it
// changes those inputs as well.
json sampleRecord() {
    json r = json::object();
    r["money"] = 123456;
    r["playTime"] = 3600.25;
    r["roomGuestArray3"] = -1;
    r["name"] = "宿屋";
    r["list"] = json::array({1, -2, 3.5, "x", json::array({json::object({{"deep", true}})})});
    r["nested"] = json{{"a", 1}, {"b", json::array()}};
    r["nothing"] = nullptr;
    r["big"] = std::uint64_t{1} << 40;
    r["savelastIterator"] = 12;
    return r;
}

// Equality alone is not enough here, because nlohmann::json compares numbers by value across
// integer and float. The kind checks catch a 2.0 that comes back as 2.
TEST(RecordCodec, KindsStayDistinct) {
    const json r = sampleRecord();
    const auto back = st::decodeValue(st::encodeValue(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, r);
    EXPECT_TRUE((*back)["playTime"].is_number_float());
    EXPECT_TRUE((*back)["money"].is_number_integer());
    EXPECT_TRUE((*back)["roomGuestArray3"].is_number_integer());
    EXPECT_TRUE((*back)["list"].is_array());
    EXPECT_TRUE((*back)["nested"].is_object());
    EXPECT_TRUE((*back)["name"].is_string());
    const auto whole = st::decodeValue(st::encodeValue(json{{"f", 2.0}}));
    ASSERT_TRUE(whole);
    EXPECT_TRUE((*whole)["f"].is_number_float()) << "a whole float stays a float";
}

TEST(RecordCodec, CrcMatchesTheStandardCheckValue) {
    const std::string check = "123456789";
    EXPECT_EQ(st::crc32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xCBF43926U);
    std::vector<std::uint8_t> bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    const auto whole = st::crc32(bytes.data(), bytes.size());
    // The third argument continues an earlier checksum: the first 333 bytes, then the other 667
    // starting from that result, must give the same value as all 1000 in one call.
    EXPECT_EQ(st::crc32(bytes.data() + 333, bytes.size() - 333, st::crc32(bytes.data(), 333)), whole);
}

// Builds head, then n copies of b, then tail: repeat({}, 0x81, 3, {0x00}) gives 81 81 81 00. With
// n = 0 it only joins head and tail.
std::vector<std::uint8_t> repeat(std::vector<std::uint8_t> head, std::uint8_t b, std::size_t n,
                                 std::vector<std::uint8_t> tail = {}) {
    head.insert(head.end(), n, b);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(RecordCodec, HostileInputsAreRefused) {
    // Several entries declare a length far beyond the bytes that follow. A reader that reserved
    // room for the declared count before checking it against the input would run out of memory
    // here instead of refusing.
    const std::vector<std::vector<std::uint8_t>> hostile = {
        {},
        repeat({}, 0x81, 100000, {0x00}),                             // lists nested 100 000 deep
        repeat({}, 0xA1, 1, repeat({0x61, 'a'}, 0xA1, 0)),            // a record missing its value
        repeat({0xBF}, 0x00, 0),                                      // indefinite record never closed
        {0x9B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}, // list of 2^64 - 1 items
        {0xBB, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},       // record of 2^63 - 1 pairs
        {0x7B, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 'x'},  // text of 4 GiB
        {0x5A, 0xFF, 0xFF, 0xFF, 0xFF},                               // bytes of 4 GiB
        {0xC1, 0x00},                                                 // a tag
        {0xA1, 0x01, 0x02},                                           // a number as key
        {0xF7},                                                       // undefined
        {0x1C},                                                       // reserved
        {0x00, 0x00},                                                 // trailing bytes
        {0x7F, 0x61, 'a', 0xFF},                                      // indefinite text
    };
    for (const auto& h : hostile)
        EXPECT_FALSE(st::decodeValue(h)) << h.size();
    // 64 levels are fine, 65 are not.
    EXPECT_TRUE(st::decodeValue(repeat({}, 0x81, st::kMaxDepth, {0x00})));
    EXPECT_FALSE(st::decodeValue(repeat({}, 0x81, st::kMaxDepth + 1, {0x00})));
    // More items than allowed: a flat list of 2^17 + 1 small integers.
    std::vector<std::uint8_t> many = {0x9A, 0x00, 0x02, 0x00, 0x01};
    // The head declares 0x00020001 = 131073 items and exactly that many follow. The input is
    // therefore well formed, and only the limit on the number of items can refuse it.
    many.insert(many.end(), (std::size_t{1} << 17) + 1, 0x00);
    EXPECT_FALSE(st::decodeValue(many));
}

TEST(RecordCodec, SlotsTakeTheNewestValid) {
    const auto a = st::encodeValue(json{{"v", 1}});
    const auto b = st::encodeValue(json{{"v", 2}});
    std::vector<std::uint8_t> file;
    st::appendSlot(file, 7, st::kMinStride, a);
    // The first slot is padded with zeros to the full stride, so that the second starts on a
    // stride boundary, where the scan expects it.
    file.resize(st::kMinStride, 0);
    st::appendSlot(file, 8, st::kMinStride, b);
    auto scan = st::scanSlots(file);
    ASSERT_TRUE(scan.best);
    EXPECT_EQ(scan.best->sequence, 8U);
    EXPECT_EQ(*st::decodeValue(scan.payload(file)), json({{"v", 2}}));
    // One flipped bit in the second slot makes it invalid, and the scan has to fall back to
    // sequence 7 instead of giving up on the file.
    file[st::kMinStride + 33] ^= 1;
    scan = st::scanSlots(file);
    ASSERT_TRUE(scan.best);
    EXPECT_EQ(scan.best->sequence, 7U);
    // Now both slots are damaged and nothing is left to fall back to. The reason reported must
    // differ from that of a file too short for a slot and that of an empty one.
    file[3] ^= 1;
    scan = st::scanSlots(file);
    EXPECT_FALSE(scan.best);
    EXPECT_EQ(scan.fault, st::SlotFault::Damaged);
    EXPECT_EQ(st::scanSlots(std::vector<std::uint8_t>(10, 0)).fault, st::SlotFault::EndsEarly);
    EXPECT_EQ(st::scanSlots(std::vector<std::uint8_t>{}).fault, st::SlotFault::Empty);
}

// Mutations like a fuzzer's: flips, interesting bytes, inserted and deleted runs, cuts.
std::vector<std::uint8_t> mutate(std::vector<std::uint8_t> in, std::mt19937& rng) {
    // The table has 16 entries, and the insertion step below draws its index with that number
    // written out, so the two have to change together.
    static const std::uint8_t interesting[] = {0x00, 0xFF, 0x7F, 0x80, 0x81, 0x9B, 0xBB, 0x7B,
                                               0x5B, 0xBF, 0x9F, 0xFB, 0xF9, 0xC0, 0x1B, 0x18};
    const int steps = 1 + static_cast<int>(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        // A modulo by zero is undefined, so an emptied input uses position 0. Flipping, replacing
        // and erasing skip an empty input; inserting and cutting work on it at position 0.
        const std::size_t at = in.empty() ? 0 : rng() % in.size();
        switch (rng() % 6) {
        case 0:
            if (!in.empty()) in[at] ^= static_cast<std::uint8_t>(1U << (rng() % 8));
            break;
        case 1:
            if (!in.empty()) in[at] = interesting[rng() % std::size(interesting)];
            break;
        case 2:
            in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), rng() % 9, interesting[rng() % 16]);
            break;
        case 3:
            // Removes one to eight bytes, with the end clipped to the size: at position 8 of 10
            // bytes, a draw of 5 removes only the last two.
            if (!in.empty())
                in.erase(in.begin() + static_cast<std::ptrdiff_t>(at),
                         in.begin() + static_cast<std::ptrdiff_t>(std::min(in.size(), at + 1 + rng() % 8)));
            break;
        case 4:
            in.resize(at);
            break;
        default:
            // A run of container heads: deep nesting.
            in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), 1 + rng() % 200, rng() % 2 ? 0x81 : 0xA1);
            break;
        }
    }
    return in;
}

TEST(RecordCodec, HundredThousandMutatedRecordsNeverCrashOrLie) {
    std::mt19937 rng(4242);
    const json seedRecord = sampleRecord();
    const auto seed = st::encodeValue(seedRecord);
    std::vector<std::uint8_t> envelope;
    st::appendSlot(envelope, 3, st::kMinStride, seed);
    int accepted = 0;
    for (int i = 0; i < 100000; ++i) {
        // Even rounds mutate the bare value and odd rounds the same value inside its slot, 50,000
        // each. Every round starts again from the unmutated bytes, so damage does not pile up, and
        // the fixed generator seed makes a failure repeatable.
        const bool wrapped = i % 2 == 1;
        const auto input = mutate(wrapped ? envelope : seed, rng);
        if (!wrapped) {
            const auto v = st::decodeValue(input);
            // A refusal is a correct answer for mutated bytes, so only accepted values are checked
            // further.
            if (v) {
                ++accepted;
                // Whatever was accepted is a value we can write and read back unchanged.
                // (Compared as bytes: NaN is not equal to itself.)
                const auto once = st::encodeValue(*v);
                const auto again = st::decodeValue(once);
                ASSERT_TRUE(again);
                ASSERT_EQ(st::encodeValue(*again), once);
            }
            continue;
        }
        const auto scan = st::scanSlots(input);
        if (scan.best) {
            // A slot that passes its checksums holds exactly the bytes that were written.
            const auto payload = scan.payload(input);
            // The bare value has no checksum and may decode to something else, but a slot accepted
            // as valid must hold the seed's bytes exactly.
            ASSERT_TRUE(std::equal(payload.begin(), payload.end(), seed.begin(), seed.end()))
                << "input " << i;
        }
    }
    // If the reader refused everything, the checks inside the loop would never run and the test
    // would pass without testing anything.
    EXPECT_GT(accepted, 0);
}

TEST_F(StoreTest, MutatedImportFilesAreAbsorbed) {
    std::mt19937 rng(77);
    const auto good = slotFileBytes({json{{"money", 5}, {"dayCnt", 2}}});
    // This gives the store a committed record with money = 1 to fall back on when an import is
    // refused.
    auto s = MyFileObject::getLocal("vako");
    s->data["money"] = 1;
    ASSERT_TRUE(s->flush());
    restart();
    for (int i = 0; i < 150; ++i) {
        writeBytes(file("_reserve1"), mutate(good, rng));
        auto t = MyFileObject::getLocal("vako");
        // The default of -1 is neither of the two accepted values, so a lost or unreadable money
        // key fails the check too.
        const int money = readInt(t->data, "money", -1);
        // The import either survived and brings its 5, or was refused and leaves the store's 1; a
        // third value would mean that damaged bytes were taken in. The file must be gone in both
        // cases.
        EXPECT_TRUE(money == 5 || money == 1) << i;
        EXPECT_FALSE(st::statFile(file("_reserve1")).exists);
        // Back to 1 before the next round, so that a 5 seen there can only come from that round's
        // import.
        t->data["money"] = 1;
        ASSERT_TRUE(t->flush());
        restart();
    }
}

} // namespace
} // namespace vako::testing
