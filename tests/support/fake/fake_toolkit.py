"""Control of the recording fake toolkit (the `wx` package next to this file).

The fake `wx` appends one entry per operation to `log` while recording is on; see README.md for the format.
Nothing here is reached through attribute reads on `wx`, so controlling the fake records nothing.

The fake keeps no strong reference to anything it is given: entries hold labels (plain data), fake objects
hold only their own label, and `created()` follows objects by weak reference.
"""
import types
import weakref

log = []

_on = False        # recording on or off
_count = 0         # recorded operations since reset()
_fault = None      # the operation number that raises, or None
_counters = {}     # class name in wx -> number of objects labelled so far
_created = []      # (label, weakref) in creation order


class Injected(Exception):
    """The fault armed by fail_at(k), raised by the k-th recorded operation."""

    def __init__(self, k):
        super().__init__(f"fault injected at operation {k}")
        self.k = k


def reset():
    """Clear the log, the operation count, the label counters and the created list; disarm; stop recording."""
    global _on, _count, _fault
    log.clear()
    _counters.clear()
    _created.clear()
    _on, _count, _fault = False, 0, None


def start():
    global _on
    _on = True


def stop():
    global _on
    _on = False


class _Recording:
    def __enter__(self):
        start()
        return log

    def __exit__(self, *exc_info):
        stop()


def recording():
    """A context manager that records while its block runs."""
    return _Recording()


def count():
    return _count


def fail_at(k):
    """Make the k-th recorded operation since reset() raise Injected (after it is logged); None disarms."""
    global _fault
    _fault = k


def created():
    """The (label, weakref) pairs of the fake objects made since reset(), in creation order."""
    return list(_created)


def trace(fn, *args, **kwargs):
    """Reset, record fn(*args, **kwargs), stop; return (result or the exception it raised, the log)."""
    reset()
    start()
    try:
        return _outcome(fn, args, kwargs), list(log)
    finally:
        stop()


def _outcome(fn, args, kwargs):
    # The exception's traceback holds this frame and, through f_back, its callers' frames: none of them may keep
    # the exception in a local, or it would sit in a reference cycle that only the garbage collector can break.
    # `except ... as exc` unbinds `exc` before the return completes.
    try:
        return fn(*args, **kwargs)
    except Exception as exc:
        return exc


# What the fake `wx` uses.

class Labelled:
    """Base of every labelled fake object: it holds its own label and nothing else it did not make."""

    __slots__ = ("_label",)

    def __repr__(self):
        return f"<fake {object.__getattribute__(self, '_label')}>"


def label(obj):
    """The plain data that stands for obj in the log."""
    if obj is None or type(obj) in (bool, int, str):
        return obj
    if isinstance(obj, Labelled):
        return object.__getattribute__(obj, "_label")
    if isinstance(obj, types.MethodType):
        return ("bound", obj.__func__.__name__, label(obj.__self__))
    return ("object", type(obj).__name__)


def record(entry):
    """Log one operation; raise Injected instead of letting it take effect if it is the armed one."""
    global _count, _fault
    if not _on:
        return
    log.append(entry)
    _count += 1
    if _count == _fault:
        _fault = None
        raise Injected(_count)


def record_call(callee, args, kwargs):
    record(("call", callee, tuple(label(a) for a in args), tuple((k, label(v)) for k, v in kwargs.items())))


def next_label(kind):
    """The label of the next object of the class named `kind` in wx: `kind#n`, n counted since reset()."""
    n = _counters[kind] = _counters.get(kind, 0) + 1
    return f"{kind}#{n}"


def made(obj, text):
    """Label a new fake object and follow it in created()."""
    object.__setattr__(obj, "_label", text)
    _created.append((text, weakref.ref(obj)))
    return obj
