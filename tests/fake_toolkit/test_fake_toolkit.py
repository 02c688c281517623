"""The recording fake toolkit itself: exact logs, fault injection at every operation, and no kept references."""
import importlib
import sys
import weakref

import pytest

import fake_toolkit as ft
import wx

FONT = ("wx", "Font"), ("wx", "FONTFAMILY_DEFAULT"), ("wx", "FONTSTYLE_NORMAL"), ("wx", "FONTWEIGHT_NORMAL")


class Tiny(wx.Dialog):
    """A dialog built the way the keypads are: one label, stored, configured, added, bound."""

    def __init__(self, parent):
        wx.Dialog.__init__(self, parent, id=wx.ID_ANY, title=wx.EmptyString, pos=wx.DefaultPosition,
                           size=wx.DefaultSize, style=0)
        sizer = wx.BoxSizer(wx.VERTICAL)
        self.x = wx.StaticText(self, wx.ID_ANY, "a", wx.DefaultPosition, wx.DefaultSize, 0)
        self.x.SetFont(wx.Font(14, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False,
                               wx.EmptyString))
        sizer.Add(self.x, 0, wx.ALL | wx.EXPAND, 5)
        self.x.Bind(wx.EVT_BUTTON, self.on_click)
        self.SetSizer(sizer)

    def on_click(self, event):
        event.Skip()


TINY_LOG = [
    ("wx", "Dialog"), ("wx", "ID_ANY"), ("wx", "EmptyString"), ("wx", "DefaultPosition"), ("wx", "DefaultSize"),
    ("call", "wx.Dialog.__init__", ("Dialog#1", "Frame#1"),
     (("id", "wx.ID_ANY"), ("title", "wx.EmptyString"), ("pos", "wx.DefaultPosition"), ("size", "wx.DefaultSize"),
      ("style", 0))),
    ("wx", "BoxSizer"), ("wx", "VERTICAL"), ("call", "wx.BoxSizer", ("wx.VERTICAL",), ()),
    ("wx", "StaticText"), ("wx", "ID_ANY"), ("wx", "DefaultPosition"), ("wx", "DefaultSize"),
    ("call", "wx.StaticText", ("Dialog#1", "wx.ID_ANY", "a", "wx.DefaultPosition", "wx.DefaultSize", 0), ()),
    ("set", "Dialog#1", "x", "StaticText#1"),
    ("get", "Dialog#1", "x"), ("get", "StaticText#1", "SetFont"), *FONT, ("wx", "EmptyString"),
    ("call", "wx.Font",
     (14, "wx.FONTFAMILY_DEFAULT", "wx.FONTSTYLE_NORMAL", "wx.FONTWEIGHT_NORMAL", False, "wx.EmptyString"), ()),
    ("call", "StaticText#1.SetFont", ("Font#1",), ()),
    ("get", "BoxSizer#1", "Add"), ("get", "Dialog#1", "x"), ("wx", "ALL"), ("wx", "EXPAND"),
    ("or", "wx.ALL", "wx.EXPAND"),
    ("call", "BoxSizer#1.Add", ("StaticText#1", 0, "(wx.ALL|wx.EXPAND)", 5), ()),
    ("get", "Dialog#1", "x"), ("get", "StaticText#1", "Bind"), ("wx", "EVT_BUTTON"), ("get", "Dialog#1", "on_click"),
    ("call", "StaticText#1.Bind", ("wx.EVT_BUTTON", ("bound", "on_click", "Dialog#1")), ()),
    ("get", "Dialog#1", "SetSizer"), ("call", "Dialog#1.SetSizer", ("BoxSizer#1",), ()),
]
TINY_MADE = ["Dialog#1", "BoxSizer#1", "StaticText#1", "Font#1", "(wx.ALL|wx.EXPAND)"]


@pytest.fixture
def parent():
    ft.reset()
    return wx.Frame(None)  # Frame#1 of the next trace too: trace() restarts the counters


def alive():
    return [text for text, ref in ft.created() if ref() is not None]


def test_construction_is_logged_in_evaluation_order(parent, no_gc):
    dialog, log = ft.trace(Tiny, parent)
    assert log == TINY_LOG
    assert [text for text, _ in ft.created()] == TINY_MADE
    assert all(type(part) in (str, int, bool, tuple) for entry in log for part in entry)
    # What the dialog stores stays; every temporary is gone at once, without the collector.
    assert alive() == ["Dialog#1", "StaticText#1"]
    assert list(vars(dialog)) == ["x"]
    # Counters restart, so the same construction gives the same log.
    assert ft.trace(Tiny, parent)[1] == TINY_LOG
    del dialog
    assert alive() == []


