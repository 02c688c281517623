"""The method functions of the three dialog classes: their attributes, how they bind, how they are called and
how a failing method shows in a traceback."""
import types

import pytest

import _vzk_probe
import vzk_keydeck
from method_tables import ALL_METHODS, CLASSES, HANDLERS, METHODS, Boom, Event, instance, method_id
from scripts import run_script
from trace_tools import code_names

FUNCTION_TYPE = type(vzk_keydeck.DigitKeypad.__dict__["OnDigit"])


def test_each_class_defines_exactly_its_methods_in_order():
    for cls in CLASSES:
        assert [k for k, v in vars(cls).items() if type(v) is FUNCTION_TYPE] == list(METHODS[cls])


def test_qualified_names_as_written():
    assert vzk_keydeck.DigitKeypad.OnESC.__qualname__ == "DigitKeypad.OnESC"
    assert vzk_keydeck.DigitKeypad.__init__.__qualname__ == "DigitKeypad.__init__"
    assert vzk_keydeck.AlphaKeypad.on_caps_off.__qualname__ == "AlphaKeypad.on_caps_off"
    assert vzk_keydeck.DigitPasswordKeypad.on_digit.__qualname__ == "DigitPasswordKeypad.on_digit"
    assert vzk_keydeck.DigitPasswordKeypad.__del__.__qualname__ == "DigitPasswordKeypad.__del__"


@pytest.mark.parametrize("cls, name", ALL_METHODS, ids=method_id)
def test_attributes_and_binding(cls, name):
    function = vars(cls)[name]
    assert (function.__name__, function.__qualname__) == (name, cls.__name__ + "." + name)
    assert function.__module__ == "vzk_keydeck"
    assert function.__doc__ is None
    assert function.__globals__ is vars(vzk_keydeck)
    # Through the class, the function itself; through an instance, a bound method of the interpreter's type.
    assert getattr(cls, name) is function
    dialog = instance(cls)
    bound = getattr(dialog, name)
    assert type(bound) is types.MethodType
    assert bound.__func__ is function and bound.__self__ is dialog
    assert function.__get__(None, cls) is function


def test_module_is_writable_per_function():
    on_esc, on_digit = vzk_keydeck.DigitKeypad.OnESC, vzk_keydeck.DigitKeypad.OnDigit
    try:
        on_esc.__module__ = "host.keypads"
        assert on_esc.__module__ == "host.keypads"
        assert on_digit.__module__ == "vzk_keydeck"
        assert vzk_keydeck.DigitKeypad.OnESC.__module__ == "host.keypads"
    finally:
        on_esc.__module__ = "vzk_keydeck"
    assert on_esc.__module__ == "vzk_keydeck"


@pytest.mark.parametrize("cls, name", HANDLERS, ids=method_id)
def test_bound_handler_called_by_vectorcall_gets_self_and_event(cls, name):
    # The bound method puts the instance in front of the caller's array: the entry counts it as `self`.
    dialog = instance(cls)
    event = Event(result=object())
    assert _vzk_probe.vectorcall(getattr(dialog, name), (event,), None, ()) is None
    assert event.skipped_once()
    event = Event()
    assert _vzk_probe.vectorcall(getattr(dialog, name), (), ("event",), (event,)) is None
    assert event.skipped_once()
    event = Event()
    with pytest.raises(TypeError) as info:
        _vzk_probe.vectorcall(getattr(dialog, name), (event,), ("self",), (dialog,))
    assert str(info.value) == "%s() got multiple values for keyword argument 'self'" % name
    assert event.calls == []
    # The function itself, given both.
    assert _vzk_probe.vectorcall(vars(cls)[name], (dialog, event), None, ()) is None
    assert event.skipped_once()


def failure(call):
    """The exception that call() raises; the traceback runs from here through the call's lambda."""
    try:
        call()
    except Exception as exc:
        return exc
    raise AssertionError("the call did not fail")


