"""The constructors of the three dialogs, operation for operation against their plain-Python twins.

Under the recording toolkit a construction by the module must log exactly what its twin logs: with a frame or
None as parent, for subclasses that override methods or handlers, and with `wx` rebound, deleted or found
among the builtins. The fault sweep then makes each operation of one construction fail in turn and checks
what the failure leaves: the injected exception itself, a traceback entry naming the constructor, the
attributes stored before the fault and no others, a log that stops at the fault, and no fake object or
reference left behind once the dialog and the exception are dropped.

The sweep runs one construction per operation, so its cost grows with the square of a dialog's length: a few
tenths of a second for each numeric keypad (~500 and ~600 operations), some 5 s (3.11) to 8 s (3.12, 3.13)
for the keyboard (~3500), nearly all of it in the fake toolkit's own operations.
"""
import builtins
import collections
import sys
import types
import weakref

import pytest

import fake_toolkit
import vzk_keydeck
import wx
from trace_tools import alive, assert_same_log, build, code_names
from twins import alpha_keypad, digit_keypad, digit_password_keypad

Injected = fake_toolkit.Injected

TWINS = {
    "DigitKeypad": digit_keypad.DigitKeypad,
    "AlphaKeypad": alpha_keypad.AlphaKeypad,
    "DigitPasswordKeypad": digit_password_keypad.DigitPasswordKeypad,
}

Dialog = collections.namedtuple("Dialog", "name cls twin")


@pytest.fixture(params=list(TWINS))
def dialog(request):
    """The module's class and its twin."""
    name = request.param
    return Dialog(name, getattr(vzk_keydeck, name), TWINS[name])


# ---------------------------------------------------------------------------------------------------------
# Reads of `wx` in a log


def without_wx_reads(log, count=None):
    """The log without its first `count` reads of `wx` (all of them when count is None)."""
    result, dropped = [], 0
    for entry in log:
        if entry[0] == "wx" and (count is None or dropped < count):
            dropped += 1
            continue
        result.append(entry)
    return result


def wx_reads(log):
    return [entry[1] for entry in log if entry[0] == "wx"]


# ---------------------------------------------------------------------------------------------------------
# The same log as the twin


@pytest.mark.parametrize("parent_kind", ["frame", "None"])
def test_module_logs_what_its_twin_logs(dialog, frame, parent_kind, no_gc):
    parent = frame if parent_kind == "frame" else None
    twin_log = fake_toolkit.trace(dialog.twin, parent)[1]
    result, log = fake_toolkit.trace(dialog.cls, parent)
    assert type(result) is dialog.cls, result
    assert_same_log(log, twin_log)
    # Every attribute came through a logged store; what is alive is the dialog and what it holds.
    stored = [(entry[2], entry[3]) for entry in log if entry[0] == "set"]
    assert [(name, fake_toolkit.label(value)) for name, value in vars(result).items()] == stored
    assert sorted(alive()) == sorted(["Dialog#1"] + [label for _, label in stored])
    del result
    assert alive() == []


def test_a_second_run_on_the_same_dialog_builds_it_again(dialog, frame):
    fake_toolkit.reset()
    built = dialog.cls(frame)
    fake_toolkit.reset()
    twin_built = dialog.twin(frame)  # Dialog#1 as well
    result, log = fake_toolkit.trace(dialog.cls.__init__, built, frame)
    _, twin_log = fake_toolkit.trace(dialog.twin.__init__, twin_built, frame)
    assert result is None
    assert_same_log(log, twin_log)
    assert [(name, fake_toolkit.label(value)) for name, value in vars(built).items()] == [
        (entry[2], entry[3]) for entry in log if entry[0] == "set"]


