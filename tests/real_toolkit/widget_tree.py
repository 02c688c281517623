"""Reading a dialog's real widget tree back, with each window named by its attribute on the dialog."""
import contextlib

import wx

# The dialogs' colours.
BLUE = (0, 0, 255)
PROMPT_BACKGROUND = (166, 255, 255)
ENTRY_BACKGROUND = (160, 255, 255)
CAPS_HIGHLIGHT = (255, 128, 0)

# Style flags of the toolkit's default dialog frame.
FRAME_FLAGS = (("CAPTION", wx.CAPTION), ("SYSTEM_MENU", wx.SYSTEM_MENU), ("CLOSE_BOX", wx.CLOSE_BOX), ("RESIZE_BORDER", wx.RESIZE_BORDER))


def frame_flags(window):
    """The names of the frame flags in the style of `window`."""
    style = window.GetWindowStyleFlag()
    return [name for name, flag in FRAME_FLAGS if style & flag]


def offset_from_centre(window, parent):
    """How far `window` lies from the position that centres it on `parent`, as (dx, dy)."""
    size, rect = window.GetSize(), parent.GetScreenRect()
    position = window.GetPosition()
    return position.x - (rect.x + (rect.width - size.width) // 2), position.y - (rect.y + (rect.height - size.height) // 2)


class Names:
    """Window -> the name of the dialog attribute that holds it (its repr for a window held by none)."""

    def __init__(self, dialog):
        self._names = {id(value): attr for attr, value in vars(dialog).items()}
        self._names[id(dialog)] = "<dialog>"

    def __call__(self, window):
        return self._names.get(id(window), repr(window))


def descendants(window):
    """Every window below `window`, depth first, children in their order."""
    found = []
    for child in window.GetChildren():
        found.append(child)
        found.extend(descendants(child))
    return found


def children(dialog, window):
    """The children of `window` as (attribute name, class name), in order."""
    name = Names(dialog)
    return [(name(child), type(child).__name__) for child in window.GetChildren()]


def sizer_tree(dialog, sizer):
    """A sizer as (kind, items): kind is ("box", orientation) or ("grid", rows, cols, vgap, hgap); each item is
    (attribute name of its window, or the sizer_tree of its sizer; proportion; flags; border)."""
    name = Names(dialog)
    if isinstance(sizer, wx.GridSizer):
        kind = ("grid", sizer.GetRows(), sizer.GetCols(), sizer.GetVGap(), sizer.GetHGap())
    else:
        assert type(sizer) is wx.BoxSizer, sizer
        kind = ("box", sizer.GetOrientation())
    items = []
    for item in sizer.GetChildren():
        assert item.IsWindow() or item.IsSizer(), "a sizer item that is neither a window nor a sizer"
        what = name(item.GetWindow()) if item.IsWindow() else sizer_tree(dialog, item.GetSizer())
        items.append((what, item.GetProportion(), item.GetFlag(), item.GetBorder()))
    return kind, items


def font(size, face=""):
    """A font made the way the dialogs make theirs."""
    return wx.Font(size, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, face)


def font_summary(f):
    """What the toolkit reports of a font: point size, face (the machine's default face for an empty one),
    style, weight, underline."""
    return f.GetPointSize(), f.GetFaceName(), f.GetStyle(), f.GetWeight(), f.GetUnderlined()


def own_colours(window):
    """The colours set on `window` itself, as (foreground, background) RGB triples, None where unset."""
    fg = window.GetForegroundColour().Get(False) if window.UseForegroundColour() else None
    bg = window.GetBackgroundColour().Get(False) if window.UseBackgroundColour() else None
    return fg, bg


def is_auto_id(window_id):
    """Whether `window_id` is one the toolkit hands out for wx.ID_ANY."""
    return wx.ID_AUTO_LOWEST <= window_id <= wx.ID_AUTO_HIGHEST


@contextlib.contextmanager
def fresh_dialog(dialog_class, parent):
    """A dialog just constructed on `parent`: hidden, untitled, without frame decorations and centred on its
    parent; destroyed afterwards."""
    dialog = dialog_class(parent)
    try:
        assert not dialog.IsShown()
        assert dialog.GetTitle() == ""
        assert frame_flags(dialog) == []
        dx, dy = offset_from_centre(dialog, parent)
        assert abs(dx) <= 1 and abs(dy) <= 1, (dx, dy)
        yield dialog
    finally:
        dialog.Destroy()
        wx.Yield()
