"""Failure rules of the call layer that Python code cannot reach, through the probe's callables.

Each case here can fail only through the module's own call path: the interpreter's generic call reports a null
result in other words, and has no guard of its own around a C call slot that calls back into the module, so
the recursion case crashes the process unless the module guards its calls.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import types

import pytest

import _vzk_probe
from method_tables import ALL_METHODS, HANDLERS, AlphaKeypad, DigitKeypad, DigitPasswordKeypad, instance, method_id
from scripts import SUPPORT, run_script

handlers = pytest.mark.parametrize("cls, name", HANDLERS, ids=method_id)

NULL_RESULT = "NULL result without error in PyObject_Call"


@handlers
def test_call_slot_returning_null_without_exception(cls, name):
    event = types.SimpleNamespace(Skip=_vzk_probe.NullResult())
    for call in (getattr(instance(cls), name), lambda e: vars(cls)[name](None, e)):
        with pytest.raises(SystemError) as info:
            call(event)
        assert type(info.value) is SystemError and str(info.value) == NULL_RESULT


@pytest.mark.parametrize("name", ["on_digit", "on_confirm", "on_clear"])
def test_password_keypad_calls_a_bound_skip_through_its_function(name):
    # The password keypad's handlers call a bound method's function with the instance in front, so a function
    # that returns null without an exception meets the module's own check, not the bound method's.
    from method_tables import DigitPasswordKeypad
    owner = object()
    event = types.SimpleNamespace(Skip=types.MethodType(_vzk_probe.NullResult(), owner))
    with pytest.raises(SystemError) as info:
        getattr(instance(DigitPasswordKeypad), name)(event)
    assert str(info.value) == NULL_RESULT


RECURSION = r"""
import sys
sys.path[:0] = sys.argv[1:]
import _vzk_probe
import wx  # the fake, first
import vzk_keydeck


class Event:
    pass


for cls in (vzk_keydeck.DigitKeypad, vzk_keydeck.AlphaKeypad, vzk_keydeck.DigitPasswordKeypad):
    for name, function in vars(cls).items():
        if name.startswith("__") or not callable(function):
            continue
        event = Event()
        event.Skip = _vzk_probe.Recurser(function, None, event)
        try:
            function(None, event)
        except RecursionError as exc:
            print("%s.%s %s: %s" % (cls.__name__, name, type(exc).__name__, exc), flush=True)
        else:
            print("%s.%s returned" % (cls.__name__, name), flush=True)
        del event.Skip
        # Still usable after the error.
        event.Skip = lambda: None
        assert function(None, event) is None
"""


def test_unbounded_recursion_through_a_call_slot_is_a_recursion_error():
    lines = run_script(RECURSION, [os.path.join(SUPPORT, "fake"), os.path.dirname(_vzk_probe.__file__)])
    assert [line.split(" ")[0] for line in lines] == ["%s.%s" % (c.__name__, n) for c, n in HANDLERS]
    for line in lines:
        assert " RecursionError: " in line and line.endswith(" while calling a Python object"), line


# The cycles that C callables alone close; `run_all()` runs each once.
C_ONLY_CYCLES = r"""
import functools, sys, threading, types
sys.path[:0] = sys.argv[1:]
from noop_toolkit import NoopToolkit
wx = NoopToolkit.install()  # C callables only
import vzk_keydeck


class Event:
    pass


def outcome(call):
    try:
        call()
    except RecursionError as exc:
        return "%s: %s" % (type(exc).__name__, exc)
    return "returned"


owner = object()


def run_all():
    for cls in (vzk_keydeck.DigitKeypad, vzk_keydeck.AlphaKeypad, vzk_keydeck.DigitPasswordKeypad):
        for name, function in vars(cls).items():
            if name == "__init__":
                # The constructor's first call of one argument, `wx.BoxSizer(wx.VERTICAL)`, builds the same
                # dialog again, with `wx.VERTICAL` as its parent (the no-op wx.Dialog takes a dict).
                dialog = cls.__new__(cls)
                sizer, vertical = wx.BoxSizer, wx.VERTICAL
                wx.BoxSizer, wx.VERTICAL = functools.partial(function, dialog), {}
                print("%s.%s partial %s" % (cls.__name__, name, outcome(lambda: function(dialog, {}))), flush=True)
                wx.BoxSizer, wx.VERTICAL = sizer, vertical
            elif name != "__del__" and callable(function):
                event = Event()
                for form, skip in (("partial", functools.partial(function, owner, event)),
                                   ("method-of-a-method", types.MethodType(types.MethodType(function, owner), event))):
                    event.Skip = skip
                    print("%s.%s %s %s" % (cls.__name__, name, form, outcome(lambda: function(owner, event))), flush=True)
