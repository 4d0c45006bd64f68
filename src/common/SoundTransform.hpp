// A volume preset shared by every sound played with it. A sound takes the preset's gain at
// the moment it starts; later changes reach only sounds started afterwards (and the music,
// which the controller re-gains itself).
#pragma once

namespace vako {

struct SoundTransform {
    /// Gain 0 ... 2.5; above 1 amplifies.
    double volume = 1.0;
};

} // namespace vako
