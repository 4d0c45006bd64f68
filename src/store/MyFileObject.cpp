/*
 * Keeps one JSON record per name in two copies: a slot file and an entry in a record database that
 * the stores of a directory share. Opening reads both, goes on with the copy whose counter is
 * higher, rebuilds a missing or far outdated one, then merges an older record and import files if
 * there are any. The caller edits `data` and calls flush(), which raises the counter and writes
 * the slot file; the database copy is brought up to date when a store is opened or initialised. A
 * marker file, written last, tells an initialised store from one still to be set up. Resource
 * failures raise a flag in the context that its stores share, while failed commits reach the owner
 * through a trouble listener.
 */
#include "store/MyFileObject.hpp"

#include "platform/storage/Files.hpp"
#include "platform/storage/RecordCodec.hpp"
#include "platform/storage/RecordStorage.hpp"

#include <cerrno>
#include <cmath>
#include <map>

namespace vako {

namespace fs = std::filesystem;
namespace st = platform::storage;
using json = nlohmann::json;

namespace {

constexpr const char* kVersion = "1.0.6";
// Decides between the two copies at opening. A record without it, or with 0, counts as one of the
// older format.
constexpr const char* kCounterKey = "savelastIterator";
constexpr const char* kVersionKey = "used_mfo_version_no_logx";
// Set to 1 together with the data taken from the older record, which is then not merged a second
// time.
constexpr const char* kConvertedKey = "oldSharedObjectDataConvertedFlg";
// The import files merged by the last import, as "size:crc:mtime" texts. It is committed with
// the merge itself, so a file that could not be deleted afterwards is never merged again.
constexpr const char* kImportedKey = "appliedReserveMarks";
// What the marker and the error log contain; opening tests only whether the marker exists and does
// not read these bytes.
constexpr std::uint8_t kOne[4] = {0, 0, 0, 1};

// Lets inspect() open a store without adding to the log.
class NullSink final : public platform::LogSink {
  public:
    void line(const std::string&) override {}
};

json freshRecord() {
    // Starts at 1 because 0 would make the record look like one of the older format to
    // openWithoutMarker().
    return json{{kCounterKey, 1}};
}

// A counter read as an integer: missing or not a number is 0, a fraction is dropped.
std::int64_t counterOf(const json& record) {
    const auto it = record.find(kCounterKey);
    if (it == record.end()) return 0;
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        // Clamped, since a plain cast would turn a huge counter negative and make the newer copy
        // lose the comparison.
        return v > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(v);
    }
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_number_float()) {
        const double d = it->get<double>();
        // 9.2e18 lies just under 2^63, so the cast below stays within range; NaN and the
        // infinities give 0 as well. A value of 7.9 becomes 7.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
        return static_cast<std::int64_t>(d);
    }
    return 0;
}

// Reads an integer flag the way the game reads its keys (fraction dropped, else 0).
std::int64_t flagOf(const json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return 0;
    if (it->is_number_float()) {
        const double d = it->get<double>();
        return std::isfinite(d) && std::fabs(d) < 9.2e18 ? static_cast<std::int64_t>(d) : 0;
    }
    // Unsigned values are clamped before the cast, as in counterOf().
    return it->is_number_unsigned()
               ? static_cast<std::int64_t>(std::min<std::uint64_t>(it->get<std::uint64_t>(), INT64_MAX))
               : it->get<std::int64_t>();
}

// The copy rule: lists are copied element by element, numbers and texts by value, a missing
// or null value becomes null. (Nested records are copied too: a C++ value cannot be shared.)
json copyValue(const json& v) {
    // A discarded value is what nlohmann::json yields for a failed parse without exceptions; it is
    // no valid content for a record, so null takes its place.
    if (v.is_discarded()) return nullptr;
    return v;
}

// Sorts an errno into what the player can be told. Whatever is not listed becomes WriteFailed,
// including 0 and the EFBIG that writePrimary() sets for a record it cannot encode.
SaveTrouble causeOf(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return SaveTrouble::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return SaveTrouble::NotWritable;
    default:
        return SaveTrouble::WriteFailed;
    }
}

// Merges at the top level only: {a:1, b:2} with source {b:3, c:4} becomes {a:1, b:3, c:4}. A
// nested record in the source replaces the target's as a whole, and a source that is not an object
// changes nothing.
void writeInData(json& target, const json& source) {
    if (!source.is_object()) return;
    for (auto it = source.begin(); it != source.end(); ++it)
        target[it.key()] = copyValue(it.value());
}

} // namespace

// ---- Class-wide state ----------------------------------------------------------------

struct MyFileObject::Context {
    fs::path dir;
    platform::LogSink* log = nullptr;
    bool readOnly = false;   ///< inspection: nothing is written, created or deleted
    bool lessMemory = false; ///< LESS_MEMORY_FLG
    // Stays false after a failed attempt, so the next write tries to make the directory again.
    bool dirReady = false;
    // Null until recordStorage() opens it, and again once a damaged database has been set aside.
    std::unique_ptr<st::RecordStorage> records;
    // Holds a reference to each store, which keeps it open when callers drop theirs, until close()
    // or setStorage() lets it go.
    std::map<std::string, std::shared_ptr<MyFileObject>> instances;

