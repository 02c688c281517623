"""Reference balance of the extension module, read from the debug interpreter's total reference count.

Run with /usr/bin/python3-dbg -W ignore::ResourceWarning, with the module built against that interpreter's
headers first on PYTHONPATH:

    refcount.py --module-dir DIR fake [DIALOG ...]   the recording fake toolkit: a fault at every operation of
                                                    one construction, the argument rule's error paths and the
                                                    handlers; after a warm-up each case must change the total
                                                    by exactly what an empty case changes it
    refcount.py --module-dir DIR real               the real toolkit (under Xvfb): one round of each dialog
                                                    (construct, show, click every key, destroy, settle) must
                                                    change the total exactly as its plain-Python twin's round
                                                    (in the least or the most of seven rounds each: the
                                                    toolkit's own count varies by a few from round to round)

The collector is off for the whole run and runs only where this script calls it, between cases: an object
kept alive only by a reference cycle counts as kept. (It also keeps the debug interpreter alive: Debian's
wxPython frees some sip method descriptors while the collector still tracks them; the debug interpreter warns
about each, and a collection that starts inside that warning aborts on the half-freed object. The warnings
themselves are ignored with -W ignore::ResourceWarning.) A case that keeps references is run again to tell a
leak (it keeps them every time) from a one-off cache filling up (it does not).
"""
import argparse
import functools
import gc
import os
import sys
import time
import types

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SUPPORT = os.path.join(ROOT, "tests", "support")
DIALOGS = ("DigitKeypad", "AlphaKeypad", "DigitPasswordKeypad")


def fail(message):
    print("refcount: FAIL: " + message, flush=True)
    sys.exit(1)


def import_module(module_dir):
    """Import the extension module and check that it is the copy built in `module_dir`."""
    import vzk_keydeck
    where = os.path.realpath(vzk_keydeck.__file__)
    if os.path.dirname(where) != os.path.realpath(module_dir):
        fail("imported %s, not the build in %s" % (where, module_dir))
    print("refcount: module %s" % where)
    return vzk_keydeck


def total():
    return sys.gettotalrefcount()


class Balance:
    """Measures how much one run of a case changes the total reference count, net of the measuring itself."""

    def __init__(self):
        gc.collect()
        self.offset = 0
        self.offset = min(self.measure(lambda: None) for _ in range(5))

    def measure(self, case):
        before = total()
        case()
        return total() - before - self.offset

    def kept(self, case, repeats=3):
        """The references one run of `case` keeps after a warm-up run: 0 as soon as a run keeps none, else the
        list of what each of `repeats` runs kept."""
        case()
        deltas = [self.measure(case)]
        while deltas[-1] != 0 and len(deltas) < repeats:
            deltas.append(self.measure(case))
        return 0 if deltas[-1] == 0 else deltas


# ---------------------------------------------------------------------------------------------------------
# The fake toolkit


def fake(module_dir, names):
    for path in (SUPPORT, os.path.join(SUPPORT, "fake")):
        sys.path.insert(0, path)
    import fake_toolkit as ft
    import wx
    assert wx.__file__.startswith(os.path.join(SUPPORT, "fake")), wx.__file__
    module = import_module(module_dir)
    import _vzk_probe

    parent = wx.Frame(None)
    balance = Balance()
    print("refcount: measuring overhead %d" % balance.offset)
    leaks = []
    started = time.monotonic()

    for name in names:
        cls = getattr(module, name)

        # One whole construction: its number of operations, and a dialog that is dropped again.
        dialog, log = ft.trace(cls, parent)
        if isinstance(dialog, BaseException):
            fail("%s(parent) raised %r" % (name, dialog))
        del dialog
        operations = len(log)

        def construct_failing_at(k, cls=cls, name=name):
            ft.reset()
            ft.fail_at(k)
            ft.start()
            try:
                cls(parent)
            except ft.Injected as exc:
                if exc.k != k:
                    fail("%s: the fault armed at %d came back as %d" % (name, k, exc.k))
            except Exception as exc:  # noqa: BLE001 - reported, never kept
                fail("%s: the fault at %d came back as %r" % (name, k, exc))
            else:
                fail("%s: no fault at %d of %d operations" % (name, k, operations))
            finally:
                ft.stop()
                ft.reset()

        def construct(cls=cls):
            ft.reset()
            cls(parent)
            ft.reset()

        swept = 0
        for k in range(1, operations + 1):
            kept = balance.kept(lambda: construct_failing_at(k))
            swept += 1
            if kept:
                leaks.append("%s: fault at operation %d of %d (%r): keeps %s" % (name, k, operations, log[k - 1], kept))
        kept = balance.kept(construct)
        if kept:
            leaks.append("%s: a whole construction, dialog dropped: keeps %s" % (name, kept))

        cases = method_cases(cls, parent, ft, _vzk_probe, wx)
        for label, case in cases:
            kept = balance.kept(case)
            if kept:
                leaks.append("%s: %s: keeps %s" % (name, label, kept))
        print("refcount: fake %s: %d operations, %d faults, %d method cases, %d leaking" % (
            name, operations, swept, len(cases), len(leaks)), flush=True)

    print("refcount: fake toolkit done in %.1f s" % (time.monotonic() - started))
    for leak in leaks:
        print("refcount: LEAK " + leak)
    if leaks:
        fail("%d case(s) keep references" % len(leaks))


