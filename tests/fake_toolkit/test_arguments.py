"""The argument rule of every method of the three dialog classes, as one table of calls and their outcomes.

Each row applies to every method of its kind (the constructor, the finaliser or a handler) in every class, and
gives how the method is reached, the positional arguments, the keywords and the outcome: the exact TypeError
message (with the method's short name for {name}), an exception that must propagate in its place, or BODY, the
body runs. Keyword names that Python code cannot pass (names that are not strings, an empty tuple of names,
str objects that are equal but not the same) go through the probe's vectorcall.
"""
import pytest

import _vzk_probe
import fake_toolkit
import wx
from method_tables import ALL_METHODS, Boom, Event, instance, kind_of


# ---------------------------------------------------------------------------------------------------------
# The values of a call, and how the call is made


class Token:
    def __init__(self, text):
        self.text = text

    def __repr__(self):
        return self.text


SELF = Token("self")    # the instance
ARG = Token("arg")      # the parent of a constructor, the event of a handler
OTHER = Token("other")  # any other object
NONE = Token("None")


class Name:
    """A keyword name made afresh for each call."""

    def __init__(self, text, make, label):
        self.text, self.make, self.label = text, make, label

    def __repr__(self):
        return "%s(%r)" % (self.label, self.text)


class KwStr(str):
    """A subclass of str that changes nothing."""


class RaisingStr(str):
    """A subclass of str whose == raises."""

    __hash__ = str.__hash__

    def __eq__(self, other):
        raise Boom("comparison of %s" % str.__str__(self))

    def __ne__(self, other):
        raise Boom("comparison of %s" % str.__str__(self))


class EqualTo:
    """Not a string, yet equal to the given text."""

    def __init__(self, text):
        self.text = text

    def __eq__(self, other):
        return other == self.text

    __hash__ = object.__hash__


class TruthRaises:
    """Not a string; == gives an object whose truth test raises."""

    class Verdict:
        def __bool__(self):
            raise Boom("truth test")

    def __eq__(self, other):
        return self.Verdict()

    __hash__ = object.__hash__


def Sub(text):
    return Name(text, lambda: KwStr(text), "Sub")


def Raising(text):
    return Name(text, lambda: RaisingStr(text), "Raising")


def Fresh(text):
    """An exact str equal to `text` but not the same object as the module's name."""
    return Name(text, lambda: "".join([text[:1], text[1:]]), "Fresh")


def Equal(text):
    return Name(text, lambda: EqualTo(text), "EqualTo")


TRUTH_RAISES = Name("", TruthRaises, "TruthRaises")
NOT_STR = 7  # a keyword name that is not a string

DICT_EMPTY = "**{}"       # keywords passed as an empty dict
KWNAMES_EMPTY = "kwnames=()"  # an empty tuple of keyword names, by the probe

BODY = "body runs"

TWO_0 = "{name}() takes exactly 2 positional arguments (0 given)"
TWO_1 = "{name}() takes exactly 2 positional arguments (1 given)"
TWO_3 = "{name}() takes exactly 2 positional arguments (3 given)"
ONE_0 = "{name}() takes exactly 1 positional argument (0 given)"
ONE_2 = "{name}() takes exactly 1 positional argument (2 given)"
STRINGS = "{name}() keywords must be strings"


def dup(keyword):
    return "{name}() got multiple values for keyword argument '%s'" % keyword


def unexpected(keyword):
    return "{name}() got an unexpected keyword argument '%s'" % keyword


# ---------------------------------------------------------------------------------------------------------
# The table. Reached: "class" (Class.method(...)), "instance" (instance.method(...)) or "new" (Class(...), which
# puts the new instance in front of the arguments of __init__).

