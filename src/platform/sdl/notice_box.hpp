// A notice the desktop game gives when it cannot start (another copy holds the save, the save
// cannot be opened): one line on stderr for whoever started it from a terminal, and a message
// box for whoever started it from a menu. No box without a screen (offscreen or dummy video).
#pragma once

#include <string>

namespace vako::platform::sdl {

/// Writes "vako: `line`" to stderr, then shows `text` in a box titled "vako" and returns when
/// the player answers it. SDL draws the box in a child process; that child ends with this
/// process, so a signal that ends the game (SIGTERM, a closed terminal) takes the box along.
void showStartupNotice(const std::string& line, const std::string& text);

} // namespace vako::platform::sdl
