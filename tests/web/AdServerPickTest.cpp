// The reference server gives slots shown together different shops: the footer, the pause's
// box and the records' box never show the same advert at once.
#include "ad_server.hpp"

#include <gtest/gtest.h>

namespace vako::adserver {
namespace {

TEST(AdServerPick, SlotsShownTogetherNeverGetTheSameAdvert) {
    AdServer server;
    struct Step {
        Slot slot;
        int asked, given;
    };
    const Step steps[] = {
        {Slot::Footer, 5, 1},  // free: as asked (modulo the adverts)
        {Slot::Box300, 5, 2},  // the footer's: the next one
        {Slot::Box600, 1, 3},  // the footer's and the box's taken
        {Slot::Footer, 2, 0},  // its own last one does not count; the others' do
        {Slot::Box300, -3, 1}, // a negative pick wraps; 1 is free again
        {Slot::Footer, 0, 0},  // as asked, free
    };
    for (const auto& s : steps)
        EXPECT_EQ(server.pickFor(s.slot, s.asked), s.given)
            << static_cast<int>(s.slot) << " asked " << s.asked;
}

} // namespace
} // namespace vako::adserver
