// Where the game keeps its files on the desktop: $XDG_DATA_HOME/vako, else
// ~/.local/share/vako; created owner-only (0700) when missing.
#pragma once

#include "platform/storage/StorageLock.hpp"

#include <filesystem>
#include <string>

namespace vako::platform::sdl {

/// The storage directory for the given environment values (empty = unset). Relative
/// XDG_DATA_HOME values are ignored, as the XDG rules say. Throws storage::StorageUnavailable
/// when no home is known.
std::filesystem::path storageDirFor(const std::string& xdgDataHome, const std::string& home);

/// Creates `dir` and any missing parents with mode 0700; throws storage::StorageUnavailable on
/// failure, when something that is not a directory is in the way, or when `dir` cannot be
/// written.
void ensurePrivateDir(const std::filesystem::path& dir);

/// What the player is told in a message box when the game cannot start on its save (a player
/// who started it from a menu sees no terminal).
[[nodiscard]] std::string storageFailureMessage(const storage::StorageUnavailable& failure);

/// storageDirFor() of this process's environment, created.
std::filesystem::path appStorageDir();

} // namespace vako::platform::sdl
