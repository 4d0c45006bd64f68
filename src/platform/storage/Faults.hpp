// Storage operations made to fail on purpose, as a full disk or a read-only directory makes
// them fail. Tests run as root, where permissions stop nothing, so they fail them here.
#pragma once

#include <filesystem>
#include <functional>

namespace vako::platform::storage {

enum class FaultOp {
    Write,       ///< writing file data (a commit, a whole file, a marker)
    Sync,        ///< fdatasync of a file or a directory
    Remove,      ///< deleting a file
    Create,      ///< creating a directory or the lock file
    OpenRecords, ///< opening the key-value database
    CommitRecord ///< committing a key-value record
};

/// Returns the errno the operation fails with, or 0 to let it run.
using FaultHook = std::function<int(FaultOp op, const std::filesystem::path& path)>;

/// Installs a hook (an empty one removes it). The previous hook is dropped.
void setFaultHook(FaultHook hook);
/// The errno the installed hook gives for this operation, or 0. Also sets errno to it.
int injectedFault(FaultOp op, const std::filesystem::path& path);

} // namespace vako::platform::storage
