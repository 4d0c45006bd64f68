// What the dialogs share: their sounds (through the scene's presets), tolerant lookups of
// their drawn children, the advert slot placed over a drawn marker, and the innkeeper's tip of
// the day shown where an advert may later appear.
#pragma once

#include "dialogs/PopButton.hpp"
#include "inn/ClipUtil.hpp"
#include "platform/display.hpp"
#include "platform/services.hpp"

#include <memory>
#include <string>

namespace vako {

class StartScene;
class AdSlot;
struct SoundTransform;

namespace pop {

/// Plays `sound` at the preset's gain; nothing for a missing sound or preset.
void play(const std::shared_ptr<platform::Sound>& sound, const SoundTransform* transform);
/// The click sound at its own preset.
void click(const StartScene* scene);
/// A click-sound player to hand to PopButton::wire.
PopButton::Action clicker(const StartScene* scene);

/// Sets a text child's text; nothing for a missing one.
void setText(platform::TextField* field, const std::string& text);

/// Places `slot` over `marker` (its position and size in the dialog's own space, where the
/// dialog stands at (0, 0) when shown), with a reload interval of `reloadSec`.
void placeAd(AdSlot* slot, const platform::DisplayObject* marker, const platform::DisplayObject* dialog,
             int reloadSec);

/// The innkeeper's tip for day n (any n; the tips repeat).
const std::string& tipOfTheDay(int n);

} // namespace pop
} // namespace vako