class Boom(Exception):
    pass


class RaisingStr(str):
    """A keyword name whose comparison raises."""

    __hash__ = str.__hash__

    def __eq__(self, other):
        raise Boom("comparison")

    __ne__ = __eq__


class KwStr(str):
    pass


class SkipRaises:
    def Skip(self):
        raise Boom("Skip")


class AlwaysEqual(str):
    """A keyword name equal to every parameter name: it fills them all."""

    __hash__ = str.__hash__

    def __eq__(self, other):
        return True


class PlainEvent:
    pass


def recurse(handler, form):
    """Calls `handler` with an event whose Skip calls the handler again through C callables alone."""
    event, owner = PlainEvent(), object()
    if form == "partial":
        event.Skip = functools.partial(handler, owner, event)
    else:
        event.Skip = types.MethodType(types.MethodType(handler, owner), event)
    try:
        handler(owner, event)
    finally:
        del event.Skip  # the event and its Skip hold each other


def method_cases(cls, parent, ft, probe, wx):
    """(label, case) for each method of `cls`: the argument rule's accepted and refused calls, and the handlers'
    body with a fault at each of its operations. Each case makes its own instance and drops everything."""
    function_type = type(vars(cls)["__init__"])
    methods = [(name, f) for name, f in vars(cls).items() if type(f) is function_type]
    cases = []

    def expect(label, error, call):
        def case():
            try:
                call()
            except Exception as exc:  # noqa: BLE001
                if error is None or not isinstance(exc, error):
                    fail("%s.%s: raised %r" % (cls.__name__, label, exc))
            else:
                if error is not None:
                    fail("%s.%s: did not raise %s" % (cls.__name__, label, error.__name__))
            finally:
                ft.reset()  # forgets the fake objects made, which the fake follows by weak reference
        cases.append((label, case))

    def fresh(text):
        return "".join([text[:1], text[1:]])  # equal to the module's name, not the same object

    def new():
        return cls.__new__(cls)

    for name, f in methods:
        if name == "__init__":
            second, value = "parent", lambda: parent
        elif name == "__del__":
            second, value = None, None
        else:
            second, value = "event", wx.CommandEvent

        def run(k=None, f=f, value=value):
            # The body alone, recorded, with a fault at its k-th operation.
            self, argument = new(), value()
            ft.reset()
            ft.fail_at(k)
            ft.start()
            try:
                f(self, argument)
            finally:
                ft.stop()
                ft.reset()

        if second is None:
            expect("%s(self)" % name, None, lambda f=f: f(new()))
            expect("%s(self=)" % name, None, lambda f=f: f(self=new()))
            expect("%s()" % name, TypeError, lambda f=f: f())
            expect("%s(self, x)" % name, TypeError, lambda f=f: f(new(), 1))
            expect("%s(self, x=)" % name, TypeError, lambda f=f: f(new(), x=1))
            expect("%s(self, self=)" % name, TypeError, lambda f=f: f(new(), self=new()))
            expect("%s(self, **{7: x}) by vectorcall" % name, TypeError,
                   lambda f=f: probe.vectorcall(f, (new(),), (7,), (1,)))
            continue

        if value is not None and second == "event":
            expect("%s(self, event)" % name, None, lambda: run())
            expect("%s bound, event" % name, None, lambda name=name: getattr(new(), name)(wx.CommandEvent()))
            for k in (1, 2):
                expect("%s, fault at operation %d" % (name, k), ft.Injected, lambda k=k: run(k))
            expect("%s, an event without Skip" % name, AttributeError, lambda f=f: f(new(), object()))
            expect("%s, a Skip that raises" % name, Boom, lambda f=f: f(new(), SkipRaises()))
        else:
            expect("%s(self, parent)" % name, None, lambda: run())
        expect("%s()" % name, TypeError, lambda f=f: f())
        expect("%s(self)" % name, TypeError, lambda f=f: f(new()))
        expect("%s(self, x, x)" % name, TypeError, lambda f=f: f(new(), value(), value()))
        expect("%s(self, %s=)" % (name, second), None, lambda f=f, s=second: f(new(), **{s: value()}))
        expect("%s(self=, %s=)" % (name, second), None,
               lambda f=f, s=second: f(**{s: value(), "self": new()}))
        expect("%s(self, x, %s=)" % (name, second), TypeError, lambda f=f, s=second: f(new(), value(), **{s: value()}))
        expect("%s(self, x, self=)" % name, TypeError, lambda f=f: f(new(), value(), self=new()))
        expect("%s(self, other=)" % name, TypeError, lambda f=f: f(new(), other=value()))
        expect("%s(self, x, other=)" % name, TypeError, lambda f=f: f(new(), value(), other=1))
        expect("%s(self, **{7: x}) by vectorcall" % name, TypeError,
               lambda f=f: probe.vectorcall(f, (new(),), (7,), (value(),)))
        expect("%s(self, **{fresh %s: x}) by vectorcall" % (name, second), None,
               lambda f=f, s=second: probe.vectorcall(f, (new(),), (fresh(s),), (value(),)))
        expect("%s(self, **{str subclass %s: x}) by vectorcall" % (name, second), None,
               lambda f=f, s=second: probe.vectorcall(f, (new(),), (KwStr(s),), (value(),)))
        expect("%s(self, **{raising str: x}) by vectorcall" % name, Boom,
               lambda f=f, s=second: probe.vectorcall(f, (new(),), (RaisingStr(s),), (value(),)))
        expect("%s(self, x, kwnames=()) by vectorcall" % name, None,
               lambda f=f: probe.vectorcall(f, (new(), value()), (), ()))
        expect("%s(**{always-equal str: x})" % name, None,
               lambda f=f, s=second: f(**{AlwaysEqual("zz"): new() if s == "parent" else value()}))
        if second == "event":
            for form in ("partial", "method of a method"):
                expect("%s, a Skip that calls it again through C (%s)" % (name, form), RecursionError,
                       lambda f=f, form=form: recurse(f, form))
    if not cases:
        fail("%s has no method functions" % cls.__name__)
    expect("%s() through the class" % cls.__name__, TypeError, lambda: cls())
    expect("%s(parent, x) through the class" % cls.__name__, TypeError, lambda: cls(parent, 1))
    expect("%s(other=) through the class" % cls.__name__, TypeError, lambda: cls(other=parent))
    expect("%s(parent=) through the class" % cls.__name__, None, lambda: cls(parent=parent))
    return cases


