/*
 * Fills in and plays a one-shot banner that shows the completion rate before and after a change.
 */
#include "dialogs/CompletionRateClip.hpp"

#include "inn/ClipUtil.hpp"

#include <cstdio>

namespace vako {

CompletionRateClip::CompletionRateClip(platform::ClipLibrary& lib) {
    lib.build(*this, "CompletionRateClip");
    _in = findChild<platform::MovieClip>(this, "_in");
    compPer_text = findChild<platform::TextField>(_in, "compPer_text");
    setMouseOff(*this);
    setupOneShot(*this);
}

std::string CompletionRateClip::rateText(double compPer1, double compPer2) {
    char buf[96];
    // Each %% prints one percent sign: 12.5 and 13 end the text with "12.50% → 13.00%".
    std::snprintf(buf, sizeof buf, "ぬすみぎきコンプリートりつ：%.2f%% → %.2f%%", compPer1, compPer2);
    return buf;
}

void CompletionRateClip::dispCompPer(double compPer1, double compPer2) {
    // If the layout has no such text field, the animation still plays.
    if (compPer_text) compPer_text->text = rateText(compPer1, compPer2);
    gotoAndPlay(2);
}

} // namespace vako
