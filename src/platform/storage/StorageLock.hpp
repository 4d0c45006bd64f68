// One running copy of the game per storage directory. Two copies on one save would each keep
// their own idea of the primary file's newest slot and overwrite each other's progress, so the
// first copy holds an advisory lock on a file in the directory for as long as it runs.
//
// The lock is flock(2) on an open descriptor: the kernel drops it when the process ends in any
// way (a kill included), so a lock file left behind never blocks the next start. Taking the
// lock never writes into an existing lock file, so a refused copy changes nothing on disk.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace vako::platform::storage {

/// Thrown when another running copy holds the directory.
class StorageBusy : public std::runtime_error {
  public:
    explicit StorageBusy(const std::filesystem::path& dir);
    [[nodiscard]] const std::filesystem::path& dir() const { return m_dir; }

  private:
    std::filesystem::path m_dir;
};

/// Thrown when the storage directory cannot be made or used at start-up: the game cannot keep
/// the player's progress, so it does not start.
class StorageUnavailable : public std::runtime_error {
  public:
    enum class Reason {
        NoHome,        ///< no home directory is known to put the save in
        ReadOnly,      ///< the directory (or its file system) is read-only
        NoPermission,  ///< the user may not create or write there
        NoSpace,       ///< the disk is full
        NotADirectory, ///< something that is not a directory is in the way
        Other,
    };
    StorageUnavailable(Reason reason, std::filesystem::path dir, const std::string& what);
    /// The reason an errno of a failed creation stands for.
    [[nodiscard]] static Reason reasonOf(int err);
    [[nodiscard]] Reason reason() const { return m_reason; }
    [[nodiscard]] const std::filesystem::path& dir() const { return m_dir; }

  private:
    Reason m_reason;
    std::filesystem::path m_dir;
};

class StorageLock {
  public:
    /// The lock file's name inside the storage directory.
    static constexpr const char* FILE_NAME = "vako.lock";

    /// Takes the lock on `dir` (which must exist). Throws StorageBusy when another process
    /// holds it, StorageUnavailable when the lock file cannot be opened or locked.
    explicit StorageLock(const std::filesystem::path& dir);
    ~StorageLock();
    StorageLock(const StorageLock&) = delete;
    StorageLock& operator=(const StorageLock&) = delete;

  private:
    int m_fd = -1;
};

} // namespace vako::platform::storage
