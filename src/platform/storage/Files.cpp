/*
 * Does the POSIX file work for storage: free functions for directories and whole files, and a slot
 * file that overwrites the older of two places. SlotFile::write picks from the remembered layout
 * (m_known, m_hasValid, m_newest, m_stride, m_sequence) whether to alternate, grow or start over,
 * and ends in writeAt, which updates that layout only after the last byte is written. Writing does
 * not flush: sync has to come before close, since it does nothing without an open descriptor.
 * Writes, removals and syncs ask injectedFault first, and a fault takes the ordinary error path
 * through errno.
 */
#include "platform/storage/Files.hpp"

#include "platform/storage/Faults.hpp"
#include "platform/storage/RecordCodec.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vako::platform::storage {

namespace fs = std::filesystem;

namespace {

// An injected fault fails before any byte is written. pwrite may take fewer bytes than asked: if
// 60 of 100 go out, the next turn writes the remaining 40 at offset + 60.
bool writeAll(int fd, const std::uint8_t* p, std::size_t n, off_t offset, const fs::path& path) {
    if (injectedFault(FaultOp::Write, path) != 0) return false;
    while (n > 0) {
        const ssize_t w = ::pwrite(fd, p, n, offset);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
        offset += w;
    }
    return true;
}

} // namespace

fs::path defaultStorageDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "vako";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return fs::path(home) / ".local" / "share" / "vako";
    // With neither variable absolute, the user id keeps the directories of different users apart:
    // uid 1000 gets /tmp/vako-1000.
    return fs::path("/tmp") / ("vako-" + std::to_string(::getuid()));
}

bool ensurePrivateDir(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    // Parents get the default mode; only the last directory is made by mkdir with 0700. The error
    // code is ignored here because a missing parent makes mkdir fail anyway.
    if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
    // EEXIST is accepted since another process may have created it after the first check; the
    // closing is_directory turns down a plain file of that name.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return fs::is_directory(dir, ec);
}

FileInfo statFile(const fs::path& path) {
    struct stat st {};
    FileInfo info;
    // A missing path and anything but a regular file look the same to the caller: exists false,
    // size and time 0.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return info;
    info.exists = true;
    info.size = static_cast<std::int64_t>(st.st_size);
    info.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return info;
}

bool removeFile(const fs::path& path) {
    if (injectedFault(FaultOp::Remove, path) != 0) return false;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool syncDir(const fs::path& dir) {
    if (injectedFault(FaultOp::Sync, dir) != 0) return false;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when fsync failed.
    return ::close(fd) == 0 && ok;
}

IoStatus readWholeFile(const fs::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? IoStatus::NotFound : IoStatus::IoError;
    struct stat st {};
    IoStatus status = IoStatus::Ok;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        status = IoStatus::IoError;
    } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        status = IoStatus::TooLarge;
    } else {
        // Read up to the bound (plus one byte to see a file that grew meanwhile).
        out.resize(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t got = 0;
        while (got < out.size()) {
            const ssize_t r = ::read(fd, out.data() + got, out.size() - got);
            if (r < 0) {
                if (errno == EINTR) continue;
                status = IoStatus::IoError;
                break;
            }
            // End of file. For 100 bytes the buffer holds 101: one read brings 100, the next
            // brings 0 and ends the loop. A file of exactly maxBytes that grew fills the extra
            // byte and becomes TooLarge.
            if (r == 0) break;
            got += static_cast<std::size_t>(r);
            if (got > maxBytes) {
                status = IoStatus::TooLarge;
                break;
            }
        }
        out.resize(got);
    }
    if (::close(fd) != 0) return IoStatus::CloseError;
    if (status != IoStatus::Ok) out.clear();
    return status;
}

// O_TRUNC empties the file before the first new byte, so a failure leaves it empty or partly
// written; the old content is not kept as it is in a SlotFile.
IoStatus writeWholeFile(const fs::path& path, std::span<const std::uint8_t> bytes, bool durable) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return IoStatus::IoError;
    bool ok = writeAll(fd, bytes.data(), bytes.size(), 0, path);
    if (ok && durable) ok = injectedFault(FaultOp::Sync, path) == 0 && ::fdatasync(fd) == 0;
    // close may change errno, so the cause of a failed write or sync is saved across it for the
    // caller.
    const int err = errno;
    if (::close(fd) != 0) return IoStatus::CloseError;
    errno = err;
    return ok ? IoStatus::Ok : IoStatus::IoError;
}

// ---- SlotFile ------------------------------------------------------------------------

SlotFile::SlotFile(fs::path path) : m_path(std::move(path)) {}

SlotFile::~SlotFile() {
    if (m_fd >= 0) ::close(m_fd);
}

std::int64_t SlotFile::fileSize() const {
    return statFile(m_path).size;
}

// Only the layout for the next write is set here. When the stride or offset is rejected, read()
// still returns the payload, but the next write goes through replace().
void SlotFile::learn(std::span<const std::uint8_t> file) {
    const SlotScan scan = scanSlots(file);
    m_known = true;
    m_sequence = scan.maxSequence;
    m_hasValid = scan.best.has_value();
    if (m_hasValid) {
        m_newest = scan.best->offset;
        m_stride = scan.best->stride;
        // A stride we would not have written cannot be trusted for the layout.
        const bool pow2 =
            m_stride >= kMinStride && m_stride <= kMaxStride && (m_stride & (m_stride - 1)) == 0;
        // The two slots sit at 0 and at one stride, so a newest slot anywhere else does not fit
        // the alternation in write().
        if (!pow2 || (m_newest != 0 && m_newest != m_stride)) m_hasValid = false;
    }
    // Slots seen but not valid still count for the sequence, so that a stale slot can never
    // outrank a new one even if its payload is later completed by chance.
    for (const auto& s : scan.slots)
        m_sequence = std::max(m_sequence, s.sequence);
}

