// The first night's tutorial page: what the night menu does and how to open the inn.
// Shown once; the scene advances the tutorial stage when it is closed.
#pragma once

#include "dialogs/TutoPage.hpp"

namespace vako {

class TutoPop1 : public TutoPage {
  public:
    explicit TutoPop1(platform::ClipLibrary& lib);
};

} // namespace vako
