"""The pass-through handlers of the three dialog classes, and the finalisers: what they call, what they leave
alone, what they let through, and that they keep no reference."""
import builtins
import sys
import types

import pytest

import fake_toolkit
import vzk_keydeck
import wx
from method_tables import CLASSES, HANDLERS, Boom, Event, Poison, instance, method_id

handlers = pytest.mark.parametrize("cls, name", HANDLERS, ids=method_id)


def through_instance(cls, name):
    return getattr(instance(cls), name)


def through_class(cls, name, self):
    return lambda event: vars(cls)[name](self, event)


def callers(cls, name):
    """The handler reached through an instance, and through the class with several objects as self."""
    return [through_instance(cls, name)] + [through_class(cls, name, self)
                                            for self in (instance(cls), None, 0, Poison())]


@handlers
def test_skip_called_once_without_arguments_result_dropped(cls, name):
    for call in callers(cls, name):
        for result in (None, 0, "done", object(), NotImplemented, Boom("returned, not raised")):
            event = Event(result)
            assert call(event) is None
            assert event.skipped_once()


@handlers
def test_forms_of_skip(cls, name):
    handler = through_instance(cls, name)
    calls = []
    # A plain function stored on the event object, not a method: called with no arguments.
    event = types.SimpleNamespace(Skip=lambda *args, **kwargs: calls.append((args, kwargs)))
    assert handler(event) is None and calls == [((), {})]

    # A bound method of another object: that object is its self.
    class Owner:
        def skip(self, *args, **kwargs):
            calls.append((self, args, kwargs))
            return self
    owner = Owner()
    calls.clear()
    assert handler(types.SimpleNamespace(Skip=owner.skip)) is None and calls == [(owner, (), {})]

    # A builtin method that takes no argument.
    items = [1, 2]
    assert handler(types.SimpleNamespace(Skip=items.clear)) is None and items == []

    # A class: called to make an instance, which is dropped.
    class Made:
        def __init__(self, *args, **kwargs):
            calls.append(("made", args, kwargs))
    calls.clear()
    assert handler(types.SimpleNamespace(Skip=Made)) is None and calls == [("made", (), {})]

    # Supplied by the event's type: a property, and a fallback lookup.
    class ByProperty:
        Skip = property(lambda self: lambda: calls.append("property"))

    class ByFallback:
        def __getattr__(self, attr):
            return lambda: calls.append(("fallback", attr))
    calls.clear()
    assert handler(ByProperty()) is None and handler(ByFallback()) is None
    assert calls == ["property", ("fallback", "Skip")]


def error_of(call, *args):
    try:
        call(*args)
    except Exception as exc:
        return exc
    raise AssertionError("no exception")


@handlers
def test_event_without_skip_raises_the_lookups_attribute_error(cls, name):
    reads = []

    class Bare:
        def __getattribute__(self, attr):
            reads.append(attr)
            return object.__getattribute__(self, attr)

        def __call__(self, *args, **kwargs):
            reads.append("called")

    for call in callers(cls, name):
        for event in (Bare(), None, object(), 5):
            reads.clear()
            exc = error_of(call, event)
            assert reads == (["Skip"] if type(event) is Bare else [])
            assert type(exc) is AttributeError
            assert str(exc) == str(error_of(getattr, event, "Skip"))


@handlers
def test_exceptions_of_skip_propagate_unchanged(cls, name):
    handler = through_instance(cls, name)
    raised = LookupError("from Skip")

    def skip():
        raise raised
    assert error_of(handler, types.SimpleNamespace(Skip=skip)) is raised

    # A lookup that fails with something other than AttributeError.
    class Failing:
        @property
        def Skip(self):
            raise raised
    assert error_of(handler, Failing()) is raised

    # Not callable, or not callable without arguments: the interpreter's own error.
    for skip in (5, [].append, lambda needed: None):
        exc = error_of(handler, types.SimpleNamespace(Skip=skip))
        expected = error_of(skip)
        assert (type(exc), str(exc)) == (type(expected), str(expected))

    # What the handler raises is the exception itself, even a BaseException.
    stop = KeyboardInterrupt()

    def interrupt():
        raise stop
    with pytest.raises(KeyboardInterrupt) as info:
        handler(types.SimpleNamespace(Skip=interrupt))
    assert info.value is stop


@handlers
def test_only_skip_is_touched(cls, name):
    # The fake records every read and store on the dialog and every read of `wx`, and the fake event records
    # its own read and call of Skip.
    fake_toolkit.reset()
    event = wx.CommandEvent()
    dialog = instance(cls)
    bound = getattr(dialog, name)
    function = vars(cls)[name]
    with fake_toolkit.recording():
        assert bound(event) is None
        assert function(dialog, event) is None
        assert function(dialog, event=event) is None
    assert fake_toolkit.log == [("get", "CommandEvent#1", "Skip"), ("call", "CommandEvent#1.Skip", (), ())] * 3


def test_finalisers_touch_nothing():
    fake_toolkit.reset()
    for cls in CLASSES:
        dialog = instance(cls)
        bound = dialog.__del__
        with fake_toolkit.recording():
            assert bound() is None
            assert cls.__del__(dialog) is None
            assert cls.__del__(Poison()) is None
        assert vars(dialog) == {}
    assert fake_toolkit.log == []


@handlers
def test_the_module_global_wx_is_not_used(cls, name, monkeypatch):
    assert not hasattr(builtins, "wx")
    class NoToolkit:
        def __getattr__(self, attr):
            raise Boom("wx.%s" % attr)
    monkeypatch.setattr(vzk_keydeck, "wx", NoToolkit())
    event = Event()
    assert through_instance(cls, name)(event) is None and event.skipped_once()
    monkeypatch.delattr(vzk_keydeck, "wx")
    event = Event()
    assert through_instance(cls, name)(event) is None and event.skipped_once()


def run_calls(cls, name, dialog, event, failing_owner, bare, times):
    function = vars(cls)[name]
    raising = types.SimpleNamespace(Skip=failing_owner.skip)
    for _ in range(times):
        getattr(dialog, name)(event)
        function(dialog, event)
        function(None, event=event)
        for call in (lambda: getattr(dialog, name)(event, event),
                     lambda: getattr(dialog, name)(event, event=event),
                     lambda: getattr(dialog, name)(event=event, x=event),
                     lambda: function(dialog, **{"event": event, "self": event})):
            try:
                call()
            except TypeError:
                pass
        try:
            function(dialog, bare)
        except AttributeError:
            pass
        try:
            function(dialog, raising)
        except Boom:
            pass


@handlers
def test_no_reference_is_kept(cls, name, no_gc):
    result = object()

    def skip():
        return result
    event = types.SimpleNamespace(Skip=skip)

    class Owner:
        def skip(self):
            raise Boom("from a bound Skip")
    owner = Owner()
    bare = types.SimpleNamespace()
    dialog = instance(cls)
    watched = (event, result, owner, bare, dialog, skip, vars(cls)[name], vars(vzk_keydeck))
    run_calls(cls, name, dialog, event, owner, bare, 2)  # warm up
    before = [sys.getrefcount(obj) for obj in watched]
    run_calls(cls, name, dialog, event, owner, bare, 200)
    assert [sys.getrefcount(obj) for obj in watched] == before
