"""Helpers for the construction tests: comparing logs, building with a fault, finding what is still alive."""
import pytest

import fake_toolkit


def typed(value):
    """`value` with every bool and int tagged with its type: 0 == False in Python, but not in a toolkit call."""
    if type(value) is tuple:
        return tuple(typed(item) for item in value)
    if type(value) in (bool, int):
        return (type(value).__name__, value)
    return value


def assert_same_log(actual, expected, what="module", reference="twin"):
    """The two logs are equal entry for entry, ints and bools told apart; else show where they part."""
    if actual == expected and [typed(e) for e in actual] == [typed(e) for e in expected]:
        return
    first = next((i for i, (a, e) in enumerate(zip(actual, expected)) if typed(a) != typed(e)),
                 min(len(actual), len(expected)))
    lines = ["logs differ at index %d: %s has %d operations, %s %d"
             % (first, what, len(actual), reference, len(expected))]
    for i in range(max(0, first - 3), first + 4):
        for name, log in ((what, actual), (reference, expected)):
            entry = repr(log[i]) if i < len(log) else "(end)"
            lines.append("%s %5d %-9s %s" % (">>" if i == first else "  ", i, name, entry))
    pytest.fail("\n".join(lines))


def alive():
    """The labels of the fake objects made since the last reset that are still alive."""
    return [label for label, ref in fake_toolkit.created() if ref() is not None]


def code_names(exc):
    """The code names of the traceback's entries, outermost first."""
    names = []
    tb = exc.__traceback__
    while tb is not None:
        names.append(tb.tb_frame.f_code.co_name)
        tb = tb.tb_next
    return names


def build(cls, parent, fault=None):
    """Run `cls.__init__` on a new instance while recording, the operation numbered `fault` failing.

    Returns the instance, the exception that stopped the construction (or None) and the code names of its
    traceback; the exception comes back without its traceback, so it holds no frame and through none of them
    the instance.
    """
    fake_toolkit.reset()
    fake_toolkit.fail_at(fault)
    fake_toolkit.start()
    dialog = cls.__new__(cls)
    try:
        cls.__init__(dialog, parent)
    except Exception as exc:
        names = code_names(exc)
        exc.__traceback__ = None
        return dialog, exc, names
    finally:
        fake_toolkit.stop()
    return dialog, None, []


def operation_number(log, entry_start, nth=1):
    """The number (from 1) of the nth operation of `log` whose entry starts with `entry_start`."""
    found = [i + 1 for i, entry in enumerate(log) if entry[:len(entry_start)] == entry_start]
    return found[nth - 1]


def calls(log):
    """The callees of the log's calls, in order."""
    return [entry[1] for entry in log if entry[0] == "call"]
