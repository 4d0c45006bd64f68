/*
 * Keeps one process-wide hook in a function-local static, built on first use; with no hook set,
 * operations run and errno stays untouched.
 */
#include "platform/storage/Faults.hpp"

#include <cerrno>

namespace vako::platform::storage {

namespace {
FaultHook& hook() {
    static FaultHook h;
    return h;
}
} // namespace

void setFaultHook(FaultHook h) {
    hook() = std::move(h);
}

int injectedFault(FaultOp op, const std::filesystem::path& path) {
    const auto& h = hook();
    if (!h) return 0;
    const int err = h(op, path);
    if (err != 0) errno = err;
    return err;
}

} // namespace vako::platform::storage
