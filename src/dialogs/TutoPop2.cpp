/*
 * Binds the second tutorial page's clip to its closing call.
 */
#include "dialogs/TutoPop2.hpp"

#include "inn/StartScene.hpp"

namespace vako {

TutoPop2::TutoPop2(platform::ClipLibrary& lib) : TutoPage(lib, "TutoPop2", &StartScene::closeTutoPop2) {}

} // namespace vako
