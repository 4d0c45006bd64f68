// General helpers of the game. Every random draw of the game goes through xGetRandom, which
// draws from one engine; tests seed it to make a run repeatable.
#pragma once

#include <cstdint>
#include <random>

namespace vako {

class MyUtil {
  public:
    MyUtil() = delete;
    /// A uniformly drawn integer from nMin to nMax, both included: floor(u * (nMax - nMin + 1))
    /// + nMin with u uniform in [0, 1).
    static int xGetRandom(int nMin, int nMax);
    /// The same draw from an engine of its own, for the numbers that only keep caches from
    /// answering (advert and registration addresses): when pages load must never shift the
    /// game's own draws, or a seeded day would play differently with the network's timing.
    static int xGetRandomNet(int nMin, int nMax);
    /// A uniform number in [0, 1) from the same engine.
    static double random();
    /// Restarts the engine from `seed`.
    static void seed(std::uint64_t seed);
    static std::mt19937_64& engine();
};

} // namespace vako
