#include "module/recursion.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <pthread.h>
#include <sys/auxv.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace vzk::recursion {
namespace {

// The floor of a stack that cannot be read: no address lies below it, so the stack never stops a call, and
// the interpreter's limit alone applies.
constexpr std::uintptr_t unknown = 1;

// The lowest address of this thread's stack and its size; false where they cannot be read.
bool read_stack(std::uintptr_t& bottom, std::size_t& size)
{
#if defined(__linux__)
    // The C library knows each thread's stack, but reads the main thread's from /proc, which a container or a
    // sandbox may not mount.
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        void* start = nullptr;
        const int found = pthread_attr_getstack(&attributes, &start, &size);
        pthread_attr_destroy(&attributes);
        if (found == 0) {
            bottom = reinterpret_cast<std::uintptr_t>(start);
            return true;
        }
    }
    // Without it, the main thread's stack may grow to its resource limit below the top of its mapping, where
    // the kernel put the program's file name last, just under one null pointer.
    const auto* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    rlimit limit{};
    if (gettid() != getpid() || name == nullptr || getrlimit(RLIMIT_STACK, &limit) != 0 ||
        limit.rlim_cur == RLIM_INFINITY)
        return false;
    const auto top = reinterpret_cast<std::uintptr_t>(name) + std::strlen(name) + 1 + sizeof(void*);
    const char here = 0;
    const auto address = reinterpret_cast<std::uintptr_t>(&here);
    // A main thread running on a stack of its own (a host's coroutine, say) is not on that mapping.
    if (limit.rlim_cur >= top || address >= top || address < top - limit.rlim_cur)
        return false;
    bottom = top - limit.rlim_cur;
    size = limit.rlim_cur;
    return true;
#else
    (void)bottom;
    (void)size;
    return false;
#endif
}

// The bottom of this thread's stack, plus a reserve for one more cycle through the deepest method and for
// raising the error.
std::uintptr_t stack_floor()
{
    constexpr std::size_t reserve = 256 * 1024;
    std::uintptr_t bottom = 0;
    std::size_t size = 0;
    if (!read_stack(bottom, size))
        return unknown;
    return bottom + std::min(size / 4, reserve);
}

// The lowest stack address at which a nested entry may start on this thread; 0 until first needed, and read
// once: a stack that cannot be read is not tried again.
thread_local std::uintptr_t floor = 0;

bool stack_exhausted()
{
    if (floor == 0)
        floor = stack_floor();
    const char here = 0;
    return reinterpret_cast<std::uintptr_t>(&here) < floor;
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
