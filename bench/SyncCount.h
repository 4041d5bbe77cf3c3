#pragma once
// Included once by each benchmark executable: every disk sync SQLite asks of
// the kernel (journal, database and directory alike) goes through these
// definitions, which take the place of the C library's for libsqlite3, so the
// count is the one `strace -c` shows.

#include <atomic>

#include <sys/syscall.h>
#include <unistd.h>

namespace {
std::atomic<long> g_syncCalls{0};

// `run`, with the disk syncs it asks for added to `syncs`.
template <class F> auto counted(long& syncs, F run) {
    return [&syncs, run]() mutable {
        const long before = g_syncCalls;
        run();
        syncs += g_syncCalls - before;
    };
}
}  // namespace
extern "C" int fsync(int fd) {
    ++g_syncCalls;
    return int(::syscall(SYS_fsync, fd));
}
extern "C" int fdatasync(int fd) {
    ++g_syncCalls;
    return int(::syscall(SYS_fdatasync, fd));
}
