// The local storage of named key-value records: one SQLite database in the storage
// directory, a record per name. A record is committed as a whole in one transaction and
// carries a checksum, so a garbled record reads as damaged, never as good data.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace vako::platform::storage {

class RecordStorage {
  public:
    /// The database file inside a storage directory.
    static constexpr const char* kFileName = "records.sqlite";

    /// Opens (and, unless read-only, creates) the database. Null when it cannot be opened;
    /// `damaged` tells apart a file that is not a readable database from a resource failure.
    static std::unique_ptr<RecordStorage> open(const std::filesystem::path& dir, bool readOnly,
                                               bool* damaged = nullptr);
    ~RecordStorage();
    RecordStorage(const RecordStorage&) = delete;
    RecordStorage& operator=(const RecordStorage&) = delete;

    enum class LoadStatus { Ok, Missing, Damaged, Failed };
    struct Loaded {
        LoadStatus status = LoadStatus::Missing;
        nlohmann::json data = nlohmann::json::object(); ///< the keys (empty unless Ok)
        std::int64_t storedSize = 0;                    ///< bytes of keys and values
        std::int64_t mtimeMs = 0;                       ///< when it was last committed
    };
    /// Reads a record. Missing: never committed or committed empty (stored size 0).
    [[nodiscard]] Loaded load(const std::string& name);

    enum class Commit { Written, Pending, Failed };
    /// Replaces the record's keys with those of `data` (an object) in one transaction.
    /// Pending: the record would exceed the quota; nothing is written.
    Commit commit(const std::string& name, const nlohmann::json& data);
    /// Bytes the record takes (0 when missing or on a failure).
    [[nodiscard]] std::int64_t storedSize(const std::string& name);

    /// True when the last failure came from a damaged database file (not from resources).
    [[nodiscard]] bool damaged() const { return m_damaged; }

    void setQuotaBytes(std::int64_t bytes) { m_quota = bytes; }
    [[nodiscard]] const std::filesystem::path& file() const { return m_file; }
    /// The wall clock used for modification times; tests set their own.
    void setClock(std::int64_t (*nowMs)()) { m_nowMs = nowMs; }

  private:
    RecordStorage() = default;
    bool prepare();
    void finalize();

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_head = nullptr;
    sqlite3_stmt* m_rows = nullptr;
    sqlite3_stmt* m_deleteRows = nullptr;
    sqlite3_stmt* m_deleteHead = nullptr;
    sqlite3_stmt* m_insertRow = nullptr;
    sqlite3_stmt* m_insertHead = nullptr;
    std::filesystem::path m_file;
    std::int64_t m_quota = std::int64_t{64} << 20;
    std::int64_t (*m_nowMs)() = nullptr;
    std::vector<std::uint8_t> m_scratch;
    bool m_damaged = false;
};

} // namespace vako::platform::storage
