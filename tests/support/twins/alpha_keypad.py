"""Plain-Python twin of the on-screen keyboard dialog `AlphaKeypad`.

The header panel and the value row are written out statement by statement; the nine key-row panels are
walked from the key tables below. Every statement is one toolkit operation in the order the extension module
performs it: each `wx.X` is a fresh read of the module global `wx`, each widget is stored on the dialog at
once and read back from its attribute at every later use, each font, colour and `wx.Size` is built inside
the statement that uses it, and the sixteen sizers live only in locals of the constructor.
"""
import collections

import wx


# Size kinds of a key.
KEY_SIZE = "key"          # a new wx.Size(60, -1): the keyboard key's own size
DEFAULT_SIZE = "default"  # wx.DefaultSize, read from wx
FREE_SIZE = "free"        # a new wx.Size(-1, -1)

# Font face of a key: wx.EmptyString read from wx, or a literal face name.
EMPTY_FACE = None

# A keyboard key: created on its panel, given a 24 pt font, optionally a background colour, then added to
# its row sizer with (proportion, wx.ALL | wx.ALIGN_CENTER_VERTICAL, 2); bound to `handler` unless None.
Key = collections.namedtuple(
    "Key",
    "attr label handler id size face proportion colour",
    defaults=("ID_ANY", KEY_SIZE, EMPTY_FACE, 0, None),
)

CHAR = "on_character"

# Number row, panel `Shift`.
SHIFT_KEYS = (
    Key("m_button1", "~", CHAR),
    Key("m_button2", "!", CHAR, face="宋体"),
    Key("m_button3", "@", CHAR),
    Key("m_button4", "#", CHAR),
    Key("m_button5", "$", CHAR),
    Key("m_button6", "%", CHAR),
    Key("m_button7", "^", CHAR),
    Key("m_button8", "&&", CHAR),
    Key("m_button9", "*", CHAR),
    Key("m_button10", "(", CHAR),
    Key("m_button11", ")", CHAR),
    Key("m_button12", "_", CHAR),
    Key("m_button13", "+", CHAR),
    Key("m_button14", "<-", "on_backspace", size=FREE_SIZE, proportion=1),
)

# Number row, panel `no_Shift`.
NO_SHIFT_KEYS = (
    Key("m_button15", "`", CHAR),
    Key("m_button16", "1", CHAR),
    Key("m_button17", "2", CHAR),
    Key("m_button18", "3", CHAR),
    Key("m_button19", "4", CHAR),
    Key("m_button20", "5", CHAR),
    Key("m_button201", "6", CHAR),
    Key("m_button21", "7", CHAR),
    Key("m_button22", "8", CHAR),
    Key("m_button23", "9", CHAR),
    Key("m_button24", "0", CHAR),
    Key("m_button25", "-", CHAR),
    Key("m_button26", "=", CHAR),
    Key("m_button27", "<-", "on_backspace", size=FREE_SIZE, proportion=1),
)

# Top letter row, lower-case layer `ui_caps_off_0`.
TOP_LOWER_KEYS = (
    Key("m_button28", "Tab", CHAR, size=DEFAULT_SIZE),
    Key("m_button29", "q", CHAR),
    Key("m_button30", "w", CHAR),
    Key("m_button31", "e", CHAR),
    Key("m_button32", "r", CHAR),
    Key("m_button33", "t", CHAR),
    Key("m_button34", "y", CHAR),
    Key("m_button35", "u", CHAR),
    Key("m_button36", "i", CHAR),
    Key("m_button37", "o", CHAR),
    Key("m_button38", "p", CHAR),
    Key("m_button39", "[", CHAR),
    Key("m_button40", "]", CHAR),
    Key("m_button41", "\\", CHAR, proportion=1),
)

# Top letter row, upper-case layer `ui_caps_on_0`.
TOP_UPPER_KEYS = (
    Key("m_button42", "Tab", CHAR, size=DEFAULT_SIZE),
    Key("m_button43", "Q", CHAR),
    Key("m_button44", "W", CHAR),
    Key("m_button45", "E", CHAR),
    Key("m_button46", "R", CHAR),
    Key("m_button47", "T", CHAR),
    Key("m_button48", "Y", CHAR),
    Key("m_button49", "U", CHAR),
    Key("m_button50", "I", CHAR),
    Key("m_button51", "O", CHAR),
    Key("m_button52", "P", CHAR),
    Key("m_button53", "{", CHAR),
    Key("m_button54", "}", CHAR),
    Key("m_button55", "|", CHAR, proportion=1),
)

