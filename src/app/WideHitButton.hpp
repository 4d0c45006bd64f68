// A button whose touch area is its child `area_wide`, larger than its picture, so that taps
// near the button count as taps on it. Any clip definition with an `area_wide` child can be
// built as this class (registerAs).
#pragma once

#include "platform/clips.hpp"

#include <string>

namespace vako {

class WideHitButton : public platform::MovieClip {
  public:
    WideHitButton(platform::ClipLibrary& lib, const std::string& def);
    /// Builds definition `def` as a WideHitButton wherever a layout names it.
    static void registerAs(platform::ClipLibrary& lib, const std::string& def);

  private:
    void useWideArea();
};

} // namespace vako
