#include "module/recursion.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace vzk::recursion {
namespace {

// The bottom of this thread's stack, plus a reserve for one more cycle through the deepest method and for
// raising the error; 0 where it cannot be known.
std::uintptr_t stack_floor()
{
#if defined(__linux__)
    constexpr std::size_t reserve = 256 * 1024;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return 0;
    void* bottom = nullptr;
    std::size_t size = 0;
    const int found = pthread_attr_getstack(&attributes, &bottom, &size);
    pthread_attr_destroy(&attributes);
    if (found == 0)
        return reinterpret_cast<std::uintptr_t>(bottom) + std::min(size / 4, reserve);
#endif
    return 0;
}

// The lowest stack address at which a nested entry may start on this thread; 0 until first needed.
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
