/*
 * Binds the first tutorial page's clip to its closing call.
 */
#include "dialogs/TutoPop1.hpp"

#include "inn/StartScene.hpp"

namespace vako {

TutoPop1::TutoPop1(platform::ClipLibrary& lib) : TutoPage(lib, "TutoPop1", &StartScene::closeTutoPop1) {}

} // namespace vako
