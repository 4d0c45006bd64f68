/*
 * Finds the assets folder from where the executable lies. The installed place beside its bin
 * folder is tried first, then the parent folders are climbed to the first marker file; a folder
 * counts only when it holds clips. The places tried are recorded on the way, and findAssetsDir()
 * puts them in its exception.
 */
#include "platform/sdl/asset_dir.hpp"

#include <fstream>
#include <system_error>

namespace vako::platform::sdl {

namespace fs = std::filesystem;

namespace {
// With the error code a missing or unreadable folder is a plain no instead of an exception.
bool holdsAssets(const fs::path& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_directory(dir / "clips", ec);
}
} // namespace

AssetSearch searchAssets(const fs::path& exe) {
    if (exe.empty()) return {{}, "nowhere: the system does not tell where this program lies"};
    const fs::path bin = exe.parent_path().lexically_normal();
    const fs::path installed = (bin.parent_path() / "share" / "vako").lexically_normal();
    if (holdsAssets(installed)) return {installed, installed.string()};
    std::string looked = installed.string();
    std::error_code ec;
    for (fs::path dir = bin; !dir.empty(); dir = dir.parent_path()) {
        const fs::path marker = dir / BUILD_TREE_MARKER;
        if (fs::is_regular_file(marker, ec)) {
            std::string named;
            std::ifstream in(marker);
            std::getline(in, named);
            const fs::path assets = fs::path(named).lexically_normal();
            if (holdsAssets(assets)) return {assets, assets.string()};
            // The nearest marker settles it: if its folder has no clips, the search ends instead
            // of climbing further.
            return {{},
                    looked + " and " +
                        (named.empty() ? marker.string() : named + " (named in " + marker.string() + ")")};
        }
        // The root is its own parent, so the loop would not end without this.
        if (dir == dir.root_path()) break;
    }
    return {{}, looked + " and for a build tree (" + BUILD_TREE_MARKER + ") above " + bin.string()};
}

fs::path executablePath() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

fs::path findAssetsDir() {
    AssetSearch found = searchAssets(executablePath());
    if (found.dir.empty()) throw AssetsNotFound("no game assets: looked in " + found.looked);
    return found.dir;
}

} // namespace vako::platform::sdl