    void logLine(const std::string& text) const {
        if (log != nullptr) log->line(text);
    }

    bool prepareDir() {
        // An inspection creates nothing, so it counts as ready whether or not the directory
        // exists.
        if (!dirReady && !readOnly) dirReady = st::ensurePrivateDir(dir);
        return dirReady || readOnly;
    }

    // The key-value storage, opened on first use. A database file that is not readable as
    // one is set aside (for a maintainer to look at) and started over: it is an unreadable
    // copy, not a lack of resources.
    st::RecordStorage* recordStorage(bool* missing = nullptr) {
        // A null result has two meanings that callers must keep apart. With `missing` set, an
        // inspection found no database file, which is plain absence; otherwise the storage could
        // not be opened, which the readers treat as a resource failure. `missing` is left
        // untouched when the storage is already open, so callers start it at false.
        if (records) return records.get();
        if (missing != nullptr) *missing = false;
        if (!prepareDir()) return nullptr;
        if (readOnly && !st::statFile(dir / st::RecordStorage::kFileName).exists) {
            if (missing != nullptr) *missing = true;
            return nullptr;
        }
        bool damaged = false;
        records = st::RecordStorage::open(dir, readOnly, &damaged);
        if (!records && damaged && !readOnly) {
            logLine("MyFileObject: the record database is damaged; it is set aside and started over");
            setRecordsAside();
            records = st::RecordStorage::open(dir, readOnly, &damaged);
        }
        return records.get();
    }

    void setRecordsAside() {
        // The storage is released before its file is renamed, and pointers handed out by
        // recordStorage() are invalid from here on.
        records.reset();
        const fs::path db = dir / st::RecordStorage::kFileName;
        std::error_code ec;
        fs::rename(db, fs::path(db.string() + ".damaged"), ec);
        // These suffixes are those of SQLite's write-ahead log and its index. They belong to the
        // database just moved, and a new one under the same name must not find them.
        st::removeFile(fs::path(db.string() + "-wal"));
        st::removeFile(fs::path(db.string() + "-shm"));
    }

    // Commits a record, starting a damaged database over once.
    st::RecordStorage::Commit commitRecord(const std::string& name, const json& record) {
        auto* rs = recordStorage();
        if (rs == nullptr) return st::RecordStorage::Commit::Failed;
        auto outcome = rs->commit(name, record);
        // Only reported damage earns a second try; a full disk, for instance, must not cost the
        // database. The storage is fetched again because setRecordsAside() destroyed the one `rs`
        // pointed to.
        if (outcome == st::RecordStorage::Commit::Failed && rs->damaged()) {
            setRecordsAside();
            rs = recordStorage();
            if (rs == nullptr) return st::RecordStorage::Commit::Failed;
            outcome = rs->commit(name, record);
        }
        return outcome;
    }
};

namespace {

MyFileObject::Context& shared() {
    // One context for the whole process, set up on first use with the default directory and log.
    // setStorage() can redirect it, and inspect() builds its own instead.
    static MyFileObject::Context context;
    static bool initialised = false;
    if (!initialised) {
        initialised = true;
        context.dir = st::defaultStorageDir();
        context.log = &platform::stderrLog();
    }
    return context;
}

} // namespace

// ---- Per-store state -----------------------------------------------------------------

struct MyFileObject::Impl {
    // `prim` takes its path from `ctx` and `fileName`. Members are initialised in the order they
    // are declared, so both must stay declared above it.
    Impl(MyFileObject& self, std::string name, Context* context)
        : self(self), ctx(context), fileName(std::move(name)), prim(ctx->dir / (fileName + "_prim")) {}

    // The owner, whose `data` is the live record that the functions here read, merge into and
    // write.
    MyFileObject& self;
    Context* ctx;

    // The error flags are 0 while nothing went wrong; openExisting() relies on that to tell a bad
    // copy from a resource failure.
    int primErrorFlg = 0;
    int secoErrorFlg = 0;
    int mastErrorFlg = 0;
    int logFileErrorFlg = 0;
    int FILE_STATUS = READ_SUCCESS;
    // The copies as opening found them, empty when absent or unreadable. Later commits do not
    // update them; inspect() takes its counters from here.
    std::optional<json> prim_data;
    std::optional<json> seco_data;
    // The write times serve to choose between two copies of the older format, whose counters say
    // nothing.
    std::int64_t primMtimeNs = 0;
    std::int64_t secoMtimeNs = 0;
    std::string fileName;
    // The counter of the record in use. flush() raises it before writing, so a failed commit uses
    // up a number too.
    std::int64_t loaded_iterator = 0;
    // Refuses commits after an opening that found no usable copy or could not set up a fresh
    // store; only `initPending` overrides it.
    int DENY_FLG = 0;
    std::int64_t _size = 0;
    int CLOSED_FLG = 0;

