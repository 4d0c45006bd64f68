// The innkeeper's figure that the scene stands on the field when the owner is away from the
// desk: four frames, one per facing (0 up, 1 right, 2 down, 3 left shows frame facing + 1).
#pragma once

#include "platform/clips.hpp"

namespace vako {

class Shujinkou : public platform::MovieClip {
  public:
    explicit Shujinkou(platform::ClipLibrary& lib);

    void setMuki(int n);
    void setMukiUp() { setMuki(0); }
    void setMukiRight() { setMuki(1); }
    void setMukiDown() { setMuki(2); }
    void setMukiLeft() { setMuki(3); }

    int mukiNo = 0;

  private:
    bool m_turned = false;
};

} // namespace vako
