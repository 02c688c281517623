"""Plain-Python twin of the numeric keypad dialog `DigitKeypad`.

Every statement of the constructor is one toolkit operation in the order the extension module performs it:
each `wx.X` is a fresh read of the module global `wx`, each widget is stored on the dialog at once and read
back from its attribute at every later use, each font and colour is built inside the statement that uses it,
and the sizers live only in locals.
"""
import wx


# The sixteen keys of the keypad grid, in creation order (four to a row): attribute, label, id, handler.
KEYPAD = (
    ("m_button2", "7", "ID_ANY", "OnDigit"),
    ("m_button3", "8", "ID_ANY", "OnDigit"),
    ("m_button4", "9", "ID_ANY", "OnDigit"),
    ("m_button5", "ENT", "ID_ANY", "on_enter"),
    ("m_button6", "4", "ID_ANY", "OnDigit"),
    ("m_button7", "5", "ID_ANY", "OnDigit"),
    ("m_button8", "6", "ID_ANY", "OnDigit"),
    ("m_button9", "CLR", "ID_ANY", "OnClearAll"),
    ("m_button10", "1", "ID_ANY", "OnDigit"),
    ("m_button11", "2", "ID_ANY", "OnDigit"),
    ("m_button12", "3", "ID_ANY", "OnDigit"),
    ("m_button13", "ESC", "ID_CANCEL", "OnESC"),
    ("DotPoint", "\u00b7", "ID_ANY", "OnDot"),
    ("m_button15", "0", "ID_ANY", "OnDigit"),
    ("m_button16", "-", "ID_ANY", "OnNegative"),
    ("m_button17", "+", "ID_ANY", "OnPositive"),
)


class DigitKeypad(wx.Dialog):
    def __init__(self, parent):
        wx.Dialog.__init__(self, parent, id=wx.ID_ANY, title=wx.EmptyString, pos=wx.DefaultPosition, size=wx.DefaultSize, style=0)

        self.SetSizeHints(wx.DefaultSize, wx.DefaultSize)

        bSizer2 = wx.BoxSizer(wx.VERTICAL)

        # Prompt.
        self.ui_message = wx.StaticText(self, wx.ID_ANY, "请输入一个数：", wx.DefaultPosition, wx.DefaultSize, 0)
        self.ui_message.Wrap(-1)
        self.ui_message.SetFont(wx.Font(14, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, wx.EmptyString))
        self.ui_message.SetForegroundColour(wx.Colour(0, 0, 255))
        self.ui_message.SetBackgroundColour(wx.Colour(166, 255, 255))
        bSizer2.Add(self.ui_message, 0, wx.ALL | wx.EXPAND, 0)

        # Min/max panel; added to the top sizer once its labels are in.
        self.ui_minmax_panel = wx.Panel(self, wx.ID_ANY, wx.DefaultPosition, wx.DefaultSize, wx.TAB_TRAVERSAL)
        self.ui_minmax_panel.SetBackgroundColour(wx.Colour(160, 255, 255))

        bSizer5 = wx.BoxSizer(wx.HORIZONTAL)

        self.m_staticText3 = wx.StaticText(self.ui_minmax_panel, wx.ID_ANY, "Min:", wx.DefaultPosition, wx.DefaultSize, 0)
        self.m_staticText3.Wrap(-1)
        self.m_staticText3.SetFont(wx.Font(14, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, wx.EmptyString))
        self.m_staticText3.SetForegroundColour(wx.Colour(0, 0, 255))
        bSizer5.Add(self.m_staticText3, 0, wx.ALL, 5)

        self.ui_minimum = wx.StaticText(self.ui_minmax_panel, wx.ID_ANY, wx.EmptyString, wx.DefaultPosition, wx.DefaultSize, 0)
        self.ui_minimum.Wrap(-1)
        self.ui_minimum.SetFont(wx.Font(14, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, wx.EmptyString))
        self.ui_minimum.SetForegroundColour(wx.Colour(0, 0, 255))
        bSizer5.Add(self.ui_minimum, 1, wx.ALL | wx.EXPAND, 5)

        self.m_staticText5 = wx.StaticText(self.ui_minmax_panel, wx.ID_ANY, "Max:", wx.DefaultPosition, wx.DefaultSize, 0)
        self.m_staticText5.Wrap(-1)
        self.m_staticText5.SetFont(wx.Font(14, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, wx.EmptyString))
        self.m_staticText5.SetForegroundColour(wx.Colour(0, 0, 255))
        bSizer5.Add(self.m_staticText5, 0, wx.ALL, 5)

        self.ui_maxmum = wx.StaticText(self.ui_minmax_panel, wx.ID_ANY, wx.EmptyString, wx.DefaultPosition, wx.DefaultSize, 0)
        self.ui_maxmum.Wrap(-1)
        self.ui_maxmum.SetFont(wx.Font(14, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, wx.EmptyString))
        self.ui_maxmum.SetForegroundColour(wx.Colour(0, 0, 255))
        bSizer5.Add(self.ui_maxmum, 1, wx.ALL | wx.EXPAND, 5)

        self.ui_minmax_panel.SetSizer(bSizer5)
        self.ui_minmax_panel.Layout()
        bSizer5.Fit(self.ui_minmax_panel)
        bSizer2.Add(self.ui_minmax_panel, 0, wx.ALL | wx.EXPAND, 0)

        # Value field.
        self.mValueField = wx.TextCtrl(self, wx.ID_ANY, "0", wx.DefaultPosition, wx.DefaultSize, wx.TE_RIGHT)
        self.mValueField.SetFont(wx.Font(32, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, wx.EmptyString))
        self.mValueField.SetBackgroundColour(wx.Colour(160, 255, 255))
        bSizer2.Add(self.mValueField, 0, wx.ALL | wx.EXPAND, 0)

        # Keypad grid: each key is created, given its font and added before the next one.
        gSizer1 = wx.GridSizer(0, 4, 0, 0)

        for attr, label, id_name, _handler in KEYPAD:
            setattr(self, attr, wx.Button(self, getattr(wx, id_name), label, wx.DefaultPosition, wx.DefaultSize, 0))
            getattr(self, attr).SetFont(wx.Font(20, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, wx.EmptyString))
            gSizer1.Add(getattr(self, attr), 0, wx.ALL, 5)

        bSizer2.Add(gSizer1, 1, wx.EXPAND, 0)

        self.SetSizer(bSizer2)
        self.Layout()
        bSizer2.Fit(self)

        self.Centre(wx.BOTH)

        # Every key is bound, in grid order, to the handler read from the instance now.
        for attr, _label, _id_name, handler in KEYPAD:
            getattr(self, attr).Bind(wx.EVT_BUTTON, getattr(self, handler))

    def __del__(self):
        pass

    def OnDigit(self, event):
        event.Skip()

    def on_enter(self, event):
        event.Skip()

    def OnClearAll(self, event):
        event.Skip()

    def OnESC(self, event):
        event.Skip()

    def OnDot(self, event):
        event.Skip()

    def OnNegative(self, event):
        event.Skip()

    def OnPositive(self, event):
        event.Skip()