    st::SlotFile prim;
    // Once the directory has been synced, syncPrimary() needs to sync only the slot file.
    bool dirSynced = false;
    /// `data` stands for what storage holds (a copy read, a fresh store or a carried-over
    /// record), so a commit may be tried again after a resource failure.
    bool grounded = false;
    /// A fresh store whose files could not all be written at opening: the first commit that
    /// goes through writes the rest.
    bool initPending = false;
    int lastErr = 0;         ///< errno of the last failed write
    bool failing = false;    ///< commits have failed since the last one written
    unsigned toldCauses = 0; ///< causes told in this run of failures
    std::function<void(SaveTrouble)> troubleListener;
    // Troubles raised while no listener is set. Opening runs inside the constructor, so whatever
    // it announces waits here for setTroubleListener().
    std::vector<SaveTrouble> untold;
    std::function<void(const json&)> commitListener; // tests: every written commit
    // Kept between commits so that its buffer is reused.
    std::vector<std::uint8_t> encoded;

    [[nodiscard]] fs::path file(const char* suffix) const { return ctx->dir / (fileName + suffix); }
    [[nodiscard]] std::string secoName() const { return fileName + "_seco"; }
    // A reference into the context: one store's resource failure therefore shows in every store
    // that shares it.
    bool& LESS_MEMORY_FLG() { return ctx->lessMemory; }

    void use(const json& copy) {
        // The record, its counter and `grounded` change together. A counter left behind would let
        // the next commit write a lower number than the other copy holds, and lose to it.
        self.data = copy;
        loaded_iterator = counterOf(copy);
        grounded = true;
    }

    // ---- troubles --------------------------------------------------------------------------

    void announce(SaveTrouble t) {
        if (ctx->readOnly) return;
        if (troubleListener)
            troubleListener(t);
        else
            untold.push_back(t);
    }

    void commitFailed(int err) {
        const SaveTrouble cause = causeOf(err);
        failing = true;
        // One bit per cause, so each is told once in a run of failures: two full-disk errors and
        // then a permission error give two announcements. commitWritten() clears the bits.
        const unsigned bit = 1U << static_cast<int>(cause);
        if ((toldCauses & bit) != 0) return;
        toldCauses |= bit;
        ctx->logLine("MyFileObject " + fileName + ": a commit failed (errno " + std::to_string(err) + ")");
        announce(cause);
    }

    void commitWritten() {
        // Recovery is worth telling only after a failure; an ordinary commit passes silently.
        if (!failing) return;
        failing = false;
        toldCauses = 0;
        ctx->logLine("MyFileObject " + fileName + ": commits are written again");
        announce(SaveTrouble::Recovered);
    }

    // A store that refused its commits only for a resource failure tries them again: the
    // space or the permission may come back while the game runs.
    [[nodiscard]] bool mayCommit() {
        // Must come before the DENY_FLG test: a failed initialisation sets both, and its first
        // commit is what completes it.
        if (initPending) return true;
        if (DENY_FLG != 0) return false;
        // After a resource failure only a grounded store may write, as the record of any other
        // does not reflect what storage holds and could replace good data.
        return !LESS_MEMORY_FLG() || grounded;
    }

    // The rest of an initialisation that failed at opening, once the primary copy took a
    // commit: the secondary copy as a whole, then the marker, so the next opening takes it.
    bool finishInitialisation() {
        if (ctx->readOnly) return true;
        if (ctx->commitRecord(secoName(), self.data) != st::RecordStorage::Commit::Written) {
            // errno is taken at once, before a later call can change it; flush() turns it into the
            // announced cause.
            lastErr = errno;
            return false;
        }
        if (!writeMarker(file("_master"))) {
            lastErr = errno;
            return false;
        }
        dirSynced = st::syncDir(ctx->dir);
        remove(file("_errorlog"));
        // From here the store is an ordinary one, and with DENY_FLG cleared mayCommit() lets it
        // through without the exception for pending stores.
        initPending = false;
        DENY_FLG = 0;
        grounded = true;
        primErrorFlg = 0;
        mastErrorFlg = 0;
        return true;
    }

    void closedWarning() const {
        // The text says that a store declared closed is being accessed and that its operations do
        // nothing until getLocal is called again.
        ctx->logLine(
            "★警告対象★：" + fileName +
            "：クローズ宣言をしたものへアクセスしています　再度getLocalをするまで処理は全て無効化されます");
    }

    // ---- reading -------------------------------------------------------------------------

    void readPrimary() {
        prim_data.reset();
        auto result = prim.read();
        primMtimeNs = result.mtimeNs;
        switch (result.status) {
        case st::SlotFile::ReadStatus::NotFound:
            primErrorFlg = ERROR_TYPE_NOTFOUND;
            return;
        case st::SlotFile::ReadStatus::EndsEarly:
            primErrorFlg = ERROR_TYPE_READ_EOF;
            return;
        case st::SlotFile::ReadStatus::IoError:
            primErrorFlg = ERROR_TYPE_READ_IO;
            return;
        case st::SlotFile::ReadStatus::Damaged:
            primErrorFlg = ERROR_TYPE_READ_DEF;
            return;
        case st::SlotFile::ReadStatus::CloseError:
            // No error code is set here, only the shared flag. openExisting() declares a store
            // unreadable only when both copies have a code, so a resource failure does not condemn
            // a copy that may be sound.
            LESS_MEMORY_FLG() = true;
            return;
        case st::SlotFile::ReadStatus::Ok:
            break;
        }
        auto value = st::decodeValue(result.payload);
        // Bytes that arrive intact still have to decode to an object; a list or a number is
        // treated as a damaged copy.
        if (!value || !value->is_object()) {
            primErrorFlg = ERROR_TYPE_READ_DEF;
            return;
        }
        prim_data = std::move(*value);
    }

