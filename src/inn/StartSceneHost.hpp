// What the game scene asks of the application controller, which implements it: the clips,
// the store, the visible area, the shared sounds and volume presets, the background music,
// the sound switch, the play time, the opening replay, the own-app promotion and the advert
// slots that the scene's dialogs show. The scene sees the controller only through this.
#pragma once

#include "common/DisplayArea.hpp"
#include "common/SoundTransform.hpp"

#include <memory>

namespace vako::platform {
class ClipLibrary;
class Sound;
} // namespace vako::platform

namespace vako {

class AdSlot;
class MyFileObject;

/// The controller's sounds and volume presets, made once and shared by every scene.
struct SceneSounds {
    std::shared_ptr<platform::Sound> clickSound, coinSound, zouchikuSound, reformSound, startDaySound,
        endDaySound, hanasuSound, kiraSound, pauseSound, restartSound, starSound, bellSound, speedUpSound,
        speedDownSound, buySound, vipDaySound, vipCoinSound, stepSound, kinenSound;
    const SoundTransform* soundTransform0 = nullptr;
    const SoundTransform* soundTransform50 = nullptr;
    const SoundTransform* soundTransform70 = nullptr;
    const SoundTransform* soundTransform100 = nullptr;
    const SoundTransform* soundTransform150 = nullptr;
    const SoundTransform* soundTransform250 = nullptr;
    const SoundTransform* clickSoundTransform = nullptr;
};

class StartSceneHost {
  public:
    virtual ~StartSceneHost() = default;

    [[nodiscard]] virtual platform::ClipLibrary& clips() const = 0;
    [[nodiscard]] virtual std::shared_ptr<MyFileObject> store() const = 0;
    [[nodiscard]] virtual DisplayArea displayArea() const = 0;
    [[nodiscard]] virtual const SceneSounds& sceneSounds() const = 0;

    /// Background music: 0 silent, 1 day, 2 night, 3 couple scene, 4 VIP day, 99 again.
    virtual void setMainSound(int code) = 0;
    /// 0 sound on, 1 off.
    [[nodiscard]] virtual int getSoundNg() const = 0;
    /// Flips the sound switch, applies it and stores it (soundNg, then soundSet()).
    virtual void flipSound() = 0;
    /// Play time in whole seconds.
    [[nodiscard]] virtual double getPlayTime() const = 0;
    /// Tears the game scene down and shows the opening story.
    virtual void toManga() = 0;
    /// The recommended apps: suspends the advert slots, then starts the kind-1 promotion.
    virtual void call_appJisha_start() = 0;
    virtual void startAppJisha() = 0;

    /// The controller's advert slots (null where none is made).
    [[nodiscard]] virtual AdSlot* getAd_600_500() const = 0;
    [[nodiscard]] virtual AdSlot* getAd_300_250() const = 0;
    [[nodiscard]] virtual AdSlot* getAd_fotter() const = 0;
};

} // namespace vako
