/*
 * Keeps each named record as one `record` row (size, checksum, time) plus one `entry` row per key,
 * with the value in CBOR. `open` sets up the connection and the prepared statements, which `load`,
 * `commit` and `storedSize` then share, so calls on one object must not overlap. `commit` encodes
 * everything and totals size and checksum before it replaces the rows in one transaction; `load`
 * recomputes both totals from the rows and accepts the data only when they match. SQLite errors in
 * these two come back as a status and set `m_damaged` by whether the code means a damaged file.
 */
#include "platform/storage/RecordStorage.hpp"

#include "platform/storage/Faults.hpp"
#include "platform/storage/RecordCodec.hpp"

#include <sqlite3.h>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace vako::platform::storage {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS record("
                                " name TEXT PRIMARY KEY, size INTEGER NOT NULL,"
                                " crc INTEGER NOT NULL, mtime_ms INTEGER NOT NULL) WITHOUT ROWID;"
                                "CREATE TABLE IF NOT EXISTS entry("
                                " name TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,"
                                " PRIMARY KEY(name, key)) WITHOUT ROWID;";

bool isDamage(int rc) {
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xFF gives 11, SQLITE_CORRUPT.
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::int64_t systemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The checksum covers each key, a zero byte and the value's bytes, in key order.
std::uint32_t chainEntry(std::uint32_t crc, const std::string& key, const void* value, std::size_t size) {
    static const std::uint8_t zero = 0;
    crc = crc32(reinterpret_cast<const std::uint8_t*>(key.data()), key.size(), crc);
    // Marks where the key ends: without it, key "ab" with value "c" would feed in the same bytes
    // as key "a" with value "bc".
    crc = crc32(&zero, 1, crc);
    return crc32(static_cast<const std::uint8_t*>(value), size, crc);
}

bool hasWal(const fs::path& db) {
    std::error_code ec;
    const auto size = fs::file_size(fs::path(db.string() + "-wal"), ec);
    return !ec && size > 0;
}

std::string immutableUri(const fs::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        // '%', '?' and '#' have a meaning of their own in a URI, so they are escaped along with
        // spaces, control and non-ASCII bytes. A space, 0x20, becomes "%20". The unsigned type
        // keeps a byte such as 0xC3 positive, so both indexes into `hex` stay within 0 to 15.
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7F) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

// Resets a borrowed statement on every way out of a scope; finalizing it stays with RecordStorage.
// A statement left in the middle of its rows would keep its read transaction open and refuse new
// bindings.
class Statement {
  public:
    explicit Statement(sqlite3_stmt* s) : m_s(s) {}
    ~Statement() {
        sqlite3_reset(m_s);
        sqlite3_clear_bindings(m_s);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_s; }

  private:
    sqlite3_stmt* m_s;
};

} // namespace

