// Where a program finds the game's assets, whichever way it was started: an installed
// executable (<prefix>/bin/vako, the .deb's /usr/bin/vako, a prefix moved elsewhere) reads
// <prefix>/share/vako; any program of a build tree (the game, a tool, a benchmark, a test)
// reads the folder named in the marker file CMake writes at that tree's root. Nothing else
// decides it, so a build that gets it wrong fails the test that starts the real program.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace vako::platform::sdl {

/// The file at the root of every build tree naming, on its first line, the assets folder.
inline constexpr const char* BUILD_TREE_MARKER = "vako-assets-dir";

struct AssetSearch {
    std::filesystem::path dir; ///< empty when none was found
    std::string looked;        ///< where the search looked, for the player to read
};

/// The assets folder of an executable at `exe`: `exe`'s ../share/vako when it holds clips/;
/// else the folder named by the marker of the nearest build tree above `exe`, when it holds
/// clips/; else none. An installed copy never reads a source tree, wherever it lies.
AssetSearch searchAssets(const std::filesystem::path& exe);

/// This process's executable (empty when the system does not tell).
std::filesystem::path executablePath();

/// Thrown when a program finds no assets; what() says in one line where it looked.
class AssetsNotFound : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// searchAssets() of this process. Throws AssetsNotFound.
std::filesystem::path findAssetsDir();

} // namespace vako::platform::sdl