def test_any_object_as_self_is_taken_as_it_is(dialog, frame):
    # Whatever the base initialiser accepts goes on; the first method that the object lacks stops the build.
    class Bare:
        pass

    outcome, log = fake_toolkit.trace(dialog.cls.__init__, Bare(), frame)
    twin_outcome, twin_log = fake_toolkit.trace(dialog.twin.__init__, Bare(), frame)
    assert type(outcome) is AttributeError and str(outcome) == str(twin_outcome)
    assert_same_log(log, twin_log)


# ---------------------------------------------------------------------------------------------------------
# A fault at every operation


class _Tracked(Injected):
    """The injected exception, remembering (weakly) its latest instance."""

    raised = None

    def __init__(self, k):
        super().__init__(k)
        _Tracked.raised = weakref.ref(self)


def _facts(exc, qualname):
    """Plain data about a caught exception, so that no reference to it or its frames outlives the check."""
    latest = _Tracked.raised() if _Tracked.raised is not None else None
    return exc is latest, type(exc).__name__, getattr(exc, "k", None), qualname in code_names(exc)


def _refcounts(objects):
    return [sys.getrefcount(obj) for obj in objects]


def sweep(cls, parent, full, twin_full, watched=()):
    """Make each operation of a construction fail in turn; check each outcome. Return the reference counts of
    `watched` after the first faulted construction and after the last one."""
    qualname = cls.__name__ + ".__init__"
    stored = []  # (name, label) of the stores that come before operation k
    counts = []
    for k in range(1, len(full) + 1):
        if k >= 2 and full[k - 2][0] == "set":
            stored.append((full[k - 2][2], full[k - 2][3]))
        fake_toolkit.reset()
        fake_toolkit.fail_at(k)
        fake_toolkit.start()
        dialog = cls.__new__(cls)
        facts = None
        try:
            cls.__init__(dialog, parent)
        except BaseException as exc:
            facts = _facts(exc, qualname)
        finally:
            fake_toolkit.stop()
        where = "fault at operation %d %r" % (k, full[k - 1])
        assert facts == (True, "_Tracked", k, True), where
        assert fake_toolkit.log == twin_full[:k], where
        assert [(name, fake_toolkit.label(value)) for name, value in vars(dialog).items()] == stored, where
        # With the exception gone, only the dialog and what it stores are alive; then nothing.
        assert set(alive()) == {fake_toolkit.label(dialog)} | {label for _, label in stored}, where
        del dialog
        assert alive() == [], where
        if k == 1 or k == len(full):
            counts.append(_refcounts(watched))
    return counts


def watched_objects(dialog, parent, twin_full):
    """Objects that every construction passes around: a lost reference to any of them shows in its count."""
    names = sorted(set(wx_reads(twin_full)))
    functions = [value for value in vars(dialog.cls).values() if callable(value)]
    return [parent, dialog.cls, wx.Dialog, vzk_keydeck.__dict__, builtins] + [getattr(wx, n) for n in names] + functions


def test_fault_at_every_operation(dialog, frame, no_gc, monkeypatch):
    _, full = fake_toolkit.trace(dialog.cls, frame)
    _, twin_full = fake_toolkit.trace(dialog.twin, frame)
    watched = watched_objects(dialog, frame, twin_full)
    names = ["parent", "class", "wx.Dialog", "module dict", "builtins"] + sorted(set(wx_reads(twin_full)))
    names += [name for name, value in vars(dialog.cls).items() if callable(value)]
    monkeypatch.setattr(fake_toolkit, "Injected", _Tracked)
    first, last = sweep(dialog.cls, frame, full, twin_full, watched)
    changed = [(name, a, b) for name, a, b in zip(names, first, last) if a != b]
    assert changed == [], "reference counts changed over the sweep (name, after the first fault, at the end)"


@pytest.mark.skipif(not hasattr(sys, "gettotalrefcount"), reason="the interpreter does not count references")
def test_total_reference_count_balances_over_the_sweep(dialog, frame, no_gc, monkeypatch):
    _, full = fake_toolkit.trace(dialog.cls, frame)
    _, twin_full = fake_toolkit.trace(dialog.twin, frame)
    monkeypatch.setattr(fake_toolkit, "Injected", _Tracked)
    sweep(dialog.cls, frame, full[:1], twin_full)
    before = sys.gettotalrefcount()
    sweep(dialog.cls, frame, full, twin_full)
    assert sys.gettotalrefcount() - before == 0


