// The tutorial page after the first day: what can be done at night.
#pragma once

#include "dialogs/TutoPage.hpp"

namespace vako {

class TutoPop2 : public TutoPage {
  public:
    explicit TutoPop2(platform::ClipLibrary& lib);
};

} // namespace vako
