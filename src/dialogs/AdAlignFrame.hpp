// An advert marker: an invisible box in a dialog's drawing where an advert slot goes. The
// dialog hands its position and size to the slot; the marker hides itself on its first frame.
#pragma once

#include "platform/clips.hpp"

#include <string>

namespace vako {

class AdAlignFrame : public platform::MovieClip {
  public:
    AdAlignFrame(platform::ClipLibrary& lib, const std::string& def);
    /// Builds definition `def` (AdAlignFrame, AdFrame300) as a marker wherever a layout names it.
    static void registerAs(platform::ClipLibrary& lib, const std::string& def);
};

} // namespace vako
