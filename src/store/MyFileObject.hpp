// The game's save store: a named key-value record changed in memory through `data` and
// committed with flush(). Two copies (a primary file and a secondary key-value record) and a
// commit counter make it survive a kill in the middle of a write.
#pragma once

#include "platform/services.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace vako {

class MyFileObject {
public:
    /// Only getLocal may build a store.
    class PrivateLockClass {
        friend class MyFileObject;
        PrivateLockClass() = default;
    };

    /// Where stores live: the app's private storage directory, and the log sink for the
    /// store's debug lines. Set once at start-up (tests point it at a temporary directory).
    static void setStorage(const std::filesystem::path& dir, platform::LogSink* log);

    /// The open store of that name; opens it first when there is none or it was closed.
    static std::shared_ptr<MyFileObject> getLocal(const std::string& name);
    /// Closes the open store of that name, if any.
    static void close(const std::string& name);
    static std::string version();

    MyFileObject(PrivateLockClass, std::string name);
    ~MyFileObject();

    /// The live record: an object of numbers, texts, lists and nested records.
    nlohmann::json data = nlohmann::json::object();

    /// Commits the record; true only when the write succeeded.
    bool flush();
    /// Makes every commit so far durable (fsync); true on success. Called at suspension,
    /// exit and the day's last save.
    bool sync();
    void clear();
    [[nodiscard]] bool isExist() const;
    [[nodiscard]] std::int64_t size() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace vako
