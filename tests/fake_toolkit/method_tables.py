"""The methods of the three dialog classes, and the small objects the method tests call them with.

The tables are written out here, one per class in the order the class defines its methods, so that a method the
module lacks, or one it adds, shows as a failure instead of shrinking the tests.
"""
import vzk_keydeck

DigitKeypad = vzk_keydeck.DigitKeypad
AlphaKeypad = vzk_keydeck.AlphaKeypad
DigitPasswordKeypad = vzk_keydeck.DigitPasswordKeypad

CLASSES = (DigitKeypad, AlphaKeypad, DigitPasswordKeypad)

METHODS = {
    DigitKeypad: ("__init__", "__del__", "OnDigit", "on_enter", "OnClearAll", "OnESC", "OnDot", "OnNegative",
                  "OnPositive"),
    AlphaKeypad: ("__init__", "__del__", "on_clear", "on_character", "on_backspace", "on_caps_on", "on_caps_off",
                  "on_shift"),
    DigitPasswordKeypad: ("__init__", "__del__", "on_digit", "on_confirm", "on_clear"),
}


def kind_of(name):
    """"init" for the constructor, "del" for the finaliser, "handler" for the others."""
    return {"__init__": "init", "__del__": "del"}.get(name, "handler")


ALL_METHODS = [(cls, name) for cls in CLASSES for name in METHODS[cls]]
HANDLERS = [(cls, name) for cls, name in ALL_METHODS if kind_of(name) == "handler"]


def method_id(value):
    """pytest ids: "DigitKeypad" for a class, the name itself for a method name."""
    return value.__name__ if isinstance(value, type) else None


def instance(cls):
    """An instance made without running the module's constructor (the fake wx.Dialog.__new__ labels it)."""
    return cls.__new__(cls)


class Event:
    """An event whose Skip records each call (the event it was bound to, the arguments) and returns `result`."""

    def __init__(self, result=None):
        self.calls = []
        self.result = result

    def Skip(self, *args, **kwargs):
        self.calls.append((self, args, kwargs))
        return self.result

    def skipped_once(self):
        return self.calls == [(self, (), {})]


class Boom(Exception):
    """Raised by the test objects below; never by the module."""


class Poison:
    """An object that fails every operation that would read, compare, hash or test it."""

    def __getattribute__(self, name):
        raise Boom("read of %s" % name)

    def __setattr__(self, name, value):
        raise Boom("store of %s" % name)

    def __eq__(self, other):
        raise Boom("comparison")

    def __hash__(self):
        raise Boom("hash")

    def __bool__(self):
        raise Boom("truth test")

    def __call__(self, *args, **kwargs):
        raise Boom("call")
