// The eavesdrop completion banner: "ぬすみぎきコンプリートりつ：{before}% → {after}%". It rests
// hidden and stopped on frame 1 and takes no touches; played from frame 2 it shows itself,
// runs its animation (frames, not ticks) and hides again on coming back to frame 1.
#pragma once

#include "platform/clips.hpp"

#include <string>

namespace vako {

class CompletionRateClip : public platform::MovieClip {
  public:
    explicit CompletionRateClip(platform::ClipLibrary& lib);

    /// The banner's text for two rates in percent, each with exactly two decimals.
    [[nodiscard]] static std::string rateText(double compPer1, double compPer2);
    /// Writes the text and plays the banner from frame 2.
    void dispCompPer(double compPer1, double compPer2);

    platform::MovieClip* _in = nullptr;
    platform::TextField* compPer_text = nullptr;
};

} // namespace vako