    void readSecondary() {
        seco_data.reset();
        bool missing = false;
        auto* rs = ctx->recordStorage(&missing);
        if (rs == nullptr) {
            // Only a database that does not exist counts as a missing copy; one that could not be
            // opened raises the shared flag instead.
            if (missing)
                secoErrorFlg = ERROR_TYPE_NOTFOUND;
            else
                LESS_MEMORY_FLG() = true;
            return;
        }
        auto loaded = rs->load(secoName());
        // Milliseconds to nanoseconds, so that it compares with the slot file's time: 5 ms becomes
        // 5000000.
        secoMtimeNs = loaded.mtimeMs * 1000000;
        switch (loaded.status) {
        case st::RecordStorage::LoadStatus::Failed:
            LESS_MEMORY_FLG() = true;
            return;
        case st::RecordStorage::LoadStatus::Missing:
            secoErrorFlg = ERROR_TYPE_NOTFOUND;
            return;
        case st::RecordStorage::LoadStatus::Damaged:
            secoErrorFlg = ERROR_TYPE_READ_DEF;
            return;
        case st::RecordStorage::LoadStatus::Ok:
            break;
        }
        // An empty entry counts as absent, by the same limit that openWithoutMarker() uses.
        if (loaded.storedSize < 1) {
            secoErrorFlg = ERROR_TYPE_NOTFOUND;
            return;
        }
        seco_data = std::move(loaded.data);
    }

    // ---- writing -------------------------------------------------------------------------

    bool encode(const json& record) {
        // Fails when a value cannot be encoded or the result exceeds kMaxRecordBytes. The bytes
        // stay in `encoded` for the caller to write.
        encoded.clear();
        try {
            st::encodeValue(record, encoded);
        } catch (const std::exception&) {
            return false;
        }
        return encoded.size() <= st::kMaxRecordBytes;
    }

    // The record is serialised once, straight from the live record: the bytes are the one
    // consistent snapshot that the deep copy before a write is there to give.
    bool writePrimary() {
        // Cleared first, so a failure that sets no errno of its own is not reported with the cause
        // of an earlier one.
        lastErr = 0;
        if (!self.data.is_object()) return false;
        self.data[kVersionKey] = kVersion;
        // An inspection reports success without writing, so that opening follows the same path as
        // it would for real.
        if (ctx->readOnly) return true;
        if (!ctx->prepareDir()) {
            lastErr = errno;
            return false;
        }
        if (!encode(self.data)) {
            lastErr = EFBIG;
            return false;
        }
        const auto status = prim.write(encoded);
        // A failed close fails this commit and also raises the flag for the other stores of the
        // context.
        if (status == st::SlotFile::WriteStatus::CloseError) LESS_MEMORY_FLG() = true;
        if (status != st::SlotFile::WriteStatus::Ok) lastErr = prim.lastError();
        return status == st::SlotFile::WriteStatus::Ok;
    }

    bool writeSecondary() {
        // Merges the live record over the stored entry, so keys found only in the entry survive.
        // An entry that is missing or damaged is started anew from the live record.
        if (LESS_MEMORY_FLG() || !self.data.is_object()) return false;
        if (ctx->readOnly) return true;
        auto* rs = ctx->recordStorage();
        if (rs == nullptr) return false;
        auto loaded = rs->load(secoName());
        if (loaded.status == st::RecordStorage::LoadStatus::Failed) {
            LESS_MEMORY_FLG() = true;
            return false;
        }
        json record =
            loaded.status == st::RecordStorage::LoadStatus::Ok ? std::move(loaded.data) : json::object();
        writeInData(record, self.data);
        const bool ok = ctx->commitRecord(secoName(), record) == st::RecordStorage::Commit::Written;
        if (!ok) secoErrorFlg = ERROR_TYPE_WRITE_Error;
        return ok;
    }

    bool writeMarker(const fs::path& path) {
        if (ctx->readOnly) return true;
        const auto status = st::writeWholeFile(path, kOne, true);
        if (status == st::IoStatus::CloseError) LESS_MEMORY_FLG() = true;
        return status == st::IoStatus::Ok;
    }

    void remove(const fs::path& path) const {
        // Deletions made through here are skipped in an inspection, so callers need no check of
        // their own.
        if (!ctx->readOnly) st::removeFile(path);
    }