ROWS = [
    # kind, reached, positional, keywords, outcome

    # Constructors: accepted.
    ("init", "new", (ARG,), (), BODY),
    ("init", "class", (SELF, ARG), (), BODY),
    ("init", "instance", (ARG,), (), BODY),
    ("init", "new", (), (("parent", ARG),), BODY),
    ("init", "class", (), (("self", SELF), ("parent", ARG)), BODY),
    ("init", "class", (), (("parent", ARG), ("self", SELF)), BODY),
    ("init", "class", (SELF,), (("parent", ARG),), BODY),
    ("init", "instance", (), (("parent", ARG),), BODY),
    ("init", "new", (ARG,), DICT_EMPTY, BODY),
    ("init", "instance", (ARG,), KWNAMES_EMPTY, BODY),
    ("init", "instance", (), ((Sub("parent"), ARG),), BODY),
    ("init", "class", (), ((Fresh("self"), SELF), (Fresh("parent"), ARG)), BODY),
    # Constructors: counts.
    ("init", "class", (SELF,), (), TWO_1),
    ("init", "new", (), (), TWO_1),
    ("init", "instance", (), (), TWO_1),
    ("init", "class", (SELF, ARG, OTHER), (), TWO_3),
    ("init", "new", (ARG, OTHER), (), TWO_3),
    ("init", "instance", (ARG, OTHER), (("parent", ARG),), TWO_3),
    ("init", "class", (), (), TWO_0),
    ("init", "class", (), KWNAMES_EMPTY, TWO_0),
    ("init", "class", (), (("self", SELF),), TWO_1),
    ("init", "class", (), (("parent", ARG),), TWO_0),
    ("init", "class", (), (("parent", ARG), ("x", 1)), TWO_0),
    ("init", "class", (SELF,), (("x", 1),), TWO_1),
    ("init", "new", (), (("x", 1),), TWO_1),
    ("init", "new", (), (("self", ARG),), TWO_1),
    ("init", "instance", (), ((NOT_STR, ARG),), TWO_1),
    # Constructors: keywords.
    ("init", "class", (SELF, ARG), (("parent", ARG),), dup("parent")),
    ("init", "new", (ARG,), (("parent", ARG),), dup("parent")),
    ("init", "new", (), (("parent", ARG), ("self", OTHER)), dup("self")),
    ("init", "instance", (), (("parent", ARG), ("self", SELF)), dup("self")),
    ("init", "new", (ARG,), (("x", 1),), unexpected("x")),
    ("init", "class", (SELF, ARG), (("event", 1),), unexpected("event")),
    ("init", "instance", (), (("parent", ARG), ("x", 1), ("y", 2)), unexpected("x")),
    ("init", "instance", (ARG,), ((NOT_STR, 1),), STRINGS),
    ("init", "instance", (), ((Raising("parent"), ARG),), Boom),

    # Finalisers: accepted.
    ("del", "instance", (), (), BODY),
    ("del", "class", (SELF,), (), BODY),
    ("del", "class", (NONE,), (), BODY),
    ("del", "class", (OTHER,), (), BODY),
    ("del", "class", (), (("self", SELF),), BODY),
    ("del", "class", (), ((Sub("self"), OTHER),), BODY),
    ("del", "class", (), ((Fresh("self"), OTHER),), BODY),
    ("del", "instance", (), DICT_EMPTY, BODY),
    ("del", "instance", (), KWNAMES_EMPTY, BODY),
    # Finalisers: counts.
    ("del", "class", (), (), ONE_0),
    ("del", "class", (), DICT_EMPTY, ONE_0),
    ("del", "class", (), KWNAMES_EMPTY, ONE_0),
    ("del", "instance", (OTHER,), (), ONE_2),
    ("del", "class", (SELF, OTHER), (), ONE_2),
    ("del", "instance", (OTHER,), (("x", 1),), ONE_2),
    ("del", "instance", (OTHER,), ((Raising("x"), 1),), ONE_2),  # no keyword is looked at
    ("del", "class", (), (("x", 1),), ONE_0),
    ("del", "class", (), ((NOT_STR, 1),), ONE_0),
    # Finalisers: keywords.
    ("del", "instance", (), (("x", 1),), unexpected("x")),
    ("del", "class", (), (("self", SELF), ("x", 1)), unexpected("x")),
    ("del", "instance", (), (("self", SELF),), dup("self")),
    ("del", "class", (SELF,), (("self", SELF),), dup("self")),
    ("del", "instance", (), (("x", 1), ("self", SELF)), unexpected("x")),
    ("del", "instance", (), (("self", SELF), ("x", 1)), dup("self")),
    ("del", "instance", (), ((NOT_STR, 1),), STRINGS),
    ("del", "class", (), ((Raising("self"), SELF),), Boom),

    # Handlers: accepted, with any object as self through the class.
    ("handler", "instance", (ARG,), (), BODY),
    ("handler", "class", (SELF, ARG), (), BODY),
    ("handler", "class", (NONE, ARG), (), BODY),
    ("handler", "class", (OTHER, ARG), (), BODY),
    ("handler", "instance", (), (("event", ARG),), BODY),
    ("handler", "class", (SELF,), (("event", ARG),), BODY),
    ("handler", "class", (), (("self", SELF), ("event", ARG)), BODY),
    ("handler", "class", (), (("event", ARG), ("self", NONE)), BODY),
    ("handler", "instance", (ARG,), DICT_EMPTY, BODY),
    ("handler", "instance", (ARG,), KWNAMES_EMPTY, BODY),
    ("handler", "class", (NONE, ARG), KWNAMES_EMPTY, BODY),
    # Keyword names matched by equality: a str subclass, an equal str that is another object, and an object
    # that is not a string but compares equal (its own == decides).
    ("handler", "instance", (), ((Sub("event"), ARG),), BODY),
    ("handler", "class", (), ((Sub("self"), NONE), (Sub("event"), ARG)), BODY),
    ("handler", "instance", (), ((Fresh("event"), ARG),), BODY),
    ("handler", "instance", (), ((Equal("event"), ARG),), BODY),
    # Handlers: counts.
    ("handler", "instance", (), (), TWO_1),
    ("handler", "class", (SELF,), (), TWO_1),
    ("handler", "class", (), (), TWO_0),
    ("handler", "instance", (ARG, OTHER), (), TWO_3),
    ("handler", "class", (SELF, ARG, OTHER), (), TWO_3),
    ("handler", "class", (SELF,), DICT_EMPTY, TWO_1),
    ("handler", "class", (SELF,), KWNAMES_EMPTY, TWO_1),
    ("handler", "class", (SELF, ARG, OTHER), KWNAMES_EMPTY, TWO_3),
    # More than two positional arguments: no keyword is looked at.
    ("handler", "instance", (ARG, OTHER), (("event", ARG),), TWO_3),
    ("handler", "instance", (ARG, OTHER), ((Raising("x"), 1),), TWO_3),
    ("handler", "instance", (ARG, OTHER), ((NOT_STR, 1),), TWO_3),
    # A missing parameter is reported before any keyword: the count of what was filled before it.
    ("handler", "class", (), (("self", SELF),), TWO_1),
    ("handler", "class", (), (("event", ARG),), TWO_0),
    ("handler", "class", (), (("event", ARG), ("x", 1)), TWO_0),
    ("handler", "class", (), ((NOT_STR, SELF), ("event", ARG)), TWO_0),
    ("handler", "class", (SELF,), (("self", SELF),), TWO_1),
    ("handler", "instance", (), (("self", SELF),), TWO_1),
    ("handler", "instance", (), (("x", ARG),), TWO_1),
    ("handler", "instance", (), (("x", 1), ("y", 2)), TWO_1),
    ("handler", "instance", (), (("Event", ARG),), TWO_1),
    ("handler", "instance", (), ((NOT_STR, ARG),), TWO_1),
    ("handler", "instance", (), ((Sub("x"), ARG),), TWO_1),
    ("handler", "instance", (), ((Sub("event "), ARG),), TWO_1),
    # Handlers: duplicates.
    ("handler", "instance", (ARG,), (("event", ARG),), dup("event")),
    ("handler", "instance", (ARG,), (("self", SELF),), dup("self")),
    ("handler", "instance", (), (("self", SELF), ("event", ARG)), dup("self")),
    ("handler", "instance", (), (("event", ARG), ("self", SELF)), dup("self")),
    ("handler", "class", (SELF, ARG), (("self", SELF),), dup("self")),
    ("handler", "instance", (ARG,), ((Sub("event"), ARG),), dup("event")),
    ("handler", "instance", (ARG,), ((Fresh("self"), SELF),), dup("self")),
    # Handlers: unexpected keywords.
    ("handler", "instance", (ARG,), (("x", 1),), unexpected("x")),
    ("handler", "instance", (), (("event", ARG), ("x", 1)), unexpected("x")),
    ("handler", "class", (SELF, ARG), (("parent", 1),), unexpected("parent")),
    ("handler", "instance", (), (("event", ARG), ("Event", 1)), unexpected("Event")),
    # Only the first offending keyword is reported.
    ("handler", "instance", (ARG,), (("x", 1), ("y", 2)), unexpected("x")),
    ("handler", "instance", (ARG,), (("y", 1), ("event", ARG)), unexpected("y")),
    ("handler", "instance", (ARG,), (("event", ARG), ("y", 1)), dup("event")),
    ("handler", "instance", (ARG,), (("x", 1), (NOT_STR, 2)), unexpected("x")),
    ("handler", "instance", (ARG,), ((NOT_STR, 1), ("x", 2)), STRINGS),
    # Names that are not strings.
    ("handler", "instance", (ARG,), ((NOT_STR, 1),), STRINGS),
    ("handler", "instance", (), (("event", ARG), (NOT_STR, 1)), STRINGS),
    ("handler", "class", (), (("self", SELF), (Equal("event"), ARG), ("x", 1)), STRINGS),
    # Comparisons of names that raise: the exception propagates. Names are matched by identity first, and
    # leftover keywords by their text, so a raising == is reached only where a name needs comparing.
    ("handler", "instance", (), ((Raising("event"), ARG),), Boom),
    ("handler", "instance", (), ((TRUTH_RAISES, ARG),), Boom),
    ("handler", "instance", (), ((Raising("x"), 1), ("event", ARG)), unexpected("x")),
    ("handler", "instance", (), ((Raising("x"), 1), (Fresh("event"), ARG)), Boom),
    ("handler", "instance", (ARG,), ((Raising("x"), 1),), unexpected("x")),
    ("handler", "instance", (ARG,), ((Raising("event"), 1),), dup("event")),
]


