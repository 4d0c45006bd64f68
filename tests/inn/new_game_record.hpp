// The saved record of a new game whose tutorials are done, as the inn's test harnesses put it
// into a fresh store before the scene loads it. Written whole so that loading has little to
// write back.
#pragma once

#include "store/SaveKeys.hpp"

#include <nlohmann/json.hpp>

namespace vako::inntest {

inline void writeNewGame(nlohmann::json& d) {
    d[keys::money] = 200;
    d[keys::dayCnt] = 1;
    d[keys::roomNum] = 2;
    d[keys::staffNum] = 1;
    d[keys::totalGuest] = 0;
    d[keys::kinenNo] = 0;
    d[keys::tutoFlg] = 3;
    for (int i = 0; i < keys::kRoomSlots; ++i) {
        d[keys::roomTypeArray(i)] = i < 2 ? 2 : 0;
        d[keys::roomStatArray(i)] = 0;
        d[keys::roomGomiArray(i)] = 0;
        d[keys::roomBedArray(i)] = 0;
        d[keys::roomSerifKidokuArray(i)] = 0;
    }
    for (int n = 0; n < keys::kConversations; ++n)
        d[keys::serifCompArray(n)] = 0;
}

} // namespace vako::inntest
