import wx

import vzk_keydeck


def test_the_module_binds_the_real_toolkit_and_builds_its_classes_on_wx_dialog():
    assert vzk_keydeck.wx is wx
    for name in ("DigitKeypad", "AlphaKeypad", "DigitPasswordKeypad"):
        cls = getattr(vzk_keydeck, name)
        assert cls.__mro__[1] is wx.Dialog
        assert type(cls) is type(wx.Dialog)
