#include "platform/storage/StorageLock.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vako::platform::storage {

StorageBusy::StorageBusy(const std::filesystem::path& dir)
    : std::runtime_error("another copy of the game is already running on the save in " + dir.string()),
      m_dir(dir) {}

StorageLock::StorageLock(const std::filesystem::path& dir) {
    const auto file = dir / FILE_NAME;
    // O_NOFOLLOW: a symlink planted in our directory must not make us create files elsewhere.
    m_fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0) throw std::runtime_error("cannot open " + file.string() + ": " + std::strerror(errno));
    int rc;
    do {
        rc = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(m_fd);
        m_fd = -1;
        if (err == EWOULDBLOCK) throw StorageBusy(dir);
        throw std::runtime_error("cannot lock " + file.string() + ": " + std::strerror(err));
    }
}

StorageLock::~StorageLock() {
    if (m_fd >= 0) ::close(m_fd); // closing the only descriptor drops the lock
}

} // namespace vako::platform::storage
