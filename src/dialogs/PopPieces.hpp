// Pieces shared by the room, expansion and hiring dialogs: buttons that act on the finger
// going down, tolerant text writing and the scene's click sound. A dialog owns the listeners
// it adds (keyed by the dialog itself) and releases them all when it closes.
#pragma once

#include "platform/display.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace vako {

class StartScene;

namespace pops {

/// Wires `button` to act when a finger goes down on it (a kit button with its pressed look).
/// Nothing for a missing button.
void onDown(platform::DisplayObject* button, const void* owner, std::function<void()> fn);
/// Releases what `owner` wired on `button`.
void release(platform::DisplayObject* button, const void* owner);
void setText(platform::TextField* field, const std::string& text);
void setText(platform::TextField* field, const std::string& text, std::uint32_t colour);
/// The scene's click sound at its own volume.
void click(StartScene* scene);
/// "{n}ごうしつ" for room number roomNo (shown from 1).
std::string roomLabel(int roomNo);

} // namespace pops
} // namespace vako
