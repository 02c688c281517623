#include "module/recursion.hpp"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <pthread.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace vzk::recursion {
namespace {

// A range of stack addresses, [bottom, top).
struct Range {
    std::uintptr_t bottom;
    std::uintptr_t top;
};

// A thread's stack not read yet.
constexpr Range unread{0, 0};
// A stack that cannot be read: an empty range, in which no frame lies, and not read again.
constexpr Range unknown{1, 1};

#if defined(__linux__)
// The top of the mapping that holds `address`: the first page above it that is not mapped. Stops after
// `limit` bytes; 0 when it found none there.
std::uintptr_t top_of_mapping(std::uintptr_t address, std::size_t limit)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    unsigned char resident;
    for (std::uintptr_t above = (address | (page - 1)) + 1; above - address <= limit; above += page) {
        if (mincore(reinterpret_cast<void*>(above), page, &resident) != 0)
            return errno == ENOMEM ? above : 0;
    }
    return 0;
}

// The main thread's stack, read without /proc: it may grow to its resource limit below the top of its mapping,
// which holds the strings the kernel put there at exec. One of them is the program's file name.
Range main_stack_without_proc()
{
    const auto name = static_cast<std::uintptr_t>(getauxval(AT_EXECFN));
    rlimit limit{};
    if (gettid() != getpid() || name == 0 || getrlimit(RLIMIT_STACK, &limit) != 0 ||
        limit.rlim_cur == RLIM_INFINITY)
        return unknown;
    // The file name lies near the top, but not always at it: a program started through the dynamic loader
    // (`ld.so program`) gets the name of its own file, among the argument strings, below the environment.
    const std::uintptr_t top = top_of_mapping(name, limit.rlim_cur);
    if (top < limit.rlim_cur)
        return unknown;
    return {top - limit.rlim_cur, top};
}
#endif

// This thread's stack; `unknown` where it cannot be read. Wherever the thread runs at the time, what it reads
// is the thread's own stack.
Range read_stack()
{
#if defined(__linux__)
    // The C library knows each thread's stack, but reads the main thread's from /proc, which a container or a
    // sandbox may not mount.
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        void* start = nullptr;
        std::size_t size = 0;
        const int found = pthread_attr_getstack(&attributes, &start, &size);
        pthread_attr_destroy(&attributes);
        if (found == 0)
            return {reinterpret_cast<std::uintptr_t>(start), reinterpret_cast<std::uintptr_t>(start) + size};
    }
    return main_stack_without_proc();
#else
    return unknown;
#endif
}

// The lowest part of this thread's stack, kept for one more cycle through the deepest method and for raising
// the error. Read once, when first needed, and out of line, so that the check itself stays short.
[[gnu::cold, gnu::noinline]] Range read_reserve()
{
    const Range stack = read_stack();
    constexpr std::size_t most = 256 * 1024;
    return {stack.bottom, stack.bottom + std::min((stack.top - stack.bottom) / 4, most)};
}

thread_local Range reserve VZK_STATIC_TLS = unread;

// True when the calling frame lies in the reserve: a nested entry there is too deep.
bool stack_exhausted()
{
    if (reserve.top == unread.top)
        reserve = read_reserve();
    // The frame's own address, not a local's: a sanitizer may keep locals on a stack of its own. A frame on
    // any other stack than the thread's (a host's coroutine, say) lies outside the reserve, and only the
    // interpreter's limit applies there.
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    return here >= reserve.bottom && here < reserve.top;
}

}  // namespace

bool enter_nested()
{
    if (Py_EnterRecursiveCall(" while calling a Python object"))
        return false;
    if (!stack_exhausted())
        return true;
    Py_LeaveRecursiveCall();
    PyErr_SetString(PyExc_RecursionError, "maximum recursion depth exceeded while calling a Python object");
    return false;
}

}  // namespace vzk::recursion