    bool syncPrimary() {
        if (ctx->readOnly) return true;
        bool ok = prim.sync();
        if (!ok) lastErr = prim.lastError();
        if (!dirSynced) {
            dirSynced = st::syncDir(ctx->dir);
            // An error of the slot file takes precedence; the directory's is recorded only when
            // the file itself was synced. A failed directory sync is tried again at the next call.
            if (!dirSynced && ok) lastErr = errno;
        }
        return ok && dirSynced;
    }

    bool initialize() {
        if (LESS_MEMORY_FLG()) return false;
        self.data = freshRecord();
        // The fresh record already carries counter 1 in both copies; starting from 0 would
        // make the first commit tie with the secondary copy, which wins ties, and be lost.
        loaded_iterator = 1;
        bool primOk = true;
        if (!ctx->readOnly) {
            // The steps are chained so that nothing is encoded without a directory and nothing is
            // written without a valid encoding.
            primOk = ctx->prepareDir() && encode(self.data);
            if (primOk) {
                const auto status = prim.replace(encoded);
                if (status == st::SlotFile::WriteStatus::CloseError) LESS_MEMORY_FLG() = true;
                primOk = status == st::SlotFile::WriteStatus::Ok && prim.sync();
            }
            if (!primOk) primErrorFlg = ERROR_TYPE_WRITE_Error;
            _size = prim.fileSize();
        }
        // Stops before the marker is written, so the next opening finds none and starts the
        // initialisation again.
        if (LESS_MEMORY_FLG()) return false;
        // The outcome does not decide the result: with the primary copy and the marker in place,
        // the next opening rebuilds this copy.
        if (!ctx->readOnly) ctx->commitRecord(secoName(), freshRecord());
        // The marker goes last: an initialisation cut short is done again at the next opening.
        const bool markerOk = writeMarker(file("_master"));
        if (!markerOk) mastErrorFlg = ERROR_TYPE_WRITE_Error;
        if (!ctx->readOnly) dirSynced = st::syncDir(ctx->dir);
        if (LESS_MEMORY_FLG() || !primOk || !markerOk) return false;
        remove(file("_errorlog"));
        grounded = true;
        return true;
    }

    // ---- opening -------------------------------------------------------------------------

    void open() {
        ctx->logLine(std::string("MyFileObject version ") + kVersion);
        // Another store of the context has already met a resource failure. This one gets an empty
        // record that is not grounded, so mayCommit() refuses its commits.
        if (LESS_MEMORY_FLG()) {
            self.data = json::object();
            return;
        }
        if (st::statFile(file("_master")).exists)
            openExisting();
        else
            openWithoutMarker();

        // Merging needs a record that may be committed; on a refused store it would be lost or
        // cover up what is on disk.
        if (DENY_FLG == 0 && !LESS_MEMORY_FLG()) {
            carryOverOlderStore();
            importFiles();
        }
        if (FILE_STATUS == READ_SECO_ONLY) announce(SaveTrouble::OlderCopy);
        // A pending initialisation is left out, because there was nothing to read and its first
        // failing commit tells the cause.
        if (!grounded && !initPending) announce(SaveTrouble::Unreadable);
        ctx->logLine("MyFileObject " + fileName + ": " + statusName(FILE_STATUS) + " (primary error " +
                     std::to_string(primErrorFlg) + ", secondary error " + std::to_string(secoErrorFlg) +
                     ", counter " + std::to_string(loaded_iterator) + ")");
    }

    void openExisting() {
        readPrimary();
        readSecondary();
        bool inUse = false;
        if (prim_data && seco_data) {
            const std::int64_t p = counterOf(*prim_data);
            const std::int64_t s = counterOf(*seco_data);
            // flush() writes only the primary copy, so it is normally ahead; on a tie the
            // secondary copy is used.
            if (p > s) {
                use(*prim_data);
                // A small lag is left alone to spare a write. With p = 12, an s of 7 stays as it
                // is (5 behind) and an s of 6 is rewritten (6 behind).
                if (p - s > 5) writeSecondary();
            } else {
                use(*seco_data);
                if (s - p > 5) {
                    writePrimary();
                    syncPrimary();
                }
            }
            inUse = true;
            FILE_STATUS = READ_SUCCESS;
        } else if (prim_data) {
            use(*prim_data);
            // With one copy left, the other is rebuilt at once from the record in use, so that a
            // further loss does not take both.
            writeSecondary();
            inUse = true;
            FILE_STATUS = READ_PRIM_ONLY;
        } else if (seco_data) {
            use(*seco_data);
            writePrimary();
            syncPrimary();
            inUse = true;
            FILE_STATUS = READ_SECO_ONLY;
        } else if (primErrorFlg != 0 && secoErrorFlg != 0) {
            // Both copies were judged missing or damaged. DENY_FLG keeps later commits from
            // writing over what is left of them, and the error log file records the failure for
            // inspect().
            FILE_STATUS = READ_FAILURE;
            if (!ctx->readOnly) {
                const auto status = st::writeWholeFile(file("_errorlog"), kOne, false);
                if (status == st::IoStatus::CloseError) LESS_MEMORY_FLG() = true;
                if (status != st::IoStatus::Ok) logFileErrorFlg = ERROR_TYPE_WRITE_Error;
            }
            DENY_FLG = 1;
        }
        // The fresh record gives callers an object to work with, but it is not grounded and its
        // commits are refused, by DENY_FLG or by the shared flag.
        if (!inUse)
            self.data = freshRecord();
        else
            remove(file("_errorlog"));
    }

