"""The no-op toolkit: a `wx` made of C-level callables, which runs no Python code and keeps the toolkit's own
work to a minimum, so that what remains of a construction is the dialog's own code.

Used by the benchmark (the module's own cost) and by the allocation-failure sweep (the module's own
allocations).
"""
import sys
import types


class NoopToolkit:
    """A `wx` whose every callable on the construction path is C-level, so that it costs little beside the
    dialogs' own code and runs no Python-level function at all.

    - `wx` is a plain module object (types.ModuleType) with plain attributes, and `wx.xrc` an empty one; both
      are put in sys.modules before the module or the twins are imported.
    - Widgets (`Panel`, `StaticText`, `TextCtrl`, `Button`) and sizers (`BoxSizer`, `GridSizer`) are
      subclasses of BaseException with empty __slots__: BaseException's own __new__ and __init__ (C) take any
      number of positional arguments, and keep them in `args`.
    - `Font` is the `format` of an empty str: it takes the six arguments, ignores them and returns "".
      `Colour` and `Size` are the builtin `slice` (3 or 2 arguments).
    - `Dialog` is a subclass of dict without an __init__ of its own: `wx.Dialog.__init__(self, parent,
      id=..., title=..., pos=..., size=..., style=...)` is dict.__init__, which takes the parent (here an empty
      dict) as a mapping to merge and stores the five keywords as items of the dialog. The widgets live in
      the instance __dict__ as usual.
    - Methods are builtins stored on the classes; builtins are not descriptors, so reading one through an
      instance gives the builtin itself, and calling it runs C only. By arity: no argument `tuple` (returns
      the empty tuple), one argument `type`, two arguments the `get` of an empty dict (the first argument is
      hashed and looked up: `wx.DefaultSize` and `wx.EVT_BUTTON` are hashable), four arguments the `format`
      of an empty str (ignores its arguments).
    - Constants are ints, "" and two bare instances for `DefaultPosition` and `DefaultSize`.

    Widgets keep their arguments, the dialog among them, so every dialog is in a reference cycle: figure 2
    runs with the cyclic collector off and collects between timed batches, outside the timing.

    Under callgrind, these callables take about a tenth of the instructions of one construction by the
    module, and the argument tuples that the interpreter builds for them (they take no vector call) another
    twentieth; the twins pay the same.
    """

    CONSTANTS = {
        "ID_ANY": -1, "ID_OK": 5100, "ID_CANCEL": 5101, "EmptyString": "",
        "TAB_TRAVERSAL": 0x80000, "TE_RIGHT": 0x200, "TE_PASSWORD": 0x800, "TE_READONLY": 0x10,
        "ST_NO_AUTORESIZE": 0x1, "ALL": 0xF0, "EXPAND": 0x2000, "ALIGN_CENTER_VERTICAL": 0x800,
        "VERTICAL": 0x8, "HORIZONTAL": 0x4, "BOTH": 0xC, "FONTFAMILY_DEFAULT": 70, "FONTSTYLE_NORMAL": 90,
        "FONTWEIGHT_NORMAL": 400, "EVT_BUTTON": 10012,
    }

    @classmethod
    def install(cls):
        class Value(BaseException):
            __slots__ = ()

        class Window(BaseException):
            __slots__ = ()
            Wrap = SetFont = SetForegroundColour = SetBackgroundColour = Enable = SetSizer = type
            Hide = Layout = tuple
            Bind = {}.get

        class Sizer(BaseException):
            __slots__ = ()
            Add = "".format
            Fit = type

        class Dialog(dict):
            SetSizeHints = {}.get
            SetSizer = Centre = type
            Layout = tuple

        wx = types.ModuleType("wx", "The no-op toolkit of the benchmark.")
        xrc = types.ModuleType("wx.xrc")
        wx.xrc = xrc
        wx.Panel = wx.StaticText = wx.TextCtrl = wx.Button = Window
        wx.BoxSizer = wx.GridSizer = Sizer
        wx.Font = "".format
        wx.Colour = wx.Size = slice
        wx.Dialog = Dialog
        wx.DefaultPosition = Value()
        wx.DefaultSize = Value()
        for name, value in cls.CONSTANTS.items():
            setattr(wx, name, value)
        sys.modules["wx"] = wx
        sys.modules["wx.xrc"] = xrc
        return wx
