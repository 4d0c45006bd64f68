/*
 * Shows the title and turns taps into scene changes, sound switching or the advert page. The
 * constructor lays out the clip and reads the save, but buttons stay dead until _start attaches
 * their listeners. The sound switch itself lives in the controller, so this scene only flips it
 * and redraws its button from it.
 */
#include "app/TitleScene.hpp"

#include "ads/Appjisha.hpp"
#include "app/Main.hpp"
#include "common/MyUtil.hpp"
#include "platform/clips.hpp"
#include "store/MyFileObject.hpp"
#include "store/SaveKeys.hpp"

namespace vako {

TitleScene::TitleScene(int /*sceneNo*/, Main* parent) : parentMC(parent) {
    name = "TitleScene";
    parentMC->clips().build(*this, "TitleScene");
    startTap = &child<platform::DisplayObject>("startTap");
    sound_btn = &child<platform::MovieClip>("sound_btn");
    appPro_btn = &child<platform::MovieClip>("appPro_btn");
    loading = &child<platform::DisplayObject>("loading");
    sound_btn->stop();
    loading->visible = true;
    // The corner buttons keep to the real top corners of a taller screen, not to the canvas's
    // top far below it.
    const int stdY = parentMC->displayArea().stdY;
    // The offset is negative on a taller screen, so adding it moves the button up: y 20 with stdY
    // -80 becomes -60.
    sound_btn->y += stdY;
    appPro_btn->y += stdY;

    so = parentMC->so;
    m_clickSound = parentMC->clickSound;
    // Kept as a pointer, not a copy, so each click uses the preset's current gain; the controller
    // must therefore outlive this scene.
    m_clickSoundTransform = &parentMC->clickSoundTransform;

    // Zero or a negative saved value counts as story not yet seen.
    const int seen = readInt(so->data, keys::opMangaFlg);
    opMangaFlg = seen >= 1 ? seen : 0;
    parentMC->setMainSound(1);
    appPro_btn->child<platform::MovieClip>("gal").gotoAndStop(MyUtil::xGetRandom(1, 4));
}

// The listeners capture a bare pointer to this scene, so they have to be detached before it goes.
TitleScene::~TitleScene() {
    _remove();
}

void TitleScene::_start() {
    loading->visible = false;
    startTap->addEventListener(platform::EventType::MOUSE_DOWN, this,
                               [this](platform::Event&) { _startTap(); });
    sound_btn->addEventListener(platform::EventType::MOUSE_DOWN, this,
                                [this](platform::Event&) { _sound(); });
    appPro_btn->addEventListener(platform::EventType::MOUSE_DOWN, this,
                                 [this](platform::Event&) { _apppro_btn(); });
    setSoundBtn();
}

void TitleScene::_remove() {
    startTap->removeAllListenersOf(this);
    sound_btn->removeAllListenersOf(this);
    appPro_btn->removeAllListenersOf(this);
}

void TitleScene::setSoundBtn() {
    sound_btn->gotoAndStop(parentMC->soundNg == 0 ? 1 : 2);
}

void TitleScene::_startTap() {
    m_clickSound->play(m_clickSoundTransform->volume);
    if (opMangaFlg == 0) {
        // Saved before the story shows: leaving during it goes straight to the game next time.
        opMangaFlg = 1;
        so->data[keys::opMangaFlg] = 1;
        so->flush();
        parentMC->toManga();
    } else {
        parentMC->toStart();
    }
}

// The click starts before the switch flips and so takes the old gain: it is heard when turning
// sound off and silent when turning it on.
void TitleScene::_sound() {
    m_clickSound->play(m_clickSoundTransform->volume);
    parentMC->soundNg = parentMC->soundNg == 0 ? 1 : 0;
    setSoundBtn();
    parentMC->soundSet();
}

void TitleScene::_apppro_btn() {
    m_clickSound->play(m_clickSoundTransform->volume);
    parentMC->call_appJisha_start();
    parentMC->ad_appPro->_start();
}

} // namespace vako
