"""Every object the module makes reachable from Python, put through what Python code can do to an object.

One table lists the objects: the module, its three classes and the type of their method functions, an instance
of each class (made without its constructor), and for every method its function, the function bound to an
instance, and the traceback entry a failing call adds, with that entry's frame and code object. One routine,
OPERATIONS below, is applied to each: making its type from Python, repr/str/hash/format, reading every name in
dir() of the object and of its type, setting and deleting a few attributes, copy, deepcopy, pickle at every
protocol, weak references, calling the object and each of its callable attributes with odd arguments, and, by
kind, running a code object, printing a traceback entry or a frame's stack.

Any outcome is accepted except a crash and an unclean error: an exception must be an ordinary Exception other
than SystemError (a C function that returned null without setting one). A few outcomes Python defines are
pinned. Each row runs in its own process (in parallel), so a crash names its row; under the debug interpreter
the row's operations, run once to fill caches, must then leave the total reference count as they found it.
"""
import concurrent.futures
import json
import os
import subprocess
import sys

import pytest

from method_tables import ALL_METHODS, CLASSES

HERE = os.path.dirname(os.path.abspath(__file__))
SUPPORT = os.path.join(os.path.dirname(HERE), "support")


# ---------------------------------------------------------------------------------------------------------
# The objects: (label, an expression that makes or fetches it in the row's process, pinned outcomes)
#
# A pinned outcome is one Python defines: operation label -> the outcomes allowed, each (exception type name,
# exact message or None for any), or ("ok", "same") for the object itself coming back.

CANNOT_CREATE = ("TypeError", "cannot create 'vzk_keydeck.method_function' instances")
NOT_CREATED = {
    "method_function()": [CANNOT_CREATE],
    "method_function(None)": [CANNOT_CREATE],
    "method_function.__new__(method_function)": [("TypeError", None)],
    "object.__new__(method_function)": [("TypeError", None)],
}
# A method function: its type cannot be made from it either, and a copy is refused or is the function itself.
FUNCTION = dict(NOT_CREATED, **{
    ".__class__(None)": [CANNOT_CREATE],
    "copy.copy": [("TypeError", None), ("ok", "same")],
    "copy.deepcopy": [("TypeError", None), ("ok", "same")],
})


def _rows():
    rows = [("module", "vzk_keydeck", {}),
            ("method_function type", "type(vars(DigitKeypad)['__init__'])", NOT_CREATED)]
    for cls in CLASSES:
        rows += [(cls.__name__, cls.__name__, {"%s()" % cls.__name__: [("TypeError", None)]}),
                 ("%s instance" % cls.__name__, "instance(%s)" % cls.__name__, {})]
    for cls, name in ALL_METHODS:
        qualname, entry = "%s.%s" % (cls.__name__, name), "entry(%s, %r)" % (cls.__name__, name)
        rows += [
            (qualname, "vars(%s)[%r]" % (cls.__name__, name), FUNCTION),
            ("%s bound" % qualname, "getattr(instance(%s), %r)" % (cls.__name__, name), {}),
            ("%s traceback entry" % qualname, entry, {}),
            ("%s frame" % qualname, entry + ".tb_frame", {}),
            ("%s code" % qualname, entry + ".tb_frame.f_code", {}),
        ]
    return rows


ROWS = _rows()


# ---------------------------------------------------------------------------------------------------------
# The row's process: the operations, and the reference balance


