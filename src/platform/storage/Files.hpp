// Files in the app's private storage directory: the directory itself (0700), whole files
// (0600), and the two-slot record file that a commit overwrites in place without ever
// spoiling the last good record (see RecordCodec.hpp for the layout).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vako::platform::storage {

/// `$XDG_DATA_HOME/vako`, else `~/.local/share/vako` (relative or empty settings are ignored).
[[nodiscard]] std::filesystem::path defaultStorageDir();
/// Creates the directory (and its parents) when missing; our own directory is made 0700.
bool ensurePrivateDir(const std::filesystem::path& dir);

struct FileInfo {
    bool exists = false;
    std::int64_t mtimeNs = 0; ///< modification time, ns since the Unix epoch
    std::int64_t size = 0;
};
[[nodiscard]] FileInfo statFile(const std::filesystem::path& path);
/// Deletes a file; true when it is gone afterwards.
bool removeFile(const std::filesystem::path& path);
/// fsync of a directory, so that a created or deleted name survives a power cut.
bool syncDir(const std::filesystem::path& dir);

enum class IoStatus { Ok, NotFound, TooLarge, IoError, CloseError };

/// Reads a whole file of at most `maxBytes`.
IoStatus readWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                       std::vector<std::uint8_t>& out);
/// Replaces a file's content (created 0600); `durable` adds fsync of the file.
IoStatus writeWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool durable);

/// A record file of two alternating slots. Keeps its descriptor open between commits so that
/// a commit is one pwrite.
class SlotFile {
  public:
    explicit SlotFile(std::filesystem::path path);
    ~SlotFile();
    SlotFile(const SlotFile&) = delete;
    SlotFile& operator=(const SlotFile&) = delete;

    enum class ReadStatus { Ok, NotFound, EndsEarly, IoError, Damaged, CloseError };
    struct ReadResult {
        ReadStatus status = ReadStatus::NotFound;
        std::vector<std::uint8_t> payload; ///< the newest valid slot's bytes (status Ok)
        std::int64_t mtimeNs = 0;
    };
    /// Reads the newest valid slot and learns the layout for the next write.
    ReadResult read();

    enum class WriteStatus { Ok, Failed, CloseError };
    /// Writes `payload` into the slot that does not hold the newest record (growing the slots
    /// when it does not fit). A kill at any moment leaves either the old or the new record.
    WriteStatus write(std::span<const std::uint8_t> payload);
    /// Discards the content and writes `payload` as the only slot.
    WriteStatus replace(std::span<const std::uint8_t> payload);
    /// fsync of the file's data.
    bool sync();
    /// Closes the descriptor (reopened by the next write); CloseError when close fails.
    WriteStatus close();

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    [[nodiscard]] std::int64_t fileSize() const;
    /// The errno of the last failed write or sync (ENOSPC for a full disk).
    [[nodiscard]] int lastError() const { return m_errno; }

  private:
    bool openForWrite();
    WriteStatus writeAt(std::size_t offset, std::uint64_t sequence, std::uint32_t stride,
                        std::span<const std::uint8_t> payload);
    void learn(std::span<const std::uint8_t> file);

    std::filesystem::path m_path;
    int m_fd = -1;
    bool m_known = false;       ///< layout learnt from a read or our own writes
    bool m_hasValid = false;    ///< a valid slot exists
    std::size_t m_newest = 0;   ///< offset of the newest valid slot
    std::uint32_t m_stride = 0; ///< current distance between the two slots
    std::uint64_t m_sequence = 0;
    std::vector<std::uint8_t> m_buffer;
    int m_errno = 0;
};

} // namespace vako::platform::storage
