// The small clips of the field and the scene whose only code is on their own frames.
// Each is built from the clip definition of its own name.
#pragma once

#include "platform/clips.hpp"

namespace vako {

/// The garbage in a room (`gomi_mc`): a still; its first frame hides it.
class GarbageClip : public platform::MovieClip {
  public:
    explicit GarbageClip(platform::ClipLibrary& lib);
};

/// The cleaning sparkle (`souji_effect`): a one-shot clip.
class CleaningEffect : public platform::MovieClip {
  public:
    explicit CleaningEffect(platform::ClipLibrary& lib);
};

/// The served food (`food` of a guest): a one-shot clip.
class FoodClip : public platform::MovieClip {
  public:
    explicit FoodClip(platform::ClipLibrary& lib);
};

/// A speech balloon over a guest: a one-shot that never catches a tap.
class CheckInBalloon : public platform::MovieClip {
  public:
    explicit CheckInBalloon(platform::ClipLibrary& lib);
};

/// The expansion marker (`zouchiku_btn`): drawn like a button but lets taps through to the
/// room slot beneath it.
class ExpansionButton : public platform::MovieClip {
  public:
    explicit ExpansionButton(platform::ClipLibrary& lib);
};

/// The night shade (`yami_mc`): frame 1 with the desk in view, frame 2 scrolled away.
class NightShade : public platform::MovieClip {
  public:
    explicit NightShade(platform::ClipLibrary& lib);
};

/// The frame around the room whose panel is open (`_focus`).
class RoomFocusClip : public platform::MovieClip {
  public:
    explicit RoomFocusClip(platform::ClipLibrary& lib);
};

/// Registers the field's and its pieces' classes, so that a child naming one of these
/// definitions is built as its class.
void registerInnClasses(platform::ClipLibrary& lib);

} // namespace vako