SNIPPET = r'''
import copy, dis, faulthandler, gc, inspect, io, itertools, json, marshal, pickle, pydoc, sys, traceback, types
import warnings, weakref

faulthandler.enable()  # a crash prints the Python stack

EXPRESSION = sys.argv[1]
sys.path[:0] = sys.argv[2:]  # the fake toolkit first, as the suite's conftest puts it
warnings.simplefilter("ignore")  # deprecated attributes read from dir() are read on purpose

import fake_toolkit
import wx
assert wx.__file__.startswith(sys.argv[2]), wx.__file__
import vzk_keydeck
from vzk_keydeck import DigitKeypad, AlphaKeypad, DigitPasswordKeypad
from method_tables import Boom, Poison, instance


def entry(cls, name):
    """The traceback entry that a failing call of the method adds (the arguments are missing)."""
    try:
        vars(cls)[name]()
    except TypeError as exc:
        tb = exc.__traceback__
    while tb.tb_frame.f_code.co_filename != "<vzk_keydeck>":
        tb = tb.tb_next
    return tb


class RaisingStr(str):
    """A keyword name whose comparison raises."""
    __hash__ = str.__hash__

    def __eq__(self, other):
        raise Boom("comparison")

    __ne__ = __eq__


class RaisingMapping:
    """A ** mapping whose keys cannot be read."""
    def keys(self):
        raise Boom("keys")

    def __getitem__(self, key):
        raise Boom("item")


P = Poison()
# (label, positional arguments, keywords), each applied to the object and to every callable attribute.
ODD = [
    ("", (), {}),
    ("None", (None,), {}),
    ("None, None", (None, None), {}),
    ("None x5", (None,) * 5, {}),
    ("P", (P,), {}),
    ("P, P", (P, P), {}),
    ("odd=", (), {"odd": None}),
    ("''=", (), {"": None}),
    ("'a\\0b'=", (), {"a\0b": None}),
    ("long non-ASCII=", (), {"\u00e4" * 300: None}),
    ("self=, event=, parent=", (), {"self": None, "event": None, "parent": None}),
    ("None, self=", (None,), {"self": None}),
    ("None, equal copy of event=", (None,), {"".join(["ev", "ent"]): None}),
    ("None, raising event=", (None,), {RaisingStr("event"): None}),
    ("None, raising parent=", (None,), {RaisingStr("parent"): None}),
    ("**{7: None}", (), {7: None}),
    ("None, **{None: P}", (None,), {None: P}),
    ("**raising mapping", (), RaisingMapping()),
]
POKED = ("__name__", "__qualname__", "__module__", "__doc__", "odd_name")
MISSING = object()


def OPERATIONS(obj, attempt):
    """Everything below, on obj; attempt(label, function, *args, **kwargs) runs one operation."""
    def look(label, value):
        attempt(label + " repr", repr, value)
        attempt(label + " str", str, value)
        for name in attempt(label + " dir", dir, value) or ():
            attempt("%s .%s" % (label, name), getattr, value, name)

    def call_oddly(label, function):
        for args_label, args, kwargs in ODD:
            attempt("%s(%s)" % (label, args_label), lambda: function(*args, **kwargs))

    # Making its type (and, for a class, itself) from Python, and what that makes.
    for T in ([obj] if isinstance(obj, type) else []) + [type(obj)]:
        n = T.__name__
        for label, make in (("%s()" % n, T), ("%s.__new__(%s)" % (n, n), lambda: T.__new__(T)),
                            ("object.__new__(%s)" % n, lambda: object.__new__(T))):
            made = attempt(label, make)
            if made is not None:
                look(label, made)
        call_oddly(n, T)
        for name in attempt("dir(%s)" % n, dir, T) or ():
            attempt("%s.%s" % (n, name), getattr, T, name)

    look("", obj)
    attempt("hash", hash, obj)
    attempt("format ''", format, obj, "")
    attempt("format 'x'", format, obj, "x")
    attempt("== P", lambda: obj == P)
    attempt("< None", lambda: obj < None)
    attempt("vars", vars, obj)
    attempt("sys.getsizeof", sys.getsizeof, obj)
    attempt("gc.get_referents", gc.get_referents, obj)
    attempt("copy.copy", copy.copy, obj)
    attempt("copy.deepcopy", copy.deepcopy, obj)
    for protocol in range(pickle.HIGHEST_PROTOCOL + 1):
        data = attempt("pickle.dumps %d" % protocol, pickle.dumps, obj, protocol)
        if data is not None:
            attempt("pickle.loads %d" % protocol, pickle.loads, data)
    ref = attempt("weakref.ref", weakref.ref, obj)
    if ref is not None:
        attempt("weakref.ref()", ref)
    attempt("pydoc", pydoc.render_doc, obj, renderer=pydoc.plaintext)

    # Calls: the object, and every callable it has.
    if callable(obj):
        attempt("inspect.signature", inspect.signature, obj)
        call_oddly("", obj)
    # A type may leave names out of its objects' dir().
    for name in sorted(set(attempt("dir", dir, obj) or ()) | set(attempt("dir(type)", dir, type(obj)) or ())):
        value = attempt("." + name, getattr, obj, name)
        if callable(value):
            call_oddly("." + name, value)

    # By kind.
    if isinstance(obj, types.CodeType):
        attempt("exec", exec, obj)
        attempt("exec {}", exec, obj, {})
        attempt("eval {}", eval, obj, {})
        attempt("function()", lambda: types.FunctionType(obj, {})())
        attempt("replace()", lambda: obj.replace() == obj)
        attempt("dis", dis.dis, obj, file=io.StringIO())
        attempt("marshal", lambda: exec(marshal.loads(marshal.dumps(obj)), {}))
    if isinstance(obj, types.TracebackType):
        attempt("format_tb", traceback.format_tb, obj)
        attempt("TracebackException", lambda: list(traceback.TracebackException(TypeError, TypeError(), obj).format()))
    if isinstance(obj, types.FrameType):
        attempt("format_stack", traceback.format_stack, obj)

    # Attributes set to odd values and deleted; the object looked at like that; then put back.
    saved = {name: attempt("." + name, getattr, obj, name, MISSING) for name in POKED}
    for name in POKED:
        for value in ("odd", None, P):
            attempt("set .%s = %r" % (name, type(value).__name__), setattr, obj, name, value)
        attempt("del .%s" % name, delattr, obj, name)
    look("poked", obj)
    attempt("poked pickle", pickle.dumps, obj)
    for name, value in saved.items():
        if value is MISSING:
            attempt("restore del .%s" % name, delattr, obj, name)
        else:
            attempt("restore .%s" % name, setattr, obj, name, value)


def run(record):
    """Fetch the object afresh and apply every operation to it; record(label, None) as each starts and
    record(label, outcome) as it ends."""
    obj = MISSING

    def attempt(label, function, *args, **kwargs):
        record(label, None)
        try:
            result = function(*args, **kwargs)
            if hasattr(type(result), "__next__"):  # an iterator (co_lines(), co_positions()): run it
                result = list(itertools.islice(result, 1000))
        except BaseException as exc:
            clean = isinstance(exc, Exception) and not isinstance(exc, SystemError)
            record(label, [type(exc).__name__, str(exc)[:300], clean])
            return None
        record(label, ["ok", "same" if result is obj else type(result).__name__, True])
        return result

    obj = attempt("fetch", eval, EXPRESSION)
    OPERATIONS(obj, attempt)
    del obj
    fake_toolkit.reset()  # forgets the fake objects made


def kept(case, repeats=4):
    """The references one run of case keeps (net of the measuring itself): 0 as soon as a run keeps none,
    else what each of `repeats` runs kept. A cache that fills once shows in one run, a leak in every run."""
    def measure(case):
        gc.collect()
        before = sys.gettotalrefcount()
        case()
        gc.collect()
        return sys.gettotalrefcount() - before

    offset = min(measure(lambda: None) for _ in range(5))
    deltas = [measure(case) - offset]
    while deltas[-1] != 0 and len(deltas) < repeats:
        deltas.append(measure(case) - offset)
    return 0 if deltas[-1] == 0 else deltas


outcomes, failures = {}, []


def record(label, outcome):
    if outcome is None:
        print("@>" + label, flush=True)  # the operation named last is the one a crash stopped
        return
    outcomes.setdefault(label, outcome)
    if not outcome[2]:
        failures.append([label] + outcome[:2])


run(record)
print("@>(the same operations again, measuring the reference count)", flush=True)
balance = kept(lambda: run(lambda label, outcome: None)) if hasattr(sys, "gettotalrefcount") else None
print("@@" + json.dumps({"outcomes": outcomes, "failures": failures, "kept": balance}), flush=True)
'''