# Middle letter row, lower-case layer `ui_caps_off_1`.
MIDDLE_LOWER_KEYS = (
    Key("ui_caps_0", "Caps", "on_caps_on", size=DEFAULT_SIZE),
    Key("m_button57", "a", CHAR),
    Key("m_button58", "s", CHAR),
    Key("m_button59", "d", CHAR),
    Key("m_button60", "f", CHAR),
    Key("m_button61", "g", CHAR),
    Key("m_button62", "h", CHAR),
    Key("m_button63", "j", CHAR),
    Key("m_button64", "k", CHAR),
    Key("m_button65", "l", CHAR),
    Key("m_button66", ";", CHAR),
    Key("m_button67", "'", CHAR),
    Key("m_button68", "Enter", None, id="ID_OK", proportion=1),
)

# Middle letter row, upper-case layer `ui_caps_on_1`; its "Caps" key carries the caps highlight.
MIDDLE_UPPER_KEYS = (
    Key("ui_caps_1", "Caps", "on_caps_off", size=DEFAULT_SIZE, colour=(255, 128, 0)),
    Key("m_button70", "A", CHAR),
    Key("m_button71", "S", CHAR),
    Key("m_button72", "D", CHAR),
    Key("m_button73", "F", CHAR),
    Key("m_button74", "G", CHAR),
    Key("m_button75", "H", CHAR),
    Key("m_button76", "J", CHAR),
    Key("m_button77", "K", CHAR),
    Key("m_button78", "L", CHAR),
    Key("m_button79", ":", CHAR),
    Key("m_button80", '"', CHAR),
    Key("m_button81", "Enter", None, id="ID_OK", proportion=1),
)

# Bottom letter row, lower-case layer `ui_caps_off_2`.
BOTTOM_LOWER_KEYS = (
    Key("ui_shift_0", "Shift", "on_shift", size=DEFAULT_SIZE, proportion=1),
    Key("m_button83", "z", CHAR),
    Key("m_button84", "x", CHAR),
    Key("m_button85", "c", CHAR),
    Key("m_button86", "v", CHAR),
    Key("m_button87", "b", CHAR),
    Key("m_button88", "n", CHAR),
    Key("m_button89", "m", CHAR),
    Key("m_button90", ",", CHAR),
    Key("m_button91", ".", CHAR),
    Key("m_button92", "/", CHAR),
    Key("ui_shift_1", "Shift", "on_shift", size=DEFAULT_SIZE, proportion=1),
)

# Bottom letter row, upper-case layer `ui_caps_on_2`.
BOTTOM_UPPER_KEYS = (
    Key("ui_shift_2", "Shift", "on_shift", size=DEFAULT_SIZE, proportion=1),
    Key("m_button95", "Z", CHAR),
    Key("m_button96", "X", CHAR),
    Key("m_button97", "C", CHAR),
    Key("m_button98", "V", CHAR),
    Key("m_button99", "B", CHAR),
    Key("m_button100", "N", CHAR),
    Key("m_button101", "M", CHAR),
    Key("m_button102", "<", CHAR),
    Key("m_button103", ">", CHAR),
    Key("m_button104", "?", CHAR),
    Key("ui_shift_3", "Shift", "on_shift", size=DEFAULT_SIZE, proportion=1),
)

# Space row, panel `blank`.
SPACE_KEYS = (
    Key("m_button106", "Space", CHAR, proportion=1),
    Key("m_button107", "ESC", None, id="ID_CANCEL", proportion=1),
)

# Every key with a handler, in creation order: the clear key of the value row, then the nine panels.
BINDINGS = (("m_buttonX", "on_clear"),) + tuple(
    (key.attr, key.handler)
    for row in (
        SHIFT_KEYS, NO_SHIFT_KEYS, TOP_LOWER_KEYS, TOP_UPPER_KEYS, MIDDLE_LOWER_KEYS,
        MIDDLE_UPPER_KEYS, BOTTOM_LOWER_KEYS, BOTTOM_UPPER_KEYS, SPACE_KEYS,
    )
    for key in row
    if key.handler is not None
)


