// Where the game keeps its files on the desktop: $XDG_DATA_HOME/vako, else
// ~/.local/share/vako; created owner-only (0700) when missing.
#pragma once

#include <filesystem>
#include <string>

namespace vako::platform::sdl {

/// The storage directory for the given environment values (empty = unset). Relative
/// XDG_DATA_HOME values are ignored, as the XDG rules say. Throws std::runtime_error when no
/// home is known.
std::filesystem::path storageDirFor(const std::string& xdgDataHome, const std::string& home);

/// Creates `dir` and any missing parents with mode 0700; throws std::runtime_error on failure
/// or when something that is not a directory is in the way.
void ensurePrivateDir(const std::filesystem::path& dir);

/// storageDirFor() of this process's environment, created.
std::filesystem::path appStorageDir();

} // namespace vako::platform::sdl
