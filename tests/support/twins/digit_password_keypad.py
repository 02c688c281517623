"""Plain-Python twin of the numeric password keypad dialog `DigitPasswordKeypad`.

Every statement of the constructor is one toolkit operation in the order the extension module performs it:
each `wx.X` is a fresh read of the module global `wx`, each widget is stored on the dialog at once and read
back from its attribute at every later use, each font and colour is built inside the statement that uses it,
and the sizers live only in locals.
"""
import wx


# The sixteen keys of the keypad grid, in creation order (four to a row):
# attribute, label, id, disabled at construction, handler (None: left unbound).
KEYPAD = (
    ("m_button2", "7", "ID_ANY", False, "on_digit"),
    ("m_button3", "8", "ID_ANY", False, "on_digit"),
    ("m_button4", "9", "ID_ANY", False, "on_digit"),
    ("m_button5", "ENT", "ID_ANY", False, "on_confirm"),
    ("m_button6", "4", "ID_ANY", False, "on_digit"),
    ("m_button7", "5", "ID_ANY", False, "on_digit"),
    ("m_button8", "6", "ID_ANY", False, "on_digit"),
    ("m_button9", "CLR", "ID_ANY", False, "on_clear"),
    ("m_button10", "1", "ID_ANY", False, "on_digit"),
    ("m_button11", "2", "ID_ANY", False, "on_digit"),
    ("m_button12", "3", "ID_ANY", False, "on_digit"),
    ("m_button13", "ESC", "ID_CANCEL", False, None),
    ("DotPoint", "\u00b7", "ID_ANY", True, None),
    ("m_button15", "0", "ID_ANY", False, "on_digit"),
    ("m_button16", "-", "ID_ANY", True, None),
    ("m_button17", "+", "ID_ANY", True, None),
)


class DigitPasswordKeypad(wx.Dialog):
    def __init__(self, parent):
        wx.Dialog.__init__(self, parent, id=wx.ID_ANY, title=wx.EmptyString, pos=wx.DefaultPosition, size=wx.DefaultSize, style=0)

        self.SetSizeHints(wx.DefaultSize, wx.DefaultSize)

        bSizer2 = wx.BoxSizer(wx.VERTICAL)

        # Prompt and masked field.
        self.ui_message = wx.StaticText(self, wx.ID_ANY, "请输入密码：", wx.DefaultPosition, wx.DefaultSize, 0)
        self.ui_message.Wrap(-1)
        self.ui_message.SetFont(wx.Font(14, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, wx.EmptyString))
        self.ui_message.SetForegroundColour(wx.Colour(0, 0, 255))
        self.ui_message.SetBackgroundColour(wx.Colour(166, 255, 255))
        bSizer2.Add(self.ui_message, 0, wx.ALL | wx.EXPAND, 0)

        self.ui_text = wx.TextCtrl(self, wx.ID_ANY, wx.EmptyString, wx.DefaultPosition, wx.DefaultSize, wx.TE_PASSWORD | wx.TE_RIGHT)
        self.ui_text.SetFont(wx.Font(32, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, wx.EmptyString))
        self.ui_text.SetBackgroundColour(wx.Colour(160, 255, 255))
        bSizer2.Add(self.ui_text, 0, wx.ALL | wx.EXPAND, 0)

        # Keypad grid: each key is created, given its font, disabled where marked and added before the next one.
        gSizer1 = wx.GridSizer(0, 4, 0, 0)

        for attr, label, id_name, disabled, _handler in KEYPAD:
            setattr(self, attr, wx.Button(self, getattr(wx, id_name), label, wx.DefaultPosition, wx.DefaultSize, 0))
            getattr(self, attr).SetFont(wx.Font(20, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, wx.EmptyString))
            if disabled:
                getattr(self, attr).Enable(False)
            gSizer1.Add(getattr(self, attr), 0, wx.ALL, 5)

        bSizer2.Add(gSizer1, 1, wx.EXPAND, 0)

        self.SetSizer(bSizer2)
        self.Layout()
        bSizer2.Fit(self)

        self.Centre(wx.BOTH)

        # Twelve keys are bound, in grid order; "ESC", "·", "-" and "+" are not.
        for attr, _label, _id_name, _disabled, handler in KEYPAD:
            if handler is not None:
                getattr(self, attr).Bind(wx.EVT_BUTTON, getattr(self, handler))

    def __del__(self):
        pass

    def on_digit(self, event):
        event.Skip()

    def on_confirm(self, event):
        event.Skip()

    def on_clear(self, event):
        event.Skip()