std::unique_ptr<RecordStorage> RecordStorage::open(const fs::path& dir, bool readOnly, bool* damaged) {
    if (damaged != nullptr) *damaged = false;
    const fs::path file = dir / kFileName;
    if (injectedFault(FaultOp::OpenRecords, file) != 0) return nullptr;
    if (!readOnly) {
        // Created by us first so that it (and SQLite's journals, which copy its mode) is 0600.
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return nullptr;
        ::close(fd);
    } else if (::access(file.c_str(), R_OK) != 0) {
        return nullptr;
    }
    // `make_unique` cannot reach the private constructor. From here on an early return destroys
    // `s`, which finalizes what was prepared and closes the handle, even one left by a failed
    // open.
    std::unique_ptr<RecordStorage> s(new RecordStorage());
    s->m_file = file;
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    std::string target = file.string();
    if (readOnly && !hasWal(file)) {
        // Without a pending log nothing needs SQLite's shared-memory file: open immutable, so
        // that reading creates no file at all.
        target = immutableUri(file);
        flags |= SQLITE_OPEN_URI;
    }
    int rc = sqlite3_open_v2(target.c_str(), &s->m_db, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(s->m_db, 1);
        sqlite3_busy_timeout(s->m_db, 2000);
        if (readOnly) {
            rc = sqlite3_exec(s->m_db, "PRAGMA query_only=ON;", nullptr, nullptr, nullptr);
        } else {
            rc = sqlite3_exec(s->m_db,
                              "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                              " PRAGMA journal_size_limit=1048576;",
                              nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_exec(s->m_db, kSchema, nullptr, nullptr, nullptr);
        }
    }
    // Preparing needs the tables to exist, so a read-only open of a database without them returns
    // null, with `damaged` false because SQLITE_ERROR is not a damage code.
    if (rc == SQLITE_OK && !s->prepare()) rc = sqlite3_errcode(s->m_db);
    if (rc != SQLITE_OK) {
        if (damaged != nullptr) *damaged = isDamage(rc);
        return nullptr;
    }
    return s;
}

RecordStorage::~RecordStorage() {
    // Statements go first: `sqlite3_close` refuses with SQLITE_BUSY while one is still alive.
    finalize();
    if (m_db != nullptr) sqlite3_close(m_db);
}

bool RecordStorage::prepare() {
    auto prep = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    bool ok = prep("SELECT size, crc, mtime_ms FROM record WHERE name=?1", &m_head) &&
              prep("SELECT key, value FROM entry WHERE name=?1 ORDER BY key", &m_rows);
    // On a read-only connection the four writing statements stay null, and `commit` tests
    // `m_insertRow` to refuse the call.
    if (ok && sqlite3_db_readonly(m_db, "main") == 0) {
        ok = prep("DELETE FROM entry WHERE name=?1", &m_deleteRows) &&
             prep("DELETE FROM record WHERE name=?1", &m_deleteHead) &&
             prep("INSERT INTO entry(name, key, value) VALUES(?1, ?2, ?3)", &m_insertRow) &&
             prep("INSERT OR REPLACE INTO record(name, size, crc, mtime_ms) VALUES(?1, ?2, ?3, ?4)",
                  &m_insertHead);
    }
    return ok;
}

void RecordStorage::finalize() {
    // Finalizing a null statement does nothing, so this also works after `prepare` stopped
    // halfway.
    for (sqlite3_stmt** s : {&m_head, &m_rows, &m_deleteRows, &m_deleteHead, &m_insertRow, &m_insertHead}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

RecordStorage::Loaded RecordStorage::load(const std::string& name) {
    Loaded out;
    auto fail = [&](int rc) {
        // Drops the keys, size and time read so far, so a failed read never hands out part of a
        // record.
        out = Loaded{};
        m_damaged = isDamage(rc);
        out.status = isDamage(rc) ? LoadStatus::Damaged : LoadStatus::Failed;
        return out;
    };
    std::int64_t size = 0;
    std::uint32_t crc = 0;
    {
        Statement head(m_head);
        sqlite3_bind_text(m_head, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(m_head);
        if (rc == SQLITE_DONE) return out; // Missing
        if (rc != SQLITE_ROW) return fail(rc);
        size = sqlite3_column_int64(m_head, 0);
        crc = static_cast<std::uint32_t>(sqlite3_column_int64(m_head, 1));
        out.mtimeMs = sqlite3_column_int64(m_head, 2);
    }
    out.storedSize = size;
    if (size < 1) return out;

    Statement rows(m_rows);
    sqlite3_bind_text(m_rows, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    std::uint32_t seen = 0;
    std::int64_t bytes = 0;
    bool bad = false;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(m_rows)) == SQLITE_ROW) {
        // The text is fetched before its length, as the length belongs to the converted form.
        // Using that length keeps a key with a zero byte inside it whole.
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(m_rows, 0));
        const int kn = sqlite3_column_bytes(m_rows, 0);
        const void* v = sqlite3_column_blob(m_rows, 1);
        const int vn = sqlite3_column_bytes(m_rows, 1);
        const std::string key(k != nullptr ? k : "", static_cast<std::size_t>(kn));
        seen = chainEntry(seen, key, v, static_cast<std::size_t>(vn));
        bytes += kn + vn;
        // Decoding stops at the first bad value or once the total passes the stored size, but the
        // stepping goes on, so that an SQLite error in a later row still reaches `fail`.
        if (bad || bytes > size) {
            bad = true;
            continue;
        }
        auto value = decodeValue({static_cast<const std::uint8_t*>(v), static_cast<std::size_t>(vn)});
        if (!value) {
            bad = true;
            continue;
        }
        out.data[key] = std::move(*value);
    }
    if (rc != SQLITE_DONE) return fail(rc);
    // Only this record is bad here, not necessarily the file, so `m_damaged` is left as it was;
    // the stored size and time stay in the result.
    if (bad || seen != crc || bytes != size) {
        out.data = nlohmann::json::object();
        out.status = LoadStatus::Damaged;
        return out;
    }
    out.status = LoadStatus::Ok;
    return out;
}

RecordStorage::Commit RecordStorage::commit(const std::string& name, const nlohmann::json& data) {
    if (m_insertRow == nullptr || !data.is_object()) return Commit::Failed;
    if (injectedFault(FaultOp::CommitRecord, m_file) != 0) return Commit::Failed;
    // Encode first: a record over the quota or one that cannot be encoded touches nothing.
    std::vector<std::pair<const std::string*, std::pair<std::size_t, std::size_t>>> spans;
    m_scratch.clear();
    std::int64_t size = 0;
    std::uint32_t crc = 0;
    try {
        // Objects iterate in byte order of their keys, the same order as ORDER BY key in `load`.
        // The chained checksum depends on the two agreeing.
        for (auto it = data.begin(); it != data.end(); ++it) {
            const std::size_t start = m_scratch.size();
            encodeValue(it.value(), m_scratch);
            // Offsets are kept instead of pointers because `m_scratch` may move as it grows.
            spans.push_back({&it.key(), {start, m_scratch.size() - start}});
            // The checksum's zero byte is not counted, here or in `load`: a two-byte key with a
            // one-byte value adds 3.
            size += static_cast<std::int64_t>(it.key().size() + (m_scratch.size() - start));
        }
    } catch (const std::exception&) {
        return Commit::Failed;
    }
    // The quota is held against this record alone, and a size equal to it still passes.
    if (size > m_quota) return Commit::Pending;
    for (const auto& [key, span] : spans)
        crc = chainEntry(crc, *key, m_scratch.data() + span.first, span.second);

    int lastRc = SQLITE_OK;
    // Resetting at once lets the next row be bound. A reset keeps the bindings, so the name is
    // bound to `m_insertRow` only once for all rows.
    auto step = [&lastRc](sqlite3_stmt* s) {
        lastRc = sqlite3_step(s);
        sqlite3_reset(s);
        return lastRc == SQLITE_DONE;
    };
    // IMMEDIATE takes the write lock now, after waiting up to the busy timeout, so contention
    // shows before a row is touched. If it fails there is no transaction to roll back.
    lastRc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (lastRc != SQLITE_OK) {
        m_damaged = isDamage(lastRc);
        return Commit::Failed;
    }
    bool ok = true;
    sqlite3_bind_text(m_deleteRows, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    ok = step(m_deleteRows);
    sqlite3_bind_text(m_deleteHead, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    ok = ok && step(m_deleteHead);
    sqlite3_bind_text(m_insertRow, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    for (const auto& [key, span] : spans) {
        if (!ok) break;
        sqlite3_bind_text(m_insertRow, 2, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        sqlite3_bind_blob(m_insertRow, 3, m_scratch.data() + span.first, static_cast<int>(span.second),
                          SQLITE_STATIC);
        ok = step(m_insertRow);
    }
    // An empty object only deletes: with no head row left, `load` reports the record as Missing.
    if (ok && size > 0) {
        sqlite3_bind_text(m_insertHead, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_int64(m_insertHead, 2, size);
        sqlite3_bind_int64(m_insertHead, 3, crc);
        sqlite3_bind_int64(m_insertHead, 4, m_nowMs != nullptr ? m_nowMs() : systemNowMs());
        ok = step(m_insertHead);
    }
    // SQLITE_STATIC bindings point into `name`, `data` and `m_scratch`, which may change or be
    // gone after this call.
    for (sqlite3_stmt* s : {m_deleteRows, m_deleteHead, m_insertRow, m_insertHead})
        sqlite3_clear_bindings(s);
    if (ok) {
        lastRc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        if (lastRc == SQLITE_OK) return Commit::Written;
    }
    // `lastRc` still holds the first failure, since `ok` stops the later steps and the result of
    // ROLLBACK is ignored.
    m_damaged = isDamage(lastRc);
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return Commit::Failed;
}

std::int64_t RecordStorage::storedSize(const std::string& name) {
    // Reads the head row alone, so the size is reported without checking the entries against it.
    Statement head(m_head);
    sqlite3_bind_text(m_head, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    if (sqlite3_step(m_head) != SQLITE_ROW) return 0;
    return sqlite3_column_int64(m_head, 0);
}

} // namespace vako::platform::storage