# ---------------------------------------------------------------------------------------------------------
# The real toolkit


def real(module_dir):
    sys.path.insert(0, HERE)
    import exercise
    module = import_module(module_dir)
    twins = exercise.twins()
    app, frame = exercise.host()
    started = time.monotonic()
    failures = []

    def round_of(cls):
        def case():
            if not exercise.one_round(app, frame, cls, show=True):
                fail("%s.%s outlives its Destroy()" % (cls.__module__, cls.__name__))
        return case

    # Both kinds first, so that what the toolkit makes once per process is made before anything is measured.
    for name in DIALOGS:
        for cls in (getattr(module, name), twins[name]):
            round_of(cls)()
    balance = Balance()
    for name in DIALOGS:
        ours, twin = round_of(getattr(module, name)), round_of(twins[name])
        ours()
        twin()
        deltas = {"module": [], "twin": []}
        for _ in range(7):
            deltas["module"].append(balance.measure(ours))
            deltas["twin"].append(balance.measure(twin))
        # The toolkit keeps a few references fewer in some rounds than in others, for either kind and not in
        # step, so a kind's rounds can all fall on one side; a leak adds to every round, the least and the most.
        by_module, by_twin = deltas["module"], deltas["twin"]
        verdict = "same" if min(by_module) == min(by_twin) or max(by_module) == max(by_twin) else "DIFFERENT"
        print("refcount: real %s: per round module %s, twin %s: %s" % (
            name, deltas["module"], deltas["twin"], verdict), flush=True)
        if verdict != "same":
            failures.append(name)
    frame.Destroy()
    exercise.settle(app)
    print("refcount: real toolkit done in %.1f s" % (time.monotonic() - started))
    if failures:
        fail("a round of %s keeps a different number of references than its twin's" % ", ".join(failures))


def main():
    gc.disable()
    if not hasattr(sys, "gettotalrefcount"):
        fail("this interpreter is not a debug build (no sys.gettotalrefcount)")
    parser = argparse.ArgumentParser()
    parser.add_argument("--module-dir", required=True)
    parser.add_argument("toolkit", choices=("fake", "real"))
    parser.add_argument("dialogs", nargs="*")
    args = parser.parse_args()
    for name in args.dialogs:
        if name not in DIALOGS:
            parser.error("no dialog %r" % name)
    if args.toolkit == "fake":
        fake(args.module_dir, args.dialogs or DIALOGS)
    else:
        real(args.module_dir)
    print("refcount: %s toolkit: balanced" % args.toolkit)


if __name__ == "__main__":
    main()
