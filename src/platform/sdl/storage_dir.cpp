/*
 * Settles where the save data lives and makes that place usable. appStorageDir reads the
 * environment, storageDirFor turns the values into a path without touching the disk, and
 * ensurePrivateDir walks that path from the root down, creating what is missing. Failures leave as
 * StorageUnavailable with a reason, which storageFailureMessage turns into the player's text.
 */
#include "platform/sdl/storage_dir.hpp"

#include "platform/storage/Faults.hpp"
#include "platform/storage/StorageLock.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace vako::platform::sdl {

std::filesystem::path storageDirFor(const std::string& xdgDataHome, const std::string& home) {
    // The empty test must come first, since front() on an empty string is undefined. With "data"
    // and "/home/a" the relative value is passed over and the result is /home/a/.local/share/vako.
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/')
        return std::filesystem::path(xdgDataHome) / "vako";
    if (home.empty() || home.front() != '/')
        throw storage::StorageUnavailable(storage::StorageUnavailable::Reason::NoHome, {},
                                          "no home directory for the save data");
    return std::filesystem::path(home) / ".local" / "share" / "vako";
}

void ensurePrivateDir(const std::filesystem::path& dir) {
    std::filesystem::path built;
    for (const auto& part : dir.lexically_normal()) {
        built /= part;
        // "/home/a" splits into "/", "home" and "a"; the root is skipped because it cannot be
        // created.
        if (part.empty() || built == built.root_path()) continue;
        const bool last = built == dir.lexically_normal();
        // Creating first and sorting out EEXIST afterwards leaves no gap between a check and the
        // creation. Directories already there keep their mode.
        if (storage::injectedFault(storage::FaultOp::Create, built) == 0 && ::mkdir(built.c_str(), 0700) == 0)
            continue;
        // Saved at once, because the stat() below may overwrite errno.
        const int err = errno;
        struct stat st {};
        if (err == EEXIST && ::stat(built.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            // Ours must be usable, not only there: a directory we cannot write keeps nothing.
            if (last && ::access(built.c_str(), W_OK | X_OK) != 0) {
                const int denied = errno;
                throw storage::StorageUnavailable(storage::StorageUnavailable::reasonOf(denied), dir,
                                                  "cannot write in " + built.string() + ": " +
                                                      std::strerror(denied));
            }
            // A parent need not be writable: /home usually is not, yet the directories below it
            // can be.
            continue;
        }
        if (err != EEXIST) {
            throw storage::StorageUnavailable(storage::StorageUnavailable::reasonOf(err), dir,
                                              "cannot create " + built.string() + ": " + std::strerror(err));
        }
        throw storage::StorageUnavailable(storage::StorageUnavailable::Reason::NotADirectory, dir,
                                          built.string() + " is not a directory");
    }
}

std::string storageFailureMessage(const storage::StorageUnavailable& failure) {
    using Reason = storage::StorageUnavailable::Reason;
    const std::string where = failure.dir().empty() ? "" : "\n\n" + failure.dir().string();
    switch (failure.reason()) {
    case Reason::NoHome:
        return "セーブデータを置く場所がわからないため、vako を始められません。\n"
               "HOME か XDG_DATA_HOME を設定してください。";
    case Reason::ReadOnly:
        return "セーブデータのフォルダが読み取り専用のため、vako を始められません。" + where +
               "\n\nこのフォルダに書きこめるようにしてから、もう一度始めてください。";
    case Reason::NoPermission:
        return "セーブデータのフォルダに書きこむ権限がないため、vako を始められません。" + where;
    case Reason::NoSpace:
        return "ディスクがいっぱいのため、vako を始められません。" + where +
               "\n\nあきを作ってから、もう一度始めてください。";
    case Reason::NotADirectory:
        return "セーブデータのフォルダの場所に別のファイルがあるため、vako を始められません。" + where;
    // Leaves the switch for the general text below, the one message that also shows what().
    case Reason::Other:
        break;
    }
    return "セーブデータのフォルダを使えないため、vako を始められません。" + where + "\n\n(" +
           failure.what() + ")";
}

std::filesystem::path appStorageDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string homeDir = home ? home : "";
    // An unset or empty HOME falls back to the password database; a relative HOME is kept and left
    // for storageDirFor to refuse.
    if (homeDir.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
    }
    auto dir = storageDirFor(xdg ? xdg : "", homeDir);
    ensurePrivateDir(dir);
    return dir;
}

} // namespace vako::platform::sdl