def row_id(row):
    kind, reached, positional, keywords, outcome = row
    if isinstance(keywords, str):
        kw = keywords
    else:
        kw = ",".join("%r=%r" % (name, value) for name, value in keywords)
    shown = outcome if isinstance(outcome, str) else outcome.__name__
    return "%s(%s|%s)->%s" % (reached, ",".join(map(repr, positional)), kw, shown.replace("{name}", ""))


CASES = [pytest.param(cls, name, row, id="%s.%s-%s" % (cls.__name__, name, row_id(row)))
         for cls, name in ALL_METHODS for row in ROWS if row[0] == kind_of(name)]


def test_every_method_and_every_kind_has_rows():
    assert {kind_of(name) for _, name in ALL_METHODS} == {row[0] for row in ROWS} == {"init", "del", "handler"}


def make_call(cls, name, row, values):
    """A function of no arguments that makes the row's call with the given token values."""
    _, reached, positional, keywords, _ = row
    args = tuple(values[a] if isinstance(a, Token) else a for a in positional)
    if reached == "new":
        target = cls
    elif reached == "class":
        target = getattr(cls, name)
    else:
        target = getattr(values[SELF], name)
    if keywords == ():
        return lambda: target(*args)
    if keywords == DICT_EMPTY:
        return lambda: target(*args, **{})
    if keywords == KWNAMES_EMPTY:
        return lambda: _vzk_probe.vectorcall(target, args, (), ())

    def value(v):
        return values[v] if isinstance(v, Token) else v

    if all(type(kw) is str for kw, _ in keywords):
        kwargs = {kw: value(v) for kw, v in keywords}
        return lambda: target(*args, **kwargs)
    assert reached != "new", "the probe calls a method, not a class"

    def by_probe():
        names = tuple(kw.make() if isinstance(kw, Name) else kw for kw, _ in keywords)
        return _vzk_probe.vectorcall(target, args, names, tuple(value(v) for _, v in keywords))
    return by_probe


