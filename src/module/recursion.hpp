// The recursion check of the method entries.
//
// A method can be reached again through C alone (an event whose Skip is a partial of the handler itself),
// with no Python frame in between to count the depth. Like the interpreter's own C functions, such an entry
// takes part in the interpreter's recursion check; and where the interpreter's limit, counted in calls,
// allows more than the stack holds (a constructor's frames are large), the thread's stack itself sets the
// limit. On any other stack (a host's coroutine) the interpreter's limit alone applies.
//
// The first method entry running on a thread is reached from Python code or from the toolkit, which count
// their own depth: only an entry nested in another one can close such a cycle, so only a nested entry pays
// for the check, and the common call, a click's handler, stays as cheap as it was.
#pragma once

#include <Python.h>

namespace vzk {

namespace recursion {

// Thread-local state that entries read lives in the static TLS block, where it is reached without a call.
#if defined(__GNUC__)
#define VZK_STATIC_TLS __attribute__((tls_model("initial-exec")))
#else
#define VZK_STATIC_TLS
#endif

// The method entries running on this thread. Read on every entry.
inline thread_local int running VZK_STATIC_TLS = 0;

// Enters the interpreter's recursion check, and the stack's; false with RecursionError set when too deep.
bool enter_nested();

}  // namespace recursion

// One method entry, for its duration.
class MethodCall {
public:
    MethodCall() noexcept
    {
        nested_ = recursion::running != 0;
        entered_ = !nested_ || recursion::enter_nested();
        if (entered_)
            ++recursion::running;
    }
    ~MethodCall()
    {
        if (!entered_)
            return;
        --recursion::running;
        if (nested_)
            Py_LeaveRecursiveCall();
    }
    MethodCall(const MethodCall&) = delete;
    MethodCall& operator=(const MethodCall&) = delete;

    // False when the call is too deep, with RecursionError set.
    bool entered() const noexcept { return entered_; }

private:
    bool nested_;
    bool entered_;
};

}  // namespace vzk
