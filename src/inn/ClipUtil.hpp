// Small helpers for the field's drawn pieces: tolerant child lookup (a piece the art leaves
// out is simply not driven; the asset contract test reports it) and the one-shot behaviour
// shared by effects and balloons.
#pragma once

#include "platform/display.hpp"

#include <string>

namespace vako {

/// The child named `name` as T, or nullptr when it is absent or of another kind.
template <class T> T* findChild(const platform::DisplayObjectContainer* parent, const std::string& name) {
    if (!parent) return nullptr;
    return dynamic_cast<T*>(parent->getChildByName(name));
}

/// Makes an object and everything inside it ignore the pointer.
void setMouseOff(platform::DisplayObject& obj);

/// A one-shot clip rests hidden and stopped on frame 1; played from frame 2 it shows itself,
/// runs once, and on wrapping back to frame 1 stops and hides again.
void setupOneShot(platform::MovieClip& clip);
/// Plays a one-shot clip (or any clip) from its second frame; nothing for a missing clip.
void playFromSecond(platform::MovieClip* clip);

void showObj(platform::DisplayObject* obj, bool shown);

/// The step clip a walker shows now: the first clip named "step" among its shown descendants.
/// Its frame 1 is the standing pose; frames 2 to the last are the walk cycle.
platform::MovieClip* findStep(const platform::DisplayObjectContainer* walker);
/// One tick of the walker's feet: a step of the cycle when it moved, the standing pose when it
/// did not, so that a figure never glides nor walks on the spot.
void walkPose(const platform::DisplayObjectContainer* walker, bool moving);
/// Dresses a walker whose every facing frame holds a "look" clip, one frame per look, in look
/// `number` (wrapping). Each frame's look keeps its frame while away, so dressing is once.
void dressLook(platform::MovieClip& walker, int number);
void stopAt(platform::MovieClip* clip, int frame);

} // namespace vako
