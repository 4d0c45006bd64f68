/*
 * Chooses the assets directory from where the executable lies: an installed tree beside it wins,
 * and the build's own assets serve a program run from the build tree.
 */
#include "platform/sdl/asset_dir.hpp"

#include <system_error>

namespace vako::platform::sdl {

namespace {
// Compares path text only, without following links: for dir /b, /b/app/vako gives app/vako and is
// inside, while /c/vako gives ../c/vako and is not.
bool inside(const std::filesystem::path& file, const std::filesystem::path& dir) {
    if (dir.empty()) return false;
    const auto rel = file.lexically_normal().lexically_relative(dir.lexically_normal());
    return !rel.empty() && *rel.begin() != "..";
}
} // namespace

std::filesystem::path assetsDirFor(const std::filesystem::path& exe, const std::filesystem::path& buildTree,
                                   const std::filesystem::path& buildAssets) {
    if (exe.empty()) return buildAssets;
    // For example, /opt/bin/vako leads to /opt/share/vako.
    const auto installed = (exe.parent_path() / ".." / "share" / "vako").lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_directory(installed / "clips", ec)) return installed;
    return inside(exe, buildTree) ? buildAssets : installed;
}

std::filesystem::path executablePath() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty path makes assetsDirFor() fall back to the build's assets.
    return ec ? std::filesystem::path() : exe;
}

std::filesystem::path findAssetsDir() {
#ifdef VAKO_BUILD_DIR
    const std::filesystem::path buildTree = VAKO_BUILD_DIR;
#else
    const std::filesystem::path buildTree;
#endif
    return assetsDirFor(executablePath(), buildTree, VAKO_ASSETS_DIR);
}

} // namespace vako::platform::sdl