def run_row(expression, environment):
    """Run the operations on the object `expression` makes, in a fresh interpreter; (return code, out, err)."""
    path = [os.path.join(SUPPORT, "fake"), SUPPORT, HERE]
    done = subprocess.run([sys.executable, "-c", SNIPPET, expression] + path, capture_output=True, text=True,
                          env=environment, timeout=300)
    return done.returncode, done.stdout, done.stderr


@pytest.fixture(scope="module")
def row_runs():
    """label -> the future outcome of its process; all rows are started together, a few at a time."""
    # The rows start from worker threads while pytest's main thread sets and deletes PYTEST_CURRENT_TEST. A
    # child that inherits the process environment reads it during its exec, and 3.12.1 lets other threads run
    # meanwhile (vfork with the GIL released): a change there can make the exec fail with EFAULT. So the
    # environment is copied once, here in the main thread (a copy made in a worker could meet a variable
    # half deleted), and every row gets that copy.
    environment = dict(os.environ)
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        yield {label: pool.submit(run_row, expression, environment) for label, expression, _ in ROWS}
        pool.shutdown(cancel_futures=True)


@pytest.mark.parametrize("label, pinned", [(label, pinned) for label, _, pinned in ROWS],
                         ids=[label for label, _, _ in ROWS])
def test_no_crash_no_unclean_error_no_kept_reference(label, pinned, row_runs):
    returncode, stdout, stderr = row_runs[label].result()
    started = [line[2:] for line in stdout.splitlines() if line.startswith("@>")]
    assert returncode >= 0, "%s: the interpreter crashed (signal %d) in operation %r\n%s" % (
        label, -returncode, started[-1] if started else None, stderr[-3000:])
    assert returncode == 0, "%s: exit status %d\n%s" % (label, returncode, stderr[-3000:])
    reports = [line[2:] for line in stdout.splitlines() if line.startswith("@@")]
    assert len(reports) == 1, stdout[-3000:] + stderr[-3000:]
    report = json.loads(reports[0])
    outcomes = report["outcomes"]

    assert outcomes["fetch"][0] == "ok", outcomes["fetch"]
    assert report["failures"] == [], "%s: operations ending in an unclean error: %s" % (label, report["failures"])

    for operation, allowed in pinned.items():
        kind, detail, _ = outcomes[operation]
        assert any(kind == k and d in (None, detail) for k, d in allowed), (label, operation, outcomes[operation])

    if report["kept"] is not None:
        assert report["kept"] == 0, "%s: each run of the operations keeps references: %s" % (label, report["kept"])
