"""A recording stand-in for the toolkit package `wx`.

Every operation on it (a read on the module, a read on a fake object or a dialog, a store on a dialog, a call of
a class or a method, a flag union) is appended to `fake_toolkit.log` while recording is on. The classes and
constants are tables; one generic method records every call. Fake objects store nothing they receive.
"""
import sys
import types

from fake_toolkit import Labelled, label, made, next_label, record, record_call

_WINDOW = ("Wrap", "SetFont", "SetForegroundColour", "SetBackgroundColour", "Hide", "Show", "Enable",
           "SetSizer", "Layout", "Bind")
_SIZER = ("Add", "Fit")

# Class name in wx -> the names of its methods.
_CLASSES = {
    "Frame": _WINDOW,
    "Panel": _WINDOW,
    "StaticText": _WINDOW,
    "TextCtrl": _WINDOW,
    "Button": _WINDOW,
    "BoxSizer": _SIZER,
    "GridSizer": _SIZER,
    "Font": (),
    "Colour": (),
    "Size": (),
    "CommandEvent": ("Skip",),
}

_DIALOG = ("SetSizeHints", "SetSizer", "Layout", "Fit", "Centre", "Show", "Hide", "Destroy", "ShowModal",
           "EndModal")

_CONSTANTS = (
    "ID_ANY", "ID_OK", "ID_CANCEL", "EmptyString", "DefaultPosition", "DefaultSize",
    "TAB_TRAVERSAL", "TE_RIGHT", "TE_PASSWORD", "TE_READONLY", "ST_NO_AUTORESIZE",
    "ALL", "EXPAND", "ALIGN_CENTER_VERTICAL", "VERTICAL", "HORIZONTAL", "BOTH",
    "FONTFAMILY_DEFAULT", "FONTSTYLE_NORMAL", "FONTWEIGHT_NORMAL", "EVT_BUTTON", "DEFAULT_DIALOG_STYLE",
)


def _getattribute(self, name):
    """Record a read of a non-dunder name on a fake object or a dialog, then read it (unless it is the fault)."""
    if not (name.startswith("__") and name.endswith("__")):
        record(("get", label(self), name))
    return object.__getattribute__(self, name)


def _method(name):
    """A method that records its call as `<owner label>.<name>` and returns None."""
    def method(self, *args, **kwargs):
        record_call(f"{label(self)}.{name}", args, kwargs)
    method.__name__ = method.__qualname__ = name
    return method


class Constant(Labelled):
    """A named toolkit constant, or the result of a flag union: a distinct object, never an int or a str."""

    __slots__ = ("__weakref__",)

    def __or__(self, other):
        return _union(self, other)

    def __ror__(self, other):
        return _union(other, self)


def _union(left, right):
    if not isinstance(left, (Constant, int)) or not isinstance(right, (Constant, int)):
        return NotImplemented
    left, right = label(left), label(right)
    record(("or", left, right))
    return made(object.__new__(Constant), f"({left}|{right})")


class _Object(Labelled):
    """Base of the fake classes: calling one records `wx.<name>` with its arguments and makes a labelled object."""

    __slots__ = ("__weakref__",)
    __getattribute__ = _getattribute

    def __new__(cls, *args, **kwargs):
        record_call(f"wx.{cls._name}", args, kwargs)
        return made(object.__new__(cls), next_label(cls._name))


for _name, _methods in _CLASSES.items():
    _namespace = {"__slots__": (), "_name": _name}
    _namespace.update((m, _method(m)) for m in _methods)
    globals()[_name] = type(_name, (_Object,), _namespace)


class Dialog(Labelled):
    """Base of the dialogs. Instances (of any subclass) are labelled `Dialog#n`; reads and stores are recorded."""

    __slots__ = ("__dict__", "__weakref__")
    __getattribute__ = _getattribute

    def __new__(cls, *args, **kwargs):
        return made(object.__new__(cls), next_label("Dialog"))

    def __init__(self, *args, **kwargs):
        record_call("wx.Dialog.__init__", (self,) + args, kwargs)

    def __setattr__(self, name, value):
        record(("set", label(self), name, label(value)))
        object.__setattr__(self, name, value)


for _name in _DIALOG:
    setattr(Dialog, _name, _method(_name))

for _name in _CONSTANTS:
    globals()[_name] = _constant = object.__new__(Constant)
    object.__setattr__(_constant, "_label", f"wx.{_name}")

del _name, _methods, _namespace, _constant


class _Module(types.ModuleType):
    def __getattribute__(self, name):
        if not name.startswith("_"):
            record(("wx", name))
        return super().__getattribute__(name)


sys.modules[__name__].__class__ = _Module
