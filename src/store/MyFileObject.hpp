// The game's save store: a named key-value record changed in memory through `data` and
// committed with flush(). Two copies (a primary file and a secondary key-value record) and a
// commit counter make it survive a kill in the middle of a write.
//
// What a commit guarantees: flush() is atomic against a kill or crash of the game at any
// moment (the primary file keeps two checksummed slots and a commit only ever overwrites the
// older one), so the next opening sees either the record before the commit or the one
// committed. sync() adds durability against a power cut for every commit made so far; the
// controller calls it at suspension and exit, and the day's end after its last save.
#pragma once

#include "platform/services.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vako {

/// Why the game's progress may not be kept, as the player is told (and when it is kept again).
enum class SaveTrouble : int {
    Recovered = 0, ///< a commit was written again after failed ones
    DiskFull,      ///< a write failed for lack of space
    NotWritable,   ///< the save's files may not be written (read-only, no permission)
    WriteFailed,   ///< any other write failure
    OlderCopy,     ///< opening found the newest copy unreadable and went on from the older one
    Unreadable,    ///< opening could read no copy: the run starts fresh and nothing is saved
};

class MyFileObject {
  public:
    /// Only getLocal may build a store.
    class PrivateLockClass {
        friend class MyFileObject;
        PrivateLockClass() = default;
    };

    /// Outcomes of opening (`FILE_STATUS`).
    enum FileStatus : int {
        READ_SUCCESS = 0,
        READ_FAILURE = 1,
        READ_PRIM_ONLY = 2,
        READ_SECO_ONLY = 3,
        READ_INITIALIZE = 4,
        READ_OLD_RESERVE = 5,
    };
    /// Error kinds of a copy; only zero against non-zero matters.
    enum ErrorType : int {
        ERROR_TYPE_NONE = 0,
        ERROR_TYPE_READ_EOF = 1,
        ERROR_TYPE_READ_IO = 2,
        ERROR_TYPE_READ_DEF = 3,
        ERROR_TYPE_WRITE_Error = 4,
        ERROR_TYPE_NOTFOUND = 5,
    };

    /// Where stores live: the app's private storage directory, and the log sink for the
    /// store's debug lines (null: stderr). Set once at start-up (tests point it at a temporary
    /// directory). Forgets every open store and the run's storage failure.
    static void setStorage(const std::filesystem::path& dir, platform::LogSink* log);

    /// The open store of that name; opens it first when there is none or it was closed.
    static std::shared_ptr<MyFileObject> getLocal(const std::string& name);
    /// Closes the open store of that name, if any.
    static void close(const std::string& name);
    static std::string version();
    /// `LESS_MEMORY_FLG`: a storage resource failure happened in this run.
    [[nodiscard]] static bool lessMemory();

    MyFileObject(PrivateLockClass, std::string name);
    ~MyFileObject();
    MyFileObject(const MyFileObject&) = delete;
    MyFileObject& operator=(const MyFileObject&) = delete;

    /// The live record: an object of numbers, texts, lists and nested records.
    nlohmann::json data = nlohmann::json::object();

    /// Commits the record; true only when the write succeeded.
    bool flush();
    /// Called with the record after each commit that was written (tests follow the order of
    /// what the game saves with it); an empty function removes it.
    void setCommitListener(std::function<void(const nlohmann::json& written)> listener);
    /// Told of the store's troubles: each cause of failed commits once until a commit is
    /// written again (then Recovered), and what opening had to do. Troubles from before the
    /// listener was set are told at once, in their order.
    void setTroubleListener(std::function<void(SaveTrouble)> listener);
    /// Makes every commit so far durable (fsync); true on success. Called at suspension,
    /// exit and the day's last save.
    bool sync();
    void clear();
    [[nodiscard]] bool isExist() const;
    [[nodiscard]] std::int64_t size() const;

    [[nodiscard]] int fileStatus() const;
    [[nodiscard]] std::int64_t loadedIterator() const;
    [[nodiscard]] int primErrorFlg() const;
    [[nodiscard]] int secoErrorFlg() const;
    [[nodiscard]] int mastErrorFlg() const;
    [[nodiscard]] int logFileErrorFlg() const;
    /// `DENY_FLG`: every commit is refused until the app ends.
    [[nodiscard]] bool denied() const;
    [[nodiscard]] bool closed() const;

    /// What opening a store would find and give, worked out without writing anything.
    struct Inspection {
        int fileStatus = READ_SUCCESS;
        bool marker = false;
        bool errorMarker = false;
        int primErrorFlg = 0;
        int secoErrorFlg = 0;
        std::optional<std::int64_t> primCounter; ///< counter of the primary copy, when read
        std::optional<std::int64_t> secoCounter; ///< counter of the secondary copy, when read
        bool lessMemory = false;
        bool denied = false;
        nlohmann::json record; ///< the live record after opening
    };
    [[nodiscard]] static Inspection inspect(const std::filesystem::path& dir, const std::string& name);
    /// "READ_SUCCESS" ... "READ_OLD_RESERVE".
    [[nodiscard]] static std::string statusName(int fileStatus);

    struct Context;

  private:
    MyFileObject(PrivateLockClass, std::string name, Context* context);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace vako
