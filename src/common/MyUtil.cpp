/*
 * Draws numbers from two 64-bit Mersenne Twister engines, each made on first use and seeded from
 * the random device. Calling seed resets the shared one only.
 */
#include "common/MyUtil.hpp"

#include <cmath>

namespace vako {

std::mt19937_64& MyUtil::engine() {
    static std::mt19937_64 instance{std::random_device{}()};
    return instance;
}

void MyUtil::seed(std::uint64_t value) {
    engine().seed(value);
}

double MyUtil::random() {
    // 53 random bits give every double of [0, 1) on the grid 2^-53, never 1.
    return static_cast<double>(engine()() >> 11) * 0x1.0p-53;
}

int MyUtil::xGetRandom(int nMin, int nMax) {
    // Worked out in double so that a wide range cannot overflow int. For 1 to 4 the span is 4, and
    // a draw of 0.99 gives floor(3.96) + 1 = 4.
    const double span = static_cast<double>(nMax) - static_cast<double>(nMin) + 1.0;
    return static_cast<int>(std::floor(random() * span) + nMin);
}

} // namespace vako

namespace vako {

int MyUtil::xGetRandomNet(int nMin, int nMax) {
    static std::mt19937_64 net{std::random_device{}()};
    const double u = static_cast<double>(net() >> 11) * 0x1.0p-53;
    const double span = static_cast<double>(nMax) - static_cast<double>(nMin) + 1.0;
    return static_cast<int>(std::floor(u * span) + nMin);
}

} // namespace vako
