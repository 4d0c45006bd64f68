/*
 * Binds the shared day banner to its END wording and closing call.
 */
#include "dialogs/EndDayPop.hpp"

#include "inn/StartScene.hpp"

namespace vako {

EndDayPop::EndDayPop(platform::ClipLibrary& lib)
    : DayBanner(lib, "EndDayPop", END_FRAME, "END", &StartScene::closeEndDayPop) {}

} // namespace vako
