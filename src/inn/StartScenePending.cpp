// Stand-ins for the owner actions until their own files arrive. Delete each function here
// when its real one lands.
#include "inn/StartScene.hpp"

namespace vako {

void StartScene::openRoomPop(int /*roomNo*/) {}

void StartScene::kikuRoom(int /*roomNo*/) {}

} // namespace vako
