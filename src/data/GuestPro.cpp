/*
 * Copies the compiled-in conversation texts into strings once, then hands out references to that
 * single table, so a lookup copies no text.
 */
#include "data/GuestPro.hpp"

#include "data/GuestSerifData.hpp"

namespace vako {

// The copy loop runs to the class's limits, so a text table of another size must stop the build.
static_assert(serifdata::kCount == GuestPro::SERIF_NUM_MAX);
static_assert(serifdata::kFields == GuestPro::SERIF_LENGTH_MAX);

const std::array<GuestPro::Serif, GuestPro::SERIF_NUM_MAX>& GuestPro::guestSerifArray() {
    // Built on first use, so no other static can see it half made.
    static const std::array<Serif, SERIF_NUM_MAX> table = [] {
        std::array<Serif, SERIF_NUM_MAX> t;
        for (int n = 0; n < SERIF_NUM_MAX; ++n)
            for (int f = 0; f < SERIF_LENGTH_MAX; ++f)
                t[n][f] = std::string(serifdata::table[n][f]);
        return t;
    }();
    return table;
}

const GuestPro::Serif& GuestPro::getGuestSerif(int serifNo) {
    // Both -1 and 150 end up at conversation 0.
    if (serifNo < 0 || serifNo >= SERIF_NUM_MAX) serifNo = 0;
    return guestSerifArray()[serifNo];
}

} // namespace vako
