/*
 * Binds the story clip to the controller. The constructor wires the clip and holds it on its first
 * frame, and _start sets it playing. From then on the clip's frame events drive everything,
 * calling back here for music changes, the inn's preparation and the final switch to the game.
 */
#include "app/MangaScene.hpp"

#include "app/Main.hpp"
#include "app/OpeningMovie.hpp"
#include "inn/StartScene.hpp"
#include "platform/clips.hpp"

namespace vako {

MangaScene::MangaScene(int /*sceneNo*/, Main* parent) : parentMC(parent) {
    name = "MangaScene";
    auto& lib = parentMC->clips();
    lib.registerClass<OpeningMovie>("OpeningMovie");
    lib.build(*this, "MangaScene");
    op_manga = &child<OpeningMovie>("op_manga");
    loading = &child<platform::DisplayObject>("loading");
    loading->visible = true;
    // Without this link the clip's frame events skip their calls, and the story would stop on its
    // last frame without opening the game.
    op_manga->scene = this;
    op_manga->audio = parentMC->platform().audio;
    op_manga->gotoAndStop(1);
    parentMC->setMainSound(1);
}

void MangaScene::_start() {
    loading->visible = false;
    startManga();
}

void MangaScene::startManga() {
    op_manga->gotoAndPlay(2);
}

void MangaScene::setMainSound1() {
    parentMC->setMainSound(1);
}
void MangaScene::stopMainSound() {
    parentMC->setMainSound(0);
}
void MangaScene::setMainSound3() {
    parentMC->setMainSound(3);
}
void MangaScene::prepareInn() {
    if (parentMC && parentMC->platform().stage)
        parentMC->platform().stage->prepareAhead({StartScene::kClipName});
}

void MangaScene::endManga() {
    parentMC->toStart();
}

} // namespace vako