"""
C_ONLY_RUN = r"""
run_all()
# Again on a thread with a small stack, which runs out long before the interpreter's limit.
threading.stack_size(512 * 1024)
thread = threading.Thread(target=run_all)
thread.start()
thread.join()
"""
C_ONLY_RECURSION = C_ONLY_CYCLES + C_ONLY_RUN


def test_recursion_through_c_callables_alone_is_a_recursion_error():
    # A handler whose event's Skip calls the handler again, or a constructor whose toolkit builds the dialog
    # again, with C callables alone in between (a partial, a bound method of a bound method, the no-op
    # toolkit): no Python frame takes part, so the methods' own entries must stop the cycle before the C stack
    # runs out, in the main thread and in a thread with a small stack.
    check_c_only_recursion(run_script(C_ONLY_RECURSION))


def check_c_only_recursion(lines):
    expected = []
    for cls, name in ALL_METHODS:
        if name == "__init__":
            expected.append("%s.%s partial" % (cls.__name__, name))
        elif name != "__del__":
            expected += ["%s.%s %s" % (cls.__name__, name, form) for form in ("partial", "method-of-a-method")]
    assert [" ".join(line.split(" ")[:2]) for line in lines] == expected * 2
    for line in lines:
        assert line.endswith(" RecursionError: maximum recursion depth exceeded while calling a Python object"), line


def main_stack(limit):
    """The prefix that runs a command with `limit` (KiB, or "unlimited") as the main thread's stack limit."""
    return ["sh", "-c", 'ulimit -s %s && exec "$@"' % limit, "sh"]


# With the interpreter's limit out of the way, the stack alone stops a cycle.
NO_INTERPRETER_LIMIT = "import sys; sys.setrecursionlimit(10 ** 6)\n"
# A main thread's stack of 2 MiB: the cycles run out of it four times sooner than out of the usual 8 MiB, which
# matters under the sanitizers.
SMALL_MAIN_STACK = main_stack(2048)
# The interpreter in a mount namespace of its own without /proc, as in some containers and sandboxes: the C
# library reads the main thread's stack from /proc/self/maps.
WITHOUT_PROC = ["unshare", "--mount", "--fork", "sh", "-c", 'umount -l /proc && exec "$@"', "sh"]
# About 300 KB of environment, which lies on the main thread's stack above the program's arguments.
LARGE_ENVIRONMENT = ["env"] + ["VZK_PADDING%d=%s" % (i, "x" * 100_000) for i in range(3)]


def program_interpreter(path):
    """The dynamic loader named in the program header (PT_INTERP) of the 64-bit ELF file `path`."""
    with open(path, "rb") as f:
        elf = f.read()
    if elf[:5] != b"\x7fELF\x02":
        pytest.skip("%s is no 64-bit ELF file" % path)
    order = "<" if elf[5] == 1 else ">"
    (table,) = struct.unpack_from(order + "Q", elf, 0x20)     # e_phoff
    size, count = struct.unpack_from(order + "HH", elf, 0x36)  # e_phentsize, e_phnum
    for at in range(table, table + size * count, size):
        kind, _, offset, _, _, length = struct.unpack_from(order + "IIQQQQ", elf, at)
        if kind == 3:  # PT_INTERP
            return elf[offset:offset + length].rstrip(b"\0").decode()
    pytest.skip("%s names no dynamic loader" % path)


@pytest.fixture(scope="module")
def without_proc():
    """The prefix that runs a command without /proc; skips where this interpreter cannot run so here (no right
    to unmount /proc, or a sanitizer that reads it at start)."""
    try:
        probe = subprocess.run(WITHOUT_PROC + [sys.executable, "-c", "import os; assert not os.path.exists('/proc/self')"],
                               capture_output=True, text=True, timeout=60)
    except FileNotFoundError:
        pytest.skip("no unshare here")
    if probe.returncode != 0:
        # The line that names what failed, rather than the hints that may follow it.
        lines = [re.sub(r"^==\d+==", "", line) for line in probe.stderr.strip().splitlines()] or ["?"]
        cause = next((line for line in lines if "/proc" in line), lines[-1])
        pytest.skip("the interpreter does not run here without /proc: %s" % cause)
    return WITHOUT_PROC


@pytest.fixture(params=["with /proc", "without /proc"])
def proc(request):
    """The prefix that runs a command with /proc or without it."""
    return request.getfixturevalue("without_proc") if request.param == "without /proc" else []


@pytest.mark.parametrize("launch", ["plain", "through the loader, with 300 KB of environment"])
def test_the_stack_stops_a_cycle_that_the_interpreter_would_let_run(proc, launch):
    # The interpreter's limit raised out of reach: the main thread's stack, read from the C library or, without
    # /proc, from the stack's resource limit below the top of its mapping, must stop each cycle before it
    # overflows. Started through the dynamic loader, the program's file name that the kernel leaves near that
    # top is the loader's own, below the environment.
    prefix = proc + SMALL_MAIN_STACK
    if launch != "plain":
        prefix = LARGE_ENVIRONMENT + prefix + [program_interpreter(sys.executable)]
    check_c_only_recursion(run_script(NO_INTERPRETER_LIMIT + C_ONLY_RECURSION, prefix=prefix))