    void openWithoutMarker() {
        // A record of an older format has no counter (or 0).
        std::optional<json> taken;
        // Both copies are read before initialize() runs, since it replaces them with fresh
        // records.
        const bool primExists = st::statFile(prim.path()).exists;
        if (primExists) readPrimary();
        bool secoExists = false;
        if (!LESS_MEMORY_FLG()) {
            bool missing = false;
            auto* rs = ctx->recordStorage(&missing);
            if (rs != nullptr) {
                secoExists = rs->storedSize(secoName()) >= 1;
            } else if (!missing) {
                LESS_MEMORY_FLG() = true;
            }
            if (secoExists) readSecondary();
        }
        // A counter above 0 without a marker is what an interrupted initialisation leaves, for
        // example a fresh record with counter 1. It holds nothing to carry over.
        const bool primQualifies = prim_data && counterOf(*prim_data) == 0;
        const bool secoQualifies = seco_data && counterOf(*seco_data) == 0;
        // When both write times are known the later one wins, and equal times give the secondary
        // copy. With a time unknown, the primary copy is taken.
        if (primQualifies && secoQualifies && primMtimeNs > 0 && secoMtimeNs > 0) {
            taken = primMtimeNs > secoMtimeNs ? *prim_data : *seco_data;
        } else if (primQualifies) {
            taken = *prim_data;
        } else if (secoQualifies) {
            taken = *seco_data;
        }

        const bool ok = initialize();
        FILE_STATUS = READ_INITIALIZE;
        initPending = !ok;
        // The old record goes over the fresh one and makes the store grounded. If initialize()
        // failed, `initPending` stays set, and the first commit that is written completes the
        // set-up.
        if (taken && !LESS_MEMORY_FLG()) {
            writeInData(self.data, *taken);
            grounded = true;
            writePrimary();
            syncPrimary();
            writeSecondary();
            FILE_STATUS = READ_OLD_RESERVE;
        } else if (!ok) {
            self.data = freshRecord();
            loaded_iterator = 1;
            // Nothing was carried over and the set-up failed. Commits are still tried, because
            // mayCommit() looks at `initPending` first.
            DENY_FLG = 1;
        }
    }

    void carryOverOlderStore() {
        bool missing = false;
        auto* rs = ctx->recordStorage(&missing);
        if (rs == nullptr) {
            if (!missing) LESS_MEMORY_FLG() = true;
            return;
        }
        // The older record lies under the bare name, without the suffix of the secondary copy.
        auto older = rs->load(fileName);
        if (older.status == st::RecordStorage::LoadStatus::Failed) {
            LESS_MEMORY_FLG() = true;
            return;
        }
        if (older.status != st::RecordStorage::LoadStatus::Ok) return;
        // Merged once, and only from a record whose "install" is 1; anything else is left where it
        // is.
        if (flagOf(self.data, kConvertedKey) != 0 || flagOf(older.data, "install") != 1) return;
        writeInData(self.data, older.data);
        // Set after the merge, which could bring in another value for this key, and before the
        // flush, so that data and flag reach storage in one commit.
        self.data[kConvertedKey] = 1;
        // flush() also puts the store's own counter back over one the merge may have brought, and
        // the raised number makes the primary copy win the next opening.
        self.flush();
        syncPrimary();
        FILE_STATUS = READ_OLD_RESERVE;
    }

    // An import file: its record and its mark, or nothing when absent or unreadable.
    std::optional<json> readImport(const fs::path& path, std::int64_t& mtimeNs, std::string& mark) {
        st::SlotFile f(path);
        auto result = f.read();
        mtimeNs = result.mtimeNs;
        if (result.status == st::SlotFile::ReadStatus::CloseError) LESS_MEMORY_FLG() = true;
        // On this and the other failures `mark` stays empty, and importFiles() deletes the file
        // without recording it.
        if (result.status != st::SlotFile::ReadStatus::Ok) return std::nullopt;
        auto value = st::decodeValue(result.payload);
        if (!value || !value->is_object()) return std::nullopt;
        mark = std::to_string(result.payload.size()) + ":" +
               std::to_string(st::crc32(result.payload.data(), result.payload.size())) + ":" +
               std::to_string(result.mtimeNs);
        return value;
    }

    [[nodiscard]] bool alreadyImported(const std::string& mark) const {
        const auto it = self.data.find(kImportedKey);
        // A record without the list, or with something else under its key, has merged nothing so
        // far.
        if (it == self.data.end() || !it->is_array()) return false;
        for (const auto& m : *it)
            if (m.is_string() && m.get<std::string>() == mark) return true;
        return false;
    }

