/*
 * Works out the directory for the save data from the environment and creates it. appStorageDir()
 * reads the variables, storageDirFor() chooses the path from them, and ensurePrivateDir() makes
 * each missing level.
 */
#include "platform/sdl/storage_dir.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace vako::platform::sdl {

std::filesystem::path storageDirFor(const std::string& xdgDataHome, const std::string& home) {
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/')
        return std::filesystem::path(xdgDataHome) / "vako";
    if (home.empty() || home.front() != '/') throw std::runtime_error("no home directory for the save data");
    return std::filesystem::path(home) / ".local" / "share" / "vako";
}

void ensurePrivateDir(const std::filesystem::path& dir) {
    std::filesystem::path built;
    for (const auto& part : dir.lexically_normal()) {
        built /= part;
        // The root needs no creating, and a trailing slash yields an empty last part.
        if (part.empty() || built == built.root_path()) continue;
        if (::mkdir(built.c_str(), 0700) == 0) continue;
        // An existing entry is fine if it is a directory, and it keeps the mode it has. stat()
        // follows links, so a link to a directory passes too.
        if (errno != EEXIST) {
            throw std::runtime_error("cannot create " + built.string() + ": " + std::strerror(errno));
        }
        struct stat st {};
        if (::stat(built.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            throw std::runtime_error(built.string() + " is not a directory");
        }
    }
}

std::filesystem::path appStorageDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string homeDir = home ? home : "";
    if (homeDir.empty()) {
        // The user database is asked only when HOME is unset or empty; a relative HOME makes
        // storageDirFor() throw.
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
    }
    auto dir = storageDirFor(xdg ? xdg : "", homeDir);
    ensurePrivateDir(dir);
    return dir;
}

} // namespace vako::platform::sdl