def test_keywords_labels_and_module_reads(parent):
    class Odd(wx.Dialog):
        def __init__(self, parent):
            wx.Dialog.__init__(self, parent, style=wx.DEFAULT_DIALOG_STYLE, id=-1)
            self.SetSizeHints(None, True, 3, "s", 1.5, 0 | wx.BOTH, self.on_click, wx.Size, sizer=wx.GridSizer())
            self.Centre(wx.BOTH)

        def on_click(self, event):
            event.Skip()

    dialog, log = ft.trace(Odd, parent)
    assert log == [
        ("wx", "Dialog"), ("wx", "DEFAULT_DIALOG_STYLE"),
        ("call", "wx.Dialog.__init__", ("Dialog#1", "Frame#1"), (("style", "wx.DEFAULT_DIALOG_STYLE"), ("id", -1))),
        ("get", "Dialog#1", "SetSizeHints"), ("wx", "BOTH"), ("or", 0, "wx.BOTH"), ("get", "Dialog#1", "on_click"),
        ("wx", "Size"), ("wx", "GridSizer"), ("call", "wx.GridSizer", (), ()),
        ("call", "Dialog#1.SetSizeHints",
         (None, True, 3, "s", ("object", "float"), "(0|wx.BOTH)", ("bound", "on_click", "Dialog#1"),
          ("object", "type")),
         (("sizer", "GridSizer#1"),)),
        ("get", "Dialog#1", "Centre"), ("wx", "BOTH"), ("call", "Dialog#1.Centre", ("wx.BOTH",), ()),
    ]
    # A handler run on a fake event; an unknown name is logged and then refused; private and dunder reads and
    # anything done while recording is off are not logged.
    result, log = ft.trace(lambda: (dialog.on_click(wx.CommandEvent()), wx.Nothing))
    assert isinstance(result, AttributeError)
    assert log == [("get", "Dialog#1", "on_click"), ("wx", "CommandEvent"), ("call", "wx.CommandEvent", (), ()),
                   ("get", "CommandEvent#1", "Skip"), ("call", "CommandEvent#1.Skip", (), ()), ("wx", "Nothing")]
    with ft.recording():
        wx.__name__, wx._CLASSES, dialog.__class__
    wx.Button(parent, wx.ID_OK, "OK")
    sys.modules.pop("wx.xrc", None)
    with ft.recording():  # importing the submodule, as the extension module does, logs nothing
        assert __import__("wx.xrc", {}, {}, [], 0) is wx and importlib.import_module("wx.xrc") is sys.modules["wx.xrc"]
    assert ft.log == log and ft.count() == len(log)
    # Constants are distinct objects, neither ints nor strings, and `|` gives a new object each time.
    assert len({id(wx.ID_ANY), id(wx.ID_OK), id(wx.ID_CANCEL), id(wx.EmptyString), id(wx.DefaultSize)}) == 5
    assert not isinstance(wx.ID_ANY, (int, str)) and (wx.ALL | wx.EXPAND) is not (wx.ALL | wx.EXPAND)
    with pytest.raises(TypeError):
        wx.ALL | "x"


def test_fault_at_every_operation(parent, no_gc):
    _, full = ft.trace(Tiny, parent)
    makers = iter(TINY_MADE[1:])
    made_by = [next(makers) if e[0] == "or" or (e[0] == "call" and e[1] in ("wx.BoxSizer", "wx.StaticText", "wx.Font"))
               else None for e in full]  # the label of what each operation makes
    for k in range(1, len(full) + 1):
        ft.reset()
        ft.fail_at(k)
        ft.start()
        exc = None
        try:
            Tiny(parent)
        except ft.Injected as caught:
            exc = caught
        finally:
            ft.stop()
        assert exc.k == k and ft.count() == k
        assert ft.log == full[:k]
        # The failing operation took no effect: only what came before it exists or was stored.
        assert [text for text, _ in ft.created()] == ["Dialog#1"] + [m for m in made_by[:k - 1] if m]
        dialog = ft.created()[0][1]()  # kept alive by the traceback
        assert list(vars(dialog)) == [e[2] for e in full[:k - 1] if e[0] == "set"]
        del dialog, exc
        assert alive() == [], k
    # One fault per arming, and None disarms.
    ft.reset()
    ft.fail_at(1)
    with ft.recording():
        with pytest.raises(ft.Injected):
            wx.ID_ANY
        wx.ID_ANY
        ft.fail_at(3)
        ft.fail_at(None)
        wx.ID_ANY
    assert ft.count() == 3


def test_trace_returns_the_exception_and_keeps_nothing(parent, no_gc):
    def failing():
        ft.fail_at(20)
        return Tiny(parent)

    exc, log = ft.trace(failing)
    assert isinstance(exc, ft.Injected) and exc.k == 20 and log == TINY_LOG[:20]
    assert "StaticText#1" in alive()
    wx.ID_ANY  # recording stopped on the failure
    assert ft.log == log
    del exc
    assert alive() == []


def test_fake_keeps_no_reference_to_what_it_is_given(no_gc):
    class Owner:
        def on_click(self, event):
            pass

    ft.reset()
    frame, owner = wx.Frame(None), Owner()
    frame_ref, owner_ref = weakref.ref(frame), weakref.ref(owner)
    with ft.recording():
        text = wx.StaticText(frame, wx.ID_ANY, "a", wx.DefaultPosition, wx.DefaultSize, 0)
        button = wx.Button(owner, wx.ID_ANY, "b", wx.DefaultPosition, wx.Size(1, 2), 0)
        button.Bind(wx.EVT_BUTTON, owner.on_click)
        text.SetFont(wx.Font(14, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, "x"))
        sizer = wx.BoxSizer(wx.VERTICAL)
        sizer.Add(text, 0, wx.ALL, 5)
        sizer.Add(button, 0, wx.ALL, 5)
    del frame, owner
    assert frame_ref() is None and owner_ref() is None
    assert alive() == ["StaticText#1", "Button#1", "BoxSizer#1"]
    del sizer
    assert alive() == ["StaticText#1", "Button#1"]