# ---------------------------------------------------------------------------------------------------------
# The global `wx`: looked up afresh at every use, module globals first, then the builtins


class WxStandIn:
    """Another object bound to `wx`: hands out the fake's names without logging, and counts what it is asked.

    After `switch_after` reads it puts the fake `wx` back as the module global."""

    def __init__(self, switch_after=None):
        self.reads = []
        self.switch_after = switch_after

    def __getattr__(self, name):
        self.reads.append(name)
        if len(self.reads) == self.switch_after:
            vzk_keydeck.wx = wx
        return types.ModuleType.__getattribute__(wx, name)


@pytest.fixture
def no_builtin_wx(monkeypatch):
    monkeypatch.delattr(builtins, "wx", raising=False)


def test_without_a_global_wx_construction_fails_at_the_first_use(dialog, frame, monkeypatch, no_builtin_wx, no_gc):
    monkeypatch.delattr(vzk_keydeck, "wx")
    built, exc, names = build(dialog.cls, frame)
    assert type(exc) is NameError and str(exc) == "name 'wx' is not defined"
    assert dialog.name + ".__init__" in names
    assert fake_toolkit.log == [] and vars(built) == {}  # not even the base initialiser ran
    del built
    assert alive() == []


def test_a_builtin_wx_stands_in_for_a_missing_global(dialog, frame, monkeypatch):
    _, twin_log = fake_toolkit.trace(dialog.twin, frame)
    stand_in = WxStandIn()
    monkeypatch.delattr(vzk_keydeck, "wx")
    monkeypatch.setattr(builtins, "wx", stand_in, raising=False)
    result, log = fake_toolkit.trace(dialog.cls, frame)
    assert type(result) is dialog.cls, result
    assert stand_in.reads == wx_reads(twin_log)
    assert_same_log(log, without_wx_reads(twin_log))


@pytest.mark.parametrize("switch", ["never", "halfway"])
def test_a_rebound_wx_is_used_for_every_later_name(dialog, frame, monkeypatch, no_builtin_wx, switch):
    _, twin_log = fake_toolkit.trace(dialog.twin, frame)
    names = wx_reads(twin_log)
    switch_after = None if switch == "never" else len(names) // 2
    stand_in = WxStandIn(switch_after)
    monkeypatch.setattr(vzk_keydeck, "wx", stand_in)
    result, log = fake_toolkit.trace(dialog.cls, frame)
    assert type(result) is dialog.cls, result
    # Up to the switch every name comes from the stand-in, after it every name from the fake again.
    assert stand_in.reads == names[:switch_after]
    assert_same_log(log, without_wx_reads(twin_log, switch_after))


# ---------------------------------------------------------------------------------------------------------
# Subclasses


DIALOG_METHODS = ("SetSizeHints", "SetSizer", "Layout", "Fit", "Centre", "Show", "Hide", "Destroy", "ShowModal",
                  "EndModal")


def with_overridden_methods(base, calls):
    """A subclass of `base` whose dialog methods log their calls (as labels) to `calls` instead."""
    def override(name):
        def method(self, *args, **kwargs):
            calls.append((name, tuple(fake_toolkit.label(a) for a in args), tuple(kwargs)))
        method.__name__ = name
        return method
    return type("Overriding", (base,), {name: override(name) for name in DIALOG_METHODS})


