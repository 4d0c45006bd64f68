// The named records of the browser build: every record in one checksummed slot file (the
// store's own envelope around CBOR) instead of an SQLite database, which the browser build
// does without. The file is { name: { "k": keys, "s": stored size, "t": mtime ms } }; a commit
// reads it, replaces one record and writes it whole, so a garbled file reads as damaged and
// never as good data. The page copies the file to IndexedDB after every commit.
#include "platform/storage/RecordStorage.hpp"

#include "platform/storage/Files.hpp"
#include "platform/storage/RecordCodec.hpp"

#include <chrono>

namespace vako::platform::storage {

namespace fs = std::filesystem;

namespace {

std::int64_t systemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

enum class Read { Ok, Missing, Damaged, Failed };

// The whole file's records; Missing when there is no file or it is empty.
Read readAll(const fs::path& file, nlohmann::json& out) {
    out = nlohmann::json::object();
    std::vector<std::uint8_t> bytes;
    const IoStatus st = readWholeFile(file, kMaxSlotFileBytes, bytes);
    if (st == IoStatus::NotFound) return Read::Missing;
    if (st == IoStatus::TooLarge) return Read::Damaged;
    if (st != IoStatus::Ok) return Read::Failed;
    if (bytes.empty()) return Read::Missing;
    const SlotScan scan = scanSlots(bytes);
    if (!scan.best) return Read::Damaged;
    auto value = decodeValue(scan.payload(bytes));
    if (!value || !value->is_object()) return Read::Damaged;
    out = std::move(*value);
    return Read::Ok;
}

} // namespace

std::unique_ptr<RecordStorage> RecordStorage::open(const fs::path& dir, bool readOnly, bool* damaged) {
    if (damaged != nullptr) *damaged = false;
    std::unique_ptr<RecordStorage> s(new RecordStorage());
    s->m_file = dir / kFileName;
    nlohmann::json all;
    const Read r = readAll(s->m_file, all);
    if (r == Read::Damaged) {
        if (damaged != nullptr) *damaged = true;
        return nullptr;
    }
    if (r == Read::Failed || (readOnly && r == Read::Missing)) return nullptr;
    if (!readOnly && r == Read::Missing) {
        std::vector<std::uint8_t> out;
        const auto payload = encodeValue(nlohmann::json::object());
        appendSlot(out, 1, strideFor(payload.size()), payload);
        if (writeWholeFile(s->m_file, out, false) != IoStatus::Ok) return nullptr;
    }
    return s;
}

RecordStorage::~RecordStorage() {
    finalize();
}

bool RecordStorage::prepare() {
    return true;
}

// No database here: the handles the desktop keeps stay null.
void RecordStorage::finalize() {
    m_db = nullptr;
    m_head = m_rows = m_deleteRows = m_deleteHead = m_insertRow = m_insertHead = nullptr;
}

RecordStorage::Loaded RecordStorage::load(const std::string& name) {
    Loaded out;
    nlohmann::json all;
    switch (readAll(m_file, all)) {
    case Read::Ok:
        break;
    case Read::Missing:
        return out;
    case Read::Damaged:
        m_damaged = true;
        out.status = LoadStatus::Damaged;
        return out;
    case Read::Failed:
        out.status = LoadStatus::Failed;
        return out;
    }
    const auto it = all.find(name);
    if (it == all.end()) return out;
    const nlohmann::json& rec = *it;
    if (!rec.is_object() || !rec.contains("k") || !rec["k"].is_object() || !rec.contains("s") ||
        !rec["s"].is_number_integer()) {
        out.status = LoadStatus::Damaged;
        return out;
    }
    out.storedSize = rec["s"].get<std::int64_t>();
    out.mtimeMs = rec.value("t", std::int64_t{0});
    if (out.storedSize < 1) return out;
    out.data = rec["k"];
    out.status = LoadStatus::Ok;
    return out;
}

RecordStorage::Commit RecordStorage::commit(const std::string& name, const nlohmann::json& data) {
    if (!data.is_object()) return Commit::Failed;
    std::int64_t size = 0;
    try {
        for (auto it = data.begin(); it != data.end(); ++it) {
            m_scratch.clear();
            encodeValue(it.value(), m_scratch);
            size += static_cast<std::int64_t>(it.key().size() + m_scratch.size());
        }
    } catch (const std::exception&) {
        return Commit::Failed;
    }
    if (size > m_quota) return Commit::Pending;
    nlohmann::json all;
    const Read r = readAll(m_file, all);
    if (r == Read::Damaged) {
        m_damaged = true;
        return Commit::Failed;
    }
    if (r == Read::Failed) return Commit::Failed;
    if (size > 0) {
        all[name] = {{"k", data}, {"s", size}, {"t", m_nowMs != nullptr ? m_nowMs() : systemNowMs()}};
    } else {
        all.erase(name);
    }
    try {
        const auto payload = encodeValue(all);
        const std::uint32_t stride = strideFor(payload.size());
        if (stride == 0) return Commit::Pending;
        std::vector<std::uint8_t> out;
        appendSlot(out, 1, stride, payload);
        return writeWholeFile(m_file, out, false) == IoStatus::Ok ? Commit::Written : Commit::Failed;
    } catch (const std::exception&) {
        return Commit::Failed;
    }
}

std::int64_t RecordStorage::storedSize(const std::string& name) {
    const Loaded l = load(name);
    return l.status == LoadStatus::Ok ? l.storedSize : 0;
}

} // namespace vako::platform::storage