def _size(kind):
    if kind == KEY_SIZE:
        return wx.Size(60, -1)
    if kind == DEFAULT_SIZE:
        return wx.DefaultSize
    return wx.Size(-1, -1)


def _face(face):
    return wx.EmptyString if face is EMPTY_FACE else face


def _add_keys(dialog, panel, row_sizer, keys):
    """Build the keys of one key-row panel, each complete before the next one is created."""
    for key in keys:
        setattr(dialog, key.attr, wx.Button(getattr(dialog, panel), getattr(wx, key.id), key.label, wx.DefaultPosition, _size(key.size), 0))
        getattr(dialog, key.attr).SetFont(wx.Font(24, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, _face(key.face)))
        if key.colour is not None:
            getattr(dialog, key.attr).SetBackgroundColour(wx.Colour(*key.colour))
        row_sizer.Add(getattr(dialog, key.attr), key.proportion, wx.ALL | wx.ALIGN_CENTER_VERTICAL, 2)


class AlphaKeypad(wx.Dialog):
    def __init__(self, parent):
        wx.Dialog.__init__(self, parent, id=wx.ID_ANY, title=wx.EmptyString, pos=wx.DefaultPosition, size=wx.Size(994, 571), style=0)

        self.SetSizeHints(wx.DefaultSize, wx.DefaultSize)

        bSizer3 = wx.BoxSizer(wx.VERTICAL)

        # Header panel: item 1.
        self.ui_max_len_panel = wx.Panel(self, wx.ID_ANY, wx.DefaultPosition, wx.DefaultSize, wx.TAB_TRAVERSAL)
        self.ui_max_len_panel.SetBackgroundColour(wx.Colour(160, 255, 255))

        bSizer5 = wx.BoxSizer(wx.HORIZONTAL)

        self.m_staticText6 = wx.StaticText(self.ui_max_len_panel, wx.ID_ANY, "Max Length:", wx.DefaultPosition, wx.DefaultSize, 0)
        self.m_staticText6.Wrap(-1)
        self.m_staticText6.SetFont(wx.Font(14, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, wx.EmptyString))
        self.m_staticText6.Hide()
        bSizer5.Add(self.m_staticText6, 0, wx.ALL | wx.ALIGN_CENTER_VERTICAL, 5)

        self.ui_max_length = wx.StaticText(self.ui_max_len_panel, wx.ID_ANY, wx.EmptyString, wx.DefaultPosition, wx.Size(200, -1), wx.ST_NO_AUTORESIZE)
        self.ui_max_length.Wrap(-1)
        self.ui_max_length.SetFont(wx.Font(14, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, wx.EmptyString))
        self.ui_max_length.Hide()
        # Centring a box-sizer item that expands is refused by the toolkit, so this item only expands.
        bSizer5.Add(self.ui_max_length, 0, wx.ALL | wx.EXPAND, 5)

        self.ui_message = wx.StaticText(self.ui_max_len_panel, wx.ID_ANY, wx.EmptyString, wx.DefaultPosition, wx.Size(-1, -1), wx.ST_NO_AUTORESIZE)
        self.ui_message.Wrap(-1)
        self.ui_message.SetFont(wx.Font(24, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, wx.EmptyString))
        bSizer5.Add(self.ui_message, 1, wx.ALL | wx.EXPAND, 5)

        self.ui_max_len_panel.SetSizer(bSizer5)
        self.ui_max_len_panel.Layout()
        bSizer5.Fit(self.ui_max_len_panel)
        bSizer3.Add(self.ui_max_len_panel, 0, wx.EXPAND | wx.ALL, 0)

        # Value row: item 2; its widgets are children of the dialog.
        bSizer8 = wx.BoxSizer(wx.HORIZONTAL)

        self.ui_value_normal = wx.TextCtrl(self, wx.ID_ANY, wx.EmptyString, wx.DefaultPosition, wx.DefaultSize, 0)
        self.ui_value_normal.SetFont(wx.Font(32, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, wx.EmptyString))
        self.ui_value_normal.SetBackgroundColour(wx.Colour(160, 255, 255))
        bSizer8.Add(self.ui_value_normal, 1, wx.ALL, 0)

        self.ui_value_password = wx.TextCtrl(self, wx.ID_ANY, wx.EmptyString, wx.DefaultPosition, wx.DefaultSize, wx.TE_PASSWORD | wx.TE_READONLY)
        self.ui_value_password.SetFont(wx.Font(32, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, wx.EmptyString))
        self.ui_value_password.SetBackgroundColour(wx.Colour(160, 255, 255))
        self.ui_value_password.Hide()
        bSizer8.Add(self.ui_value_password, 1, wx.ALL, 0)

        self.m_buttonX = wx.Button(self, wx.ID_ANY, "\u00d7", wx.DefaultPosition, wx.DefaultSize, 0)
        self.m_buttonX.SetFont(wx.Font(20, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, wx.EmptyString))
        self.m_buttonX.SetBackgroundColour(wx.Colour(160, 255, 255))
        bSizer8.Add(self.m_buttonX, 0, wx.ALL | wx.EXPAND, 0)

        bSizer3.Add(bSizer8, 0, wx.EXPAND, 0)

        # Number row, symbols: item 3.
        self.Shift = wx.Panel(self, wx.ID_ANY, wx.DefaultPosition, wx.DefaultSize, wx.TAB_TRAVERSAL)
        bSizer111 = wx.BoxSizer(wx.HORIZONTAL)
        _add_keys(self, "Shift", bSizer111, SHIFT_KEYS)
        self.Shift.SetSizer(bSizer111)
        self.Shift.Layout()
        bSizer111.Fit(self.Shift)
        bSizer3.Add(self.Shift, 1, wx.EXPAND | wx.ALL, 0)

        # Number row, digits: item 4 is the sizer that holds the panel.
        bSizer18 = wx.BoxSizer(wx.HORIZONTAL)
        self.no_Shift = wx.Panel(self, wx.ID_ANY, wx.DefaultPosition, wx.DefaultSize, wx.TAB_TRAVERSAL)
        bSizer17 = wx.BoxSizer(wx.VERTICAL)
        bSizer7 = wx.BoxSizer(wx.HORIZONTAL)
        _add_keys(self, "no_Shift", bSizer7, NO_SHIFT_KEYS)
        bSizer17.Add(bSizer7, 1, wx.EXPAND, 0)
        self.no_Shift.SetSizer(bSizer17)
        self.no_Shift.Layout()
        bSizer17.Fit(self.no_Shift)
        bSizer18.Add(self.no_Shift, 1, wx.EXPAND | wx.ALL, 0)
        bSizer3.Add(bSizer18, 1, wx.EXPAND, 5)

        # Top letter row: items 5 and 6.
        self.ui_caps_off_0 = wx.Panel(self, wx.ID_ANY, wx.DefaultPosition, wx.DefaultSize, wx.TAB_TRAVERSAL)
        bSizer112 = wx.BoxSizer(wx.HORIZONTAL)
        _add_keys(self, "ui_caps_off_0", bSizer112, TOP_LOWER_KEYS)
        self.ui_caps_off_0.SetSizer(bSizer112)
        self.ui_caps_off_0.Layout()
        bSizer112.Fit(self.ui_caps_off_0)
        bSizer3.Add(self.ui_caps_off_0, 1, wx.EXPAND | wx.ALL, 0)

        self.ui_caps_on_0 = wx.Panel(self, wx.ID_ANY, wx.DefaultPosition, wx.DefaultSize, wx.TAB_TRAVERSAL)
        bSizer10 = wx.BoxSizer(wx.HORIZONTAL)
        _add_keys(self, "ui_caps_on_0", bSizer10, TOP_UPPER_KEYS)
        self.ui_caps_on_0.SetSizer(bSizer10)
        self.ui_caps_on_0.Layout()
        bSizer10.Fit(self.ui_caps_on_0)
        bSizer3.Add(self.ui_caps_on_0, 1, wx.EXPAND | wx.ALL, 0)

        # Two empty sizers: items 7 and 8.
        bSizer9 = wx.BoxSizer(wx.HORIZONTAL)
        bSizer3.Add(bSizer9, 0, 0, 0)
        bSizer11 = wx.BoxSizer(wx.VERTICAL)
        bSizer3.Add(bSizer11, 0, wx.EXPAND, 0)

        # Middle letter row: items 9 and 10.
        self.ui_caps_off_1 = wx.Panel(self, wx.ID_ANY, wx.DefaultPosition, wx.DefaultSize, wx.TAB_TRAVERSAL)
        bSizer13 = wx.BoxSizer(wx.HORIZONTAL)
        _add_keys(self, "ui_caps_off_1", bSizer13, MIDDLE_LOWER_KEYS)
        self.ui_caps_off_1.SetSizer(bSizer13)
        self.ui_caps_off_1.Layout()
        bSizer13.Fit(self.ui_caps_off_1)
        bSizer3.Add(self.ui_caps_off_1, 1, wx.EXPAND | wx.ALL, 0)

        self.ui_caps_on_1 = wx.Panel(self, wx.ID_ANY, wx.DefaultPosition, wx.DefaultSize, wx.TAB_TRAVERSAL)
        bSizer131 = wx.BoxSizer(wx.HORIZONTAL)
        _add_keys(self, "ui_caps_on_1", bSizer131, MIDDLE_UPPER_KEYS)
        self.ui_caps_on_1.SetSizer(bSizer131)
        self.ui_caps_on_1.Layout()
        bSizer131.Fit(self.ui_caps_on_1)
        bSizer3.Add(self.ui_caps_on_1, 1, wx.EXPAND | wx.ALL, 0)

        # Bottom letter row: items 11 and 12.
        self.ui_caps_off_2 = wx.Panel(self, wx.ID_ANY, wx.DefaultPosition, wx.DefaultSize, wx.TAB_TRAVERSAL)
        bSizer101 = wx.BoxSizer(wx.HORIZONTAL)
        _add_keys(self, "ui_caps_off_2", bSizer101, BOTTOM_LOWER_KEYS)
        self.ui_caps_off_2.SetSizer(bSizer101)
        self.ui_caps_off_2.Layout()
        bSizer101.Fit(self.ui_caps_off_2)
        bSizer3.Add(self.ui_caps_off_2, 1, wx.EXPAND | wx.ALL, 0)

        self.ui_caps_on_2 = wx.Panel(self, wx.ID_ANY, wx.DefaultPosition, wx.DefaultSize, wx.TAB_TRAVERSAL)
        bSizer1011 = wx.BoxSizer(wx.HORIZONTAL)
        _add_keys(self, "ui_caps_on_2", bSizer1011, BOTTOM_UPPER_KEYS)
        self.ui_caps_on_2.SetSizer(bSizer1011)
        self.ui_caps_on_2.Layout()
        bSizer1011.Fit(self.ui_caps_on_2)
        bSizer3.Add(self.ui_caps_on_2, 1, wx.EXPAND | wx.ALL, 0)

        # Space row: item 13.
        self.blank = wx.Panel(self, wx.ID_ANY, wx.DefaultPosition, wx.DefaultSize, wx.TAB_TRAVERSAL)
        bSizer10111 = wx.BoxSizer(wx.HORIZONTAL)
        _add_keys(self, "blank", bSizer10111, SPACE_KEYS)
        self.blank.SetSizer(bSizer10111)
        self.blank.Layout()
        bSizer10111.Fit(self.blank)
        bSizer3.Add(self.blank, 1, wx.EXPAND | wx.ALL, 0)

        # Finish: the dialog keeps its own size, it is not fitted to the sizer.
        self.SetSizer(bSizer3)
        self.Layout()

        self.Centre(wx.BOTH)

        # Bindings, in creation order; the two "Enter" keys and "ESC" stay unbound.
        for attr, handler in BINDINGS:
            getattr(self, attr).Bind(wx.EVT_BUTTON, getattr(self, handler))

    def __del__(self):
        pass

    def on_clear(self, event):
        event.Skip()

    def on_character(self, event):
        event.Skip()

    def on_backspace(self, event):
        event.Skip()

    def on_caps_on(self, event):
        event.Skip()

    def on_caps_off(self, event):
        event.Skip()

    def on_shift(self, event):
        event.Skip()
