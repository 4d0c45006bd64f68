// The keys the game keeps in its save store, and the typed readers used everywhere.
// Readers never throw: a value of the wrong kind falls back to the default.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace vako::keys {

/// Room slots and conversations that have indexed keys.
inline constexpr int kRoomSlots = 36;
inline constexpr int kConversations = 150;

// Game keys.
inline constexpr const char* money = "money";
inline constexpr const char* dayCnt = "dayCnt";
inline constexpr const char* roomNum = "roomNum";
inline constexpr const char* staffNum = "staffNum";
inline constexpr const char* totalGuest = "totalGuest";
inline constexpr const char* kinenNo = "kinenNo";
inline constexpr const char* tutoFlg = "tutoFlg";
std::string roomTypeArray(int i);
std::string roomStatArray(int i);
std::string roomGuestArray(int i);
std::string roomGomiArray(int i);
std::string roomBedArray(int i);
std::string roomSerifNoArray(int i);
std::string roomSerifKidokuArray(int i);
std::string serifCompArray(int n);

// Application keys.
inline constexpr const char* soundNg = "soundNg";
inline constexpr const char* playTime = "playTime";
inline constexpr const char* lastAppData = "lastAppData";
inline constexpr const char* pushFirst = "pushFirst";
inline constexpr const char* pushYes = "pushYes";
inline constexpr const char* pushComp = "pushComp";
inline constexpr const char* install = "install";
// Title key.
inline constexpr const char* opMangaFlg = "opMangaFlg";

// Keys the store keeps of its own in every record (the game does not use these).
inline constexpr const char* savelastIterator = "savelastIterator";
inline constexpr const char* usedMfoVersion = "used_mfo_version_no_logx";
inline constexpr const char* oldSharedObjectDataConvertedFlg = "oldSharedObjectDataConvertedFlg";
/// The import files merged by the last import ("size:crc:mtime" texts), committed with the merge
/// so that a file whose delete failed is not merged again.
inline constexpr const char* appliedReserveMarks = "appliedReserveMarks";

/// Every key the game keeps, indexed keys spelled out (the store's own keys not included).
[[nodiscard]] const std::vector<std::string>& allGameKeys();

} // namespace vako::keys

namespace vako {

/// True when `key` exists and reads as an integer >= 0 (the "present" rule of the game scene).
[[nodiscard]] bool isPresent(const nlohmann::json& data, const std::string& key);
/// The value read as an integer with the fraction dropped; anything else (missing, text,
/// boolean, NaN, infinite, out of int range, list, record) gives `fallback`.
[[nodiscard]] int readInt(const nlohmann::json& data, const std::string& key, int fallback = 0);
/// The value when present (an integer >= 0), else `fallback`.
[[nodiscard]] int readPresent(const nlohmann::json& data, const std::string& key, int fallback);
/// A number of seconds with its fraction; missing, negative or not a number gives 0.
[[nodiscard]] double readPlayTime(const nlohmann::json& data);

} // namespace vako
