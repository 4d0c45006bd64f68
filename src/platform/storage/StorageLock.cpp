/*
 * Opens the lock file in the storage directory, creating it if needed, and takes an exclusive
 * `flock` on it without waiting. The constructor either ends holding the lock or throws:
 * StorageBusy when the lock is held elsewhere, StorageUnavailable for other failures, with a
 * reason drawn from errno if the open failed. The destructor releases the lock by closing the
 * descriptor.
 */
#include "platform/storage/StorageLock.hpp"

#include "platform/storage/Faults.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vako::platform::storage {

StorageBusy::StorageBusy(const std::filesystem::path& dir)
    : std::runtime_error("another copy of the game is already running on the save in " + dir.string()),
      m_dir(dir) {}

StorageUnavailable::StorageUnavailable(Reason reason, std::filesystem::path dir, const std::string& what)
    : std::runtime_error(what), m_reason(reason), m_dir(std::move(dir)) {}

StorageUnavailable::Reason StorageUnavailable::reasonOf(int err) {
    switch (err) {
    case EROFS:
        return Reason::ReadOnly;
    case EACCES:
    case EPERM:
        return Reason::NoPermission;
    case ENOSPC:
    case EDQUOT:
        return Reason::NoSpace;
    case ENOTDIR:
    case EEXIST:
        return Reason::NotADirectory;
    default:
        return Reason::Other;
    }
}

StorageLock::StorageLock(const std::filesystem::path& dir) {
    const auto file = dir / FILE_NAME;
    // O_NOFOLLOW: a symlink planted in our directory must not make us create files elsewhere.
    if (injectedFault(FaultOp::Create, file) == 0)
        m_fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0) {
        // Saved before the message is built, since later calls may overwrite errno.
        const int err = errno;
        throw StorageUnavailable(StorageUnavailable::reasonOf(err), dir,
                                 "cannot open " + file.string() + ": " + std::strerror(err));
    }
    int rc;
    // Only a call interrupted by a signal is repeated; a lock held elsewhere gives EWOULDBLOCK and
    // ends the loop.
    do {
        rc = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // `close` may change errno, so it is saved first. The descriptor is closed by hand because
        // a constructor that throws never gets its destructor run.
        const int err = errno;
        ::close(m_fd);
        m_fd = -1;
        if (err == EWOULDBLOCK) throw StorageBusy(dir);
        throw StorageUnavailable(StorageUnavailable::Reason::Other, dir,
                                 "cannot lock " + file.string() + ": " + std::strerror(err));
    }
}

StorageLock::~StorageLock() {
    if (m_fd >= 0) ::close(m_fd); // closing the only descriptor drops the lock
}

} // namespace vako::platform::storage
