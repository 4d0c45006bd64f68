/*
 * Sets up the shared day banner with its clip, end frame, word and closing call.
 */
#include "dialogs/StartDayPop.hpp"

#include "inn/StartScene.hpp"

namespace vako {

StartDayPop::StartDayPop(platform::ClipLibrary& lib)
    : DayBanner(lib, "StartDayPop", END_FRAME, "START", &StartScene::closeStartDayPop) {}

} // namespace vako
