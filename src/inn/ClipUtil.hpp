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
void stopAt(platform::MovieClip* clip, int frame);

} // namespace vako