@pytest.mark.parametrize("cls, name", ALL_METHODS, ids=method_id)
def test_argument_error_names_the_method_in_the_traceback(cls, name):
    qualname = cls.__name__ + "." + name
    for call in (lambda: vars(cls)[name](), lambda: getattr(instance(cls), name)(1, 2, 3),
                 lambda: getattr(instance(cls), name)(nothing=1)):
        exc = failure(call)
        assert type(exc) is TypeError
        assert code_names(exc)[-2:] == ["<lambda>", qualname]


def test_constructor_called_through_the_class_names_it_in_the_traceback():
    for cls in CLASSES:
        exc = failure(lambda: cls())
        assert type(exc) is TypeError and code_names(exc)[-2:] == ["<lambda>", cls.__name__ + ".__init__"]


def Skip():
    raise Boom("from Skip")


@pytest.mark.parametrize("cls, name", HANDLERS, ids=method_id)
def test_failing_body_names_the_handler_in_the_traceback(cls, name):
    qualname = cls.__name__ + "." + name
    event = types.SimpleNamespace(Skip=Skip)
    exc = failure(lambda: getattr(instance(cls), name)(event))
    assert type(exc) is Boom
    assert code_names(exc)[-3:] == ["<lambda>", qualname, "Skip"]  # the caller, the handler's entry, Skip
    exc = failure(lambda: vars(cls)[name](None, object()))
    assert type(exc) is AttributeError
    assert code_names(exc)[-2:] == ["<lambda>", qualname]


CLEARED_BY_THE_COLLECTOR = r"""
import gc, sys, weakref
sys.path[:0] = sys.argv[1:]
from noop_toolkit import NoopToolkit
NoopToolkit.install()
import vzk_keydeck

made = []  # weak references made by finalisers, once the collector has dealt with those to the trash


class Holder:
    def __del__(self):
        made.append(weakref.ref(self))
        made.append(weakref.ref(self.function.__module__, call_held))


def call_held(ref):
    # Called as the collector frees the cell, after it has cleared the function and before the holder.
    for held in made:
        function = getattr(held(), "function", None)
        if function is None:
            continue
        outcomes = []
        for args in ((), (1,)):
            try:
                outcomes.append(repr(function(*args)))
            except Exception as exc:
                tb = exc.__traceback__
                while tb.tb_next is not None:
                    tb = tb.tb_next
                outcomes.append("%s: %s in %s" % (type(exc).__name__, exc, tb.tb_frame.f_code.co_name))
        print("%s globals=%r: %s" % (function.__qualname__, function.__globals__, " | ".join(outcomes)), flush=True)


class Cell:
    pass


def put_in_trash(cls, name):
    function = vars(cls)[name]
    delattr(cls, name)
    cell, keeper, holder = Cell(), Cell(), Holder()
    function.__module__, cell.function = cell, function    # cleared first, being the oldest
    keeper.cell, keeper.keeper = cell, keeper               # frees the cell once the function is cleared
    holder.function, holder.holder = function, holder       # cleared last, still holding the function


for cls in (vzk_keydeck.DigitKeypad, vzk_keydeck.AlphaKeypad, vzk_keydeck.DigitPasswordKeypad):
    for name in [name for name in vars(cls) if callable(vars(cls)[name])]:
        put_in_trash(cls, name)
        gc.collect()
        made.clear()
"""


def test_a_function_cleared_by_the_collector_fails_cleanly():
    # The collector's clear step drops a function's globals; a weak reference's callback that runs later in the
    # same collection can still call it. A failing call then raises its TypeError, with the traceback entry
    # that names the method, as any failing call has.
    expected = []
    for cls, name in ALL_METHODS:
        count = 1 if name == "__del__" else 2
        error = "TypeError: %s() takes exactly %d positional argument%s (%%d given) in %s.%s" % (
            name, count, "s" * (count > 1), cls.__name__, name)
        expected.append("%s.%s globals=None: %s | %s" % (cls.__name__, name, error % 0,
                                                         "None" if count == 1 else error % 1))
    assert run_script(CLEARED_BY_THE_COLLECTOR) == expected
