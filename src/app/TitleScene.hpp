// The title scene: shown at start-up and after a long absence. A tap on the start area leads
// to the opening story on the first play and to the game afterwards. Inert until the
// controller's settle check calls _start.
#pragma once

#include "common/SoundTransform.hpp"
#include "platform/display.hpp"
#include "platform/services.hpp"

#include <memory>

namespace vako {

class Main;
class MyFileObject;

class TitleScene : public platform::MovieClip {
  public:
    TitleScene(int sceneNo, Main* parentMC);
    ~TitleScene() override;

    void _start();
    void _remove();
    /// The title places no advert slot of its own.
    void startAd() {}
    void stopAd() {}

    void _startTap();
    void _sound();
    void _apppro_btn();

    platform::DisplayObject* startTap = nullptr;
    /// Page 1: sound on; page 2: sound off.
    platform::MovieClip* sound_btn = nullptr;
    /// Its child `gal` shows one of four pictures.
    platform::MovieClip* appPro_btn = nullptr;
    platform::DisplayObject* loading = nullptr;
    Main* parentMC = nullptr;
    std::shared_ptr<MyFileObject> so;
    /// 0 until the opening story has been started once.
    int opMangaFlg = 0;

  private:
    void setSoundBtn();
    std::shared_ptr<platform::Sound> m_clickSound;
    const SoundTransform* m_clickSoundTransform = nullptr;
};

} // namespace vako