    void importFiles() {
        const fs::path paths[2] = {file("_reserve1"), file("_reserve2")};
        std::optional<json> read[2];
        std::string mark[2];
        std::int64_t mtime[2] = {0, 0};
        bool present[2] = {false, false};
        bool applied[2] = {false, false};
        for (int i = 0; i < 2; ++i) {
            if (!st::statFile(paths[i]).exists) continue;
            present[i] = true;
            read[i] = readImport(paths[i], mtime[i], mark[i]);
            // Merged before, and only its delete failed: merging it again would undo the play
            // since then.
            if (read[i] && alreadyImported(mark[i])) {
                applied[i] = true;
                read[i].reset();
            }
        }
        if (!present[0] && !present[1]) return;
        bool committed = false;
        if (!LESS_MEMORY_FLG() && (read[0] || read[1])) {
            // Only one file is merged, the later written: times 5 and 9 give _reserve2, while 7
            // and 7 give _reserve1. The other is marked and deleted along with it.
            const json& used = (read[0] && read[1]) ? (mtime[1] > mtime[0] ? *read[1] : *read[0])
                                                    : (read[0] ? *read[0] : *read[1]);
            writeInData(self.data, used);
            // Every file still there is marked, also one merged before: it is no newer now.
            json marks = json::array();
            for (int i = 0; i < 2; ++i)
                if (read[i] || applied[i]) marks.push_back(mark[i]);
            // Replaces the list after the merge, which may have brought in one from the import
            // file. Marks of files that are gone are dropped this way.
            self.data[kImportedKey] = std::move(marks);
            committed = self.flush();
            // syncPrimary() stands first so that it runs even after a failed flush; `committed`
            // needs both to succeed.
            committed = syncPrimary() && committed;
            FILE_STATUS = READ_OLD_RESERVE;
        }
        // Deleted only once the merged record is committed and on disk: a kill in between, or
        // a commit that failed, imports the files again at the next opening instead of losing
        // them. A file that could not be read is of no use to keep.
        if (LESS_MEMORY_FLG()) return;
        for (int i = 0; i < 2; ++i)
            if (present[i] && (committed || applied[i] || !read[i])) remove(paths[i]);
        if (!ctx->readOnly) st::syncDir(ctx->dir);
    }
};

// ---- MyFileObject --------------------------------------------------------------------

MyFileObject::MyFileObject(PrivateLockClass key, std::string name)
    : MyFileObject(key, std::move(name), &shared()) {}

MyFileObject::MyFileObject(PrivateLockClass, std::string name, Context* context)
    : m_impl(std::make_unique<Impl>(*this, std::move(name), context)) {
    // Called here and not from Impl's constructor because opening may call flush(), which needs
    // `m_impl` to be set already.
    m_impl->open();
}

// Defined here because destroying the unique_ptr needs the complete Impl, which only this source
// file has.
MyFileObject::~MyFileObject() = default;

void MyFileObject::setStorage(const fs::path& dir, platform::LogSink* log) {
    auto& c = shared();
    for (auto& [name, store] : c.instances) {
        // Closes the slot files itself, since callers may still hold the stores after the map lets
        // go of them.
        if (store) store->m_impl->prim.close();
    }
    c.instances.clear();
    c.records.reset();
    c.dir = dir;
    c.log = log != nullptr ? log : &platform::stderrLog();
    // The flag and `dirReady` describe the previous directory and must not carry over to the new
    // one.
    c.lessMemory = false;
    c.dirReady = false;
}

std::shared_ptr<MyFileObject> MyFileObject::getLocal(const std::string& name) {
    auto& c = shared();
    auto it = c.instances.find(name);
    // While a store is open every caller gets the same object, so there is a single live record
    // and counter for its name.
    if (it != c.instances.end() && it->second && it->second->m_impl->CLOSED_FLG == 0) return it->second;
    auto store = std::make_shared<MyFileObject>(PrivateLockClass{}, name);
    c.instances[name] = store;
    return store;
}

void MyFileObject::close(const std::string& name) {
    auto& c = shared();
    auto it = c.instances.find(name);
    if (it == c.instances.end()) return;
    if (it->second) {
        Impl& impl = *it->second->m_impl;
        // Nothing is committed here: changes made since the last flush() are gone. A caller still
        // holding the store finds null in `data` and has its calls refused.
        it->second->data = nullptr;
        impl.CLOSED_FLG = 1;
        if (impl.prim.close() == st::SlotFile::WriteStatus::CloseError) c.lessMemory = true;
    }
    // The next getLocal() with this name opens a new store from disk.
    c.instances.erase(it);
}

std::string MyFileObject::version() {
    return kVersion;
}

bool MyFileObject::lessMemory() {
    return shared().lessMemory;
}