COROUTINE_HOST = r"""
import _vzk_probe

# A host that runs Python on a stack of its own, as a coroutine library does: a handler entered inside itself
# runs there as on any stack, and a cycle ends at the interpreter's limit.
for cls in (vzk_keydeck.DigitKeypad, vzk_keydeck.AlphaKeypad, vzk_keydeck.DigitPasswordKeypad):
    for name, function in vars(cls).items():
        if name.startswith("__") or not callable(function):
            continue
        inner, outer = Event(), Event()
        inner.Skip = lambda: None
        outer.Skip = functools.partial(function, owner, inner)
        nested = _vzk_probe.on_stack(1 << 20, function, owner, outer)
        cycle = Event()
        cycle.Skip = functools.partial(function, owner, cycle)
        ended = outcome(lambda: _vzk_probe.on_stack(64 << 20, function, owner, cycle))
        print("%s.%s nested %r, cycle %s" % (cls.__name__, name, nested, ended), flush=True)
"""


def test_a_host_stack_leaves_the_thread_stack_checked(proc):
    # The first nested entries of the process run on a host's own stack, which lies apart from the main
    # thread's: there only the interpreter's limit applies. Afterwards the stack still stops every cycle that
    # runs on the main thread's own stack or a thread's.
    script = C_ONLY_CYCLES + COROUTINE_HOST + NO_INTERPRETER_LIMIT + C_ONLY_RUN
    lines = run_script(script, [SUPPORT, os.path.dirname(_vzk_probe.__file__)], prefix=proc + SMALL_MAIN_STACK)
    assert lines[:len(HANDLERS)] == [
        "%s.%s nested None, cycle RecursionError: maximum recursion depth exceeded while calling a Python object"
        % (cls.__name__, name) for cls, name in HANDLERS]
    check_c_only_recursion(lines[len(HANDLERS):])


def test_a_stack_that_cannot_be_read_is_not_read_again(without_proc, tmp_path):
    # Without /proc and with no resource limit on the stack, nothing tells where the main thread's stack ends:
    # the cycles end at the interpreter's limit, and the stack is looked for once, not on every nested entry.
    if shutil.which("strace") is None:
        pytest.skip("no strace here")
    trace = tmp_path / "trace"
    tracer = ["strace", "-f", "-qq", "-e", "trace=openat", "-o", str(trace)]
    check_c_only_recursion(run_script(C_ONLY_RECURSION, prefix=without_proc + main_stack("unlimited") + tracer))
    reads = [line for line in trace.read_text().splitlines() if "/proc/self/maps" in line]
    assert len(reads) <= 1, reads[:3]


FINALISER_IN_UNWIND = r"""
import sys, threading
sys.path[:0] = sys.argv[1:]
from noop_toolkit import NoopToolkit
wx = NoopToolkit.install()
import vzk_keydeck

reports = []
sys.unraisablehook = reports.append


def build(cls):
    try:
        cls({})
    except RecursionError:
        outcome = "RecursionError"
    else:
        outcome = "returned"
    print(cls.__name__, threading.current_thread().name, outcome,
          ["%s in %r" % (report.exc_type.__name__, report.object) for report in reports], flush=True)
    reports.clear()


for cls in (vzk_keydeck.DigitKeypad, vzk_keydeck.AlphaKeypad, vzk_keydeck.DigitPasswordKeypad):
    # The constructor's first sizer builds the same dialog again, through a Python function: the cycle ends at
    # the interpreter's limit or the stack's, and the dialogs it leaves half-built are released as it unwinds.
    wx.BoxSizer = lambda *args, cls=cls: cls({})
    build(cls)
    for kib in (512, 256):
        threading.stack_size(kib * 1024)
        thread = threading.Thread(target=build, args=(cls,), name="%dKiB" % kib)
        thread.start()
        thread.join()
"""


@pytest.mark.parametrize("stack", ["default", "512 KiB"])
def test_finalisers_run_while_a_recursion_error_unwinds(stack):
    # The finaliser has no body: released near the limit, it must not fail for the recursion check, which would
    # report it as an exception ignored in DigitKeypad.__del__.
    prefix = main_stack(512) if stack == "512 KiB" else []
    assert run_script(FINALISER_IN_UNWIND, prefix=prefix) == ["%s %s RecursionError []" % (cls.__name__, thread)
                                        for cls in (DigitKeypad, AlphaKeypad, DigitPasswordKeypad)
                                        for thread in ("MainThread", "512KiB", "256KiB")]