def assert_constructor_body_reached(call, cls, dialog, parent):
    """The call passed the constructor's argument rule and its body ran with the given values.

    The body's first toolkit call, `wx.Dialog.__init__`, shows the values it received: the instance (`dialog`,
    or the new one when the call is of the class itself, `dialog` None) and the parent. A TypeError, that is
    the rule refusing the call, is a failure.
    """
    result, log = fake_toolkit.trace(call)
    if isinstance(result, BaseException):
        raise AssertionError("the constructor failed: %r" % (result,))
    if dialog is None:
        assert type(result) is cls
        dialog = result
    else:
        assert result is None
    inits = [entry[2][:2] for entry in log if entry[:2] == ("call", "wx.Dialog.__init__")]
    assert inits == [(fake_toolkit.label(dialog), fake_toolkit.label(parent))]


@pytest.mark.parametrize("cls, name, row", CASES)
def test_argument_rule(cls, name, row):
    kind, reached, _, _, outcome = row
    event = Event(result="ignored")
    values = {SELF: instance(cls), ARG: event if kind == "handler" else wx.Frame(None), OTHER: object(),
              NONE: None}
    call = make_call(cls, name, row, values)
    if outcome == BODY:
        if kind == "init":
            assert_constructor_body_reached(call, cls, None if reached == "new" else values[SELF], values[ARG])
        else:
            assert call() is None
            if kind == "handler":
                assert event.skipped_once()
    else:
        # Refused before the body: no toolkit operation, and the event untouched.
        result, log = fake_toolkit.trace(call)
        assert log == [] and event.calls == []
        if outcome is Boom:
            assert type(result) is Boom
        else:
            assert type(result) is TypeError
            assert str(result) == outcome.format(name=name)


class AlwaysEqual(str):
    """A subclass of str equal to everything: one keyword of this kind names every parameter at once."""

    __hash__ = str.__hash__

    def __eq__(self, other):
        return True


@pytest.mark.parametrize("cls, name", ALL_METHODS, ids=lambda v: v.__name__ if isinstance(v, type) else v)
def test_one_keyword_that_fills_every_parameter_runs_the_body(cls, name):
    # Through the class, with no positional argument: the keyword is found for `self` and again for the second
    # parameter, so no keyword is left to place and nothing else is examined.
    kind = kind_of(name)
    if kind == "init":
        dialog = instance(cls)
        result, log = fake_toolkit.trace(lambda: getattr(cls, name)(**{AlwaysEqual("zz"): dialog}))
        assert result is None
        inits = [entry[2][:2] for entry in log if entry[:2] == ("call", "wx.Dialog.__init__")]
        assert inits == [(fake_toolkit.label(dialog), fake_toolkit.label(dialog))]
    else:
        event = Event()
        assert getattr(cls, name)(**{AlwaysEqual("zz"): event}) is None
        if kind == "handler":
            assert event.skipped_once()
