// A floating money figure: "{amount}G" rising from where money was earned. It plays by
// frames (not ticks), so it lasts the same under speed mode: shown on frames 2 to 47, and
// on frame 48 it puts itself away.
#pragma once

#include "platform/clips.hpp"

namespace vako {

class PointEffect : public platform::MovieClip {
  public:
    static constexpr int END_FRAME = 48;
    static constexpr double PARK_X = -5000;

    explicit PointEffect(platform::ClipLibrary& lib);

    void _set(int tensuu);
    void _delete();
    [[nodiscard]] bool isActive() const { return stat != 0; }

    int stat = 0;
    platform::TextField* point_text = nullptr;
    platform::TextField* kage_text = nullptr;
};

} // namespace vako