SlotFile::ReadResult SlotFile::read() {
    ReadResult result;
    std::vector<std::uint8_t> bytes;
    const IoStatus io = readWholeFile(m_path, kMaxSlotFileBytes, bytes);
    switch (io) {
    case IoStatus::NotFound:
        m_known = true;
        m_hasValid = false;
        result.status = ReadStatus::NotFound;
        return result;
    // m_known is left as it was: a failed read says nothing about the layout.
    case IoStatus::IoError:
        result.status = ReadStatus::IoError;
        return result;
    case IoStatus::CloseError:
        result.status = ReadStatus::CloseError;
        return result;
    case IoStatus::TooLarge:
        // Nothing of it is trusted; the next write starts the file over.
        m_known = true;
        m_hasValid = false;
        result.status = ReadStatus::Damaged;
        return result;
    case IoStatus::Ok:
        break;
    }
    result.mtimeNs = statFile(m_path).mtimeNs;
    learn(bytes);
    const SlotScan scan = scanSlots(bytes);
    if (!scan.best) {
        result.status = scan.fault == SlotFault::Damaged ? ReadStatus::Damaged : ReadStatus::EndsEarly;
        return result;
    }
    const auto payload = scan.payload(bytes);
    result.payload.assign(payload.begin(), payload.end());
    result.status = ReadStatus::Ok;
    return result;
}

bool SlotFile::openForWrite() {
    if (m_fd >= 0) return true;
    m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) m_errno = errno;
    return m_fd >= 0;
}

SlotFile::WriteStatus SlotFile::writeAt(std::size_t offset, std::uint64_t sequence, std::uint32_t stride,
                                        std::span<const std::uint8_t> payload) {
    m_buffer.clear();
    appendSlot(m_buffer, sequence, stride, payload);
    if (!writeAll(m_fd, m_buffer.data(), m_buffer.size(), static_cast<off_t>(offset), m_path)) {
        m_errno = errno;
        return WriteStatus::Failed;
    }
    // Reached only after a complete write. After a failed commit m_newest still names the intact
    // slot, so a retry aims at the same target again.
    m_known = true;
    m_hasValid = true;
    m_newest = offset;
    m_stride = stride;
    m_sequence = sequence;
    return WriteStatus::Ok;
}

SlotFile::WriteStatus SlotFile::write(std::span<const std::uint8_t> payload) {
    const std::uint32_t need = strideFor(payload.size());
    if (need == 0) return WriteStatus::Failed;
    if (!m_known) {
        std::vector<std::uint8_t> bytes;
        const IoStatus io = readWholeFile(m_path, kMaxSlotFileBytes, bytes);
        if (io == IoStatus::CloseError) return WriteStatus::CloseError;
        // Give up rather than start over: the file may still hold a good record that replace()
        // would truncate.
        if (io == IoStatus::IoError) {
            m_errno = errno;
            return WriteStatus::Failed;
        }
        if (io == IoStatus::Ok) learn(bytes);
        m_known = true;
    }
    if (m_fd >= 0) {
        // Someone deleted the file under us: commits would go to a file no one can open.
        struct stat st {};
        // A link count of 0 means the name is gone while our descriptor keeps the old file alive.
        // Closing it lets replace() create a new file under the path.
        if (::fstat(m_fd, &st) == 0 && st.st_nlink == 0) {
            close();
            m_known = true;
            m_hasValid = false;
        }
    }
    if (!m_hasValid) return replace(payload);
    if (!openForWrite()) return WriteStatus::Failed;
    // Strides are powers of two, so a larger one is at least twice the old stride S, and the old
    // slots end at 2S. A smaller need keeps the present stride.
    if (need > m_stride) {
        // Grow: the new second slot lies beyond both old slots, so the newest survives.
        return writeAt(need, m_sequence + 1, need, payload);
    }
    // With sequence 7 at offset 0, record 8 goes to offset S and record 9 back to 0; the higher
    // number marks the newer slot.
    const std::size_t target = m_newest == 0 ? m_stride : 0;
    return writeAt(target, m_sequence + 1, m_stride, payload);
}

SlotFile::WriteStatus SlotFile::replace(std::span<const std::uint8_t> payload) {
    const std::uint32_t stride = strideFor(payload.size());
    if (stride == 0) return WriteStatus::Failed;
    if (!openForWrite()) return WriteStatus::Failed;
    if (::ftruncate(m_fd, 0) != 0) {
        m_errno = errno;
        return WriteStatus::Failed;
    }
    // Truncation removed every old slot, so numbering can restart at 1 without a leftover
    // outranking it.
    m_sequence = 0;
    return writeAt(0, 1, stride, payload);
}

bool SlotFile::sync() {
    if (m_fd < 0) return true;
    if (injectedFault(FaultOp::Sync, m_path) != 0 || ::fdatasync(m_fd) != 0) {
        m_errno = errno;
        return false;
    }
    return true;
}

SlotFile::WriteStatus SlotFile::close() {
    // The file may change while it is closed, so the next write reads the layout again.
    m_known = false;
    if (m_fd < 0) return WriteStatus::Ok;
    const int fd = m_fd;
    // Forgotten before ::close, so that neither the destructor nor a later call closes the same
    // number twice, even when this close reports an error.
    m_fd = -1;
    return ::close(fd) == 0 ? WriteStatus::Ok : WriteStatus::CloseError;
}

} // namespace vako::platform::storage
