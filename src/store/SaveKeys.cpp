/*
 * Builds the key strings of the game's record and reads numbers back out of it without trusting
 * their kind or range. Keys come either from fixed constants or from a base name plus an index,
 * and one list gathers both sorts. The int readers share a single conversion that yields nothing
 * for a missing or unusable value, so each caller decides what absence means; play time is read
 * separately as a double.
 */
#include "store/SaveKeys.hpp"

#include <climits>
#include <cmath>
#include <optional>

namespace vako::keys {

namespace {
std::string indexed(const char* base, int i) {
    // The index is appended in plain decimal with no padding or range check, so room 3 gives
    // "roomTypeArray3".
    return base + std::to_string(i);
}
} // namespace

std::string roomTypeArray(int i) {
    return indexed("roomTypeArray", i);
}
std::string roomStatArray(int i) {
    return indexed("roomStatArray", i);
}
std::string roomGuestArray(int i) {
    return indexed("roomGuestArray", i);
}
std::string roomGomiArray(int i) {
    return indexed("roomGomiArray", i);
}
std::string roomBedArray(int i) {
    return indexed("roomBedArray", i);
}
std::string roomSerifNoArray(int i) {
    return indexed("roomSerifNoArray", i);
}
std::string roomSerifKidokuArray(int i) {
    return indexed("roomSerifKidokuArray", i);
}
std::string serifCompArray(int n) {
    return indexed("serifCompArray", n);
}

const std::vector<std::string>& allGameKeys() {
    // Built once, on the first call; later calls return a reference to the same vector.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> k = {money, dayCnt, roomNum, staffNum, totalGuest, kinenNo, tutoFlg};
        // Keys are grouped by family: every slot of one room array comes before the first slot of
        // the next.
        for (auto* build : {roomTypeArray, roomStatArray, roomGuestArray, roomGomiArray, roomBedArray,
                            roomSerifNoArray, roomSerifKidokuArray})
            for (int i = 0; i < kRoomSlots; ++i)
                k.push_back(build(i));
        for (int n = 0; n < kConversations; ++n)
            k.push_back(serifCompArray(n));
        for (const char* app :
             {soundNg, playTime, lastAppData, pushFirst, pushYes, pushComp, install, opMangaFlg})
            k.emplace_back(app);
        return k;
    }();
    return all;
}

} // namespace vako::keys

namespace vako {

namespace {

// The stored value as an int with the fraction dropped; nothing for any other kind of value
// or a number outside the int range.
std::optional<int> asInt(const nlohmann::json& data, const std::string& key) {
    if (!data.is_object()) return std::nullopt;
    const auto it = data.find(key);
    if (it == data.end()) return std::nullopt;
    const nlohmann::json& v = *it;
    // Must precede the signed test, since is_number_integer() is also true for unsigned values and
    // a huge one would wrap negative in int64.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < INT_MIN || i > INT_MAX) return std::nullopt;
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        // Truncating before the range test lets 2147483647.9 pass as 2147483647, and -0.5 becomes
        // 0.
        const double d = std::trunc(v.get<double>());
        if (!std::isfinite(d) || d < INT_MIN || d > INT_MAX) return std::nullopt;
        return static_cast<int>(d);
    }
    return std::nullopt;
}

} // namespace

// A negative number counts as absent, just like a missing key.
bool isPresent(const nlohmann::json& data, const std::string& key) {
    const auto v = asInt(data, key);
    return v && *v >= 0;
}

int readInt(const nlohmann::json& data, const std::string& key, int fallback) {
    return asInt(data, key).value_or(fallback);
}

// Unlike readInt, a stored -1 gives the fallback here instead of -1.
int readPresent(const nlohmann::json& data, const std::string& key, int fallback) {
    const auto v = asInt(data, key);
    return v && *v >= 0 ? *v : fallback;
}

double readPlayTime(const nlohmann::json& data) {
    if (!data.is_object()) return 0.0;
    const auto it = data.find(keys::playTime);
    if (it == data.end() || !it->is_number()) return 0.0;
    const double d = it->get<double>();
    // Beyond 2^53 seconds is no play time, only a damaged value.
    if (!std::isfinite(d) || d < 0.0 || d > 9007199254740992.0) return 0.0;
    return d;
}

} // namespace vako
