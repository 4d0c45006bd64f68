/*
 * Looks up the economy tables with a range check first, so that a bad index gets a fallback value
 * instead of reading past an array. The fallback differs by table, and not every one is zero.
 */
#include "data/GamePro.hpp"

namespace vako {

namespace {

// Out-of-range room types read as type 0, the empty slot.
int typeIndex(int typeNo) {
    return typeNo >= 0 && typeNo < GamePro::ROOM_TYPE_MAX ? typeNo : 0;
}

} // namespace

std::string GamePro::getRoomName(int typeNo) {
    return std::string(roomNameArray[typeIndex(typeNo)]);
}

std::string GamePro::getRoomRank(int typeNo) {
    return std::string(roomRankArray[typeIndex(typeNo)]);
}

int GamePro::getRoomRate(int typeNo) {
    return roomRateArray[typeIndex(typeNo)];
}

int GamePro::getReformMoneyArray(int typeNo) {
    return reformMoneyArray[typeIndex(typeNo)];
}

int GamePro::getZouchikuMoneyArray(int roomNo) {
    // A bad room number is priced as room 0, which is 100 G, so the price does not reveal it.
    return zouchikuMoneyArray[roomNo >= 0 && roomNo < ROOM_NUM_MAX ? roomNo : 0];
}

int GamePro::getStaffHiyouArray(int staffNum) {
    // A count of 8 is still in range and gives 85440, so a nonzero price does not mean there is
    // room for another hire.
    if (staffNum < 1 || staffNum > STAFF_MAX) return 0;
    return staffHiyouArray[staffNum];
}

int GamePro::getKinenTotalGuest(int kinenNo) {
    if (kinenNo < 0 || kinenNo >= KINEN_NUM_MAX) return KINEN_NONE_TOTAL_GUEST;
    return kinenTotalGuest[kinenNo];
}

} // namespace vako