def test_a_subclass_gets_its_own_dialog_methods_called(dialog, frame):
    _, plain_log = fake_toolkit.trace(dialog.twin, frame)
    module_calls, twin_calls = [], []
    result, log = fake_toolkit.trace(with_overridden_methods(dialog.cls, module_calls), frame)
    _, twin_log = fake_toolkit.trace(with_overridden_methods(dialog.twin, twin_calls), frame)
    assert not isinstance(result, BaseException), result
    assert_same_log(log, twin_log)
    assert module_calls == twin_calls
    # The overrides received every call that the dialog's own methods get, and nothing reached those.
    assert module_calls == [(entry[1].split(".", 1)[1], entry[2], ()) for entry in plain_log
                            if entry[0] == "call" and entry[1].startswith("Dialog#1.")]
    assert [entry for entry in log if entry[0] == "call" and entry[1].startswith("Dialog#1.")] == []


def handler_names(log):
    return sorted({arg[1] for entry in log if entry[0] == "call" and entry[1].endswith(".Bind")
                   for arg in entry[2] if isinstance(arg, tuple) and arg[0] == "bound"})


def with_counted_handlers(base, names, reads):
    """A subclass whose handlers are properties: each read is counted and gives the override, bound anew."""
    def handler(name):
        def override(self, event):
            event.Skip()
        override.__name__ = "override_" + name

        def read(self):
            reads[name] += 1
            return types.MethodType(override, self)
        return property(read)
    return type("Counting", (base,), {name: handler(name) for name in names})


def test_each_handler_is_read_from_the_instance_when_it_is_bound(dialog, frame):
    _, plain_log = fake_toolkit.trace(dialog.twin, frame)
    names = handler_names(plain_log)
    module_reads, twin_reads = collections.Counter(), collections.Counter()
    result, log = fake_toolkit.trace(with_counted_handlers(dialog.cls, names, module_reads), frame)
    _, twin_log = fake_toolkit.trace(with_counted_handlers(dialog.twin, names, twin_reads), frame)
    assert not isinstance(result, BaseException), result
    assert_same_log(log, twin_log)
    binds = collections.Counter(arg[1] for entry in log if entry[0] == "call" and entry[1].endswith(".Bind")
                                for arg in entry[2] if isinstance(arg, tuple))
    # One read per binding, and every binding holds the override that its read gave.
    assert module_reads == twin_reads
    assert binds == {"override_" + name: count for name, count in module_reads.items()}
    assert sum(binds.values()) == sum(1 for entry in plain_log if entry[0] == "call" and entry[1].endswith(".Bind"))


class _Initialising(wx.Dialog):
    """A base placed between a dialog class and wx.Dialog in a subclass's order: its __init__ must not run."""

    def __init__(self, *args, **kwargs):
        raise AssertionError("the next __init__ in line was called")


@pytest.mark.parametrize("parent_kind", ["frame", "None", "object"])
def test_the_base_initialiser_is_wx_dialogs_own_with_five_keywords(dialog, frame, monkeypatch, parent_kind):
    parent = {"frame": frame, "None": None, "object": object()}[parent_kind]
    seen = []
    original = wx.Dialog.__init__

    def init(self, *args, **kwargs):
        seen.append((self, args, [(key, type(value), value) for key, value in kwargs.items()]))
        original(self, *args, **kwargs)

    monkeypatch.setattr(wx.Dialog, "__init__", init)
    Mixed = type("Mixed", (dialog.cls, _Initialising), {})
    TwinMixed = type("Mixed", (dialog.twin, _Initialising), {})
    built = Mixed(parent)
    assert len(seen) == 1
    self, args, keywords = seen.pop()
    assert self is built and len(args) == 1 and args[0] is parent
    assert [key for key, _, _ in keywords] == ["id", "title", "pos", "size", "style"]
    assert [value for _, _, value in keywords[:3]] == [wx.ID_ANY, wx.EmptyString, wx.DefaultPosition]
    assert keywords[4][1:] == (int, 0)  # no style flag at all
    # The rest of the construction is the twin's.
    result, log = fake_toolkit.trace(Mixed, parent)
    _, twin_log = fake_toolkit.trace(TwinMixed, parent)
    assert not isinstance(result, BaseException), result
    assert_same_log(log, twin_log)