bool MyFileObject::flush() {
    Impl& m = *m_impl;
    // A refusal here is silent; the reason was announced when the store was opened or when the
    // resource failed.
    if (!m.mayCommit()) return false;
    if (m.CLOSED_FLG != 0) {
        m.closedWarning();
        return false;
    }
    // Raised before the write and not taken back: if 8 fails, the next attempt writes 9. Gaps do
    // no harm, since only the order of the counters matters.
    ++m.loaded_iterator;
    if (!data.is_object()) return false;
    data[kCounterKey] = m.loaded_iterator;
    // Writes the primary copy without syncing it; a caller that needs the commit on disk calls
    // sync() afterwards.
    bool written = m.writePrimary();
    // The pending steps are part of this commit: if one fails, the commit counts as failed and the
    // next one tries them again.
    if (written && m.initPending) written = m.finishInitialisation();
    if (!written) {
        m.commitFailed(m.lastErr);
        return false;
    }
    m.commitWritten();
    if (m.commitListener) m.commitListener(data);
    return true;
}

void MyFileObject::setTroubleListener(std::function<void(SaveTrouble)> listener) {
    Impl& m = *m_impl;
    m.troubleListener = std::move(listener);
    if (!m.troubleListener) return;
    // The list is emptied before the calls, so that each waiting trouble is delivered once, in the
    // order it arose.
    auto untold = std::move(m.untold);
    m.untold.clear();
    for (const SaveTrouble t : untold)
        m.troubleListener(t);
}

void MyFileObject::setCommitListener(std::function<void(const nlohmann::json& written)> listener) {
    m_impl->commitListener = std::move(listener);
}

bool MyFileObject::sync() {
    Impl& m = *m_impl;
    if (m.CLOSED_FLG != 0 || !m.mayCommit()) return false;
    if (m.syncPrimary()) return true;
    // Reported like a failed commit, so the next flush() that is written announces the recovery.
    m.commitFailed(m.lastErr);
    return false;
}

void MyFileObject::clear() {
    Impl& m = *m_impl;
    if (m.CLOSED_FLG != 0) {
        m.closedWarning();
        return;
    }
    if (!m.ctx->readOnly) {
        m.prim.close();
        // The marker goes first: if clearing is cut short, the next opening sees a store without
        // one and initialises it again. The secondary copy is not deleted here; initialize()
        // commits a fresh record under its name.
        st::removeFile(m.file("_master"));
        st::removeFile(m.prim.path());
        st::removeFile(m.file("_errorlog"));
    }
    m.FILE_STATUS = READ_SUCCESS;
    m.initialize();
}

bool MyFileObject::isExist() const {
    // False for a store that had to be started fresh and for one whose copies could not be read.
    // After clear() it is true, as that sets READ_SUCCESS.
    return m_impl->FILE_STATUS != READ_INITIALIZE && m_impl->FILE_STATUS != READ_FAILURE;
}

std::int64_t MyFileObject::size() const {
    return m_impl->_size;
}
int MyFileObject::fileStatus() const {
    return m_impl->FILE_STATUS;
}
std::int64_t MyFileObject::loadedIterator() const {
    return m_impl->loaded_iterator;
}
int MyFileObject::primErrorFlg() const {
    return m_impl->primErrorFlg;
}
int MyFileObject::secoErrorFlg() const {
    return m_impl->secoErrorFlg;
}
int MyFileObject::mastErrorFlg() const {
    return m_impl->mastErrorFlg;
}
int MyFileObject::logFileErrorFlg() const {
    return m_impl->logFileErrorFlg;
}
bool MyFileObject::denied() const {
    return m_impl->DENY_FLG != 0;
}
bool MyFileObject::closed() const {
    return m_impl->CLOSED_FLG != 0;
}

MyFileObject::Inspection MyFileObject::inspect(const fs::path& dir, const std::string& name) {
    static NullSink quiet;
    // A context of its own keeps the inspection away from the open stores and their shared flag.
    // It must outlive `store`, which points to it, and so is declared first.
    Context context;
    context.dir = dir;
    context.log = &quiet;
    context.readOnly = true;
    const bool marker = st::statFile(dir / (name + "_master")).exists;
    const bool errorMarker = st::statFile(dir / (name + "_errorlog")).exists;
    // Runs the normal opening, with its choice of copy and its merges done in memory only.
    MyFileObject store(PrivateLockClass{}, name, &context);
    Inspection out;
    const Impl& m = *store.m_impl;
    out.fileStatus = m.FILE_STATUS;
    out.marker = marker;
    out.errorMarker = errorMarker;
    out.primErrorFlg = m.primErrorFlg;
    out.secoErrorFlg = m.secoErrorFlg;
    if (m.prim_data) out.primCounter = counterOf(*m.prim_data);
    if (m.seco_data) out.secoCounter = counterOf(*m.seco_data);
    out.lessMemory = context.lessMemory;
    out.denied = m.DENY_FLG != 0;
    // The record as a real opening would hand it out, merges included, which may differ from both
    // copies on disk. It is copied, since the store ends with this call.
    out.record = store.data;
    return out;
}

std::string MyFileObject::statusName(int fileStatus) {
    static const char* const names[] = {"READ_SUCCESS",   "READ_FAILURE",    "READ_PRIM_ONLY",
                                        "READ_SECO_ONLY", "READ_INITIALIZE", "READ_OLD_RESERVE"};
    // The status value is the index, so the names must stand in the order of the values.
    return fileStatus >= 0 && fileStatus <= 5 ? names[fileStatus] : "UNKNOWN";
}

} // namespace vako
