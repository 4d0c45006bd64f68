// Where the game finds its assets: beside an installed executable (<prefix>/bin/vako finds
// <prefix>/share/vako), else the build's own asset folder, so that both an installed copy and
// a build tree run from any working directory.
#pragma once

#include <filesystem>

namespace vako::platform::sdl {

/// The assets folder for an executable at `exe`: `exe`'s ../share/vako when it holds the clip
/// definitions; else `buildAssets` for an executable inside `buildTree` (a program run from the
/// build); else ../share/vako all the same, so that an installed copy never reads a source tree
/// that happens to lie where it was built.
std::filesystem::path assetsDirFor(const std::filesystem::path& exe, const std::filesystem::path& buildTree,
                                   const std::filesystem::path& buildAssets);

/// This process's executable (empty when the system does not tell).
std::filesystem::path executablePath();

/// assetsDirFor() of this process, with the build's asset folder as the fallback.
std::filesystem::path findAssetsDir();

} // namespace vako::platform::sdl
