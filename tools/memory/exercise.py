"""One round of a dialog's life on the real toolkit: construct it, click each of its keys, destroy it.

Shared by the reference-balance check and the valgrind run. Nothing here imports the extension module: the
caller passes the classes, so the same round runs on the module's dialogs and on their plain-Python twins.
"""
import os
import sys

import wx

SUPPORT = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "tests",
                       "support")
if SUPPORT not in sys.path:
    sys.path.insert(0, SUPPORT)

DIALOGS = ("DigitKeypad", "AlphaKeypad", "DigitPasswordKeypad")


def twins():
    """The plain-Python twins, by dialog name."""
    from twins.alpha_keypad import AlphaKeypad
    from twins.digit_keypad import DigitKeypad
    from twins.digit_password_keypad import DigitPasswordKeypad
    return {"DigitKeypad": DigitKeypad, "AlphaKeypad": AlphaKeypad, "DigitPasswordKeypad": DigitPasswordKeypad}


def module_classes():
    import vzk_keydeck
    return {name: getattr(vzk_keydeck, name) for name in DIALOGS}


def host():
    """The app and a shown host frame."""
    app = wx.App()
    frame = wx.Frame(None, title="host")
    frame.Show()
    return app, frame


def settle(app):
    """Run what the toolkit has queued: pending events, idle processing and the pending deletions."""
    for _ in range(3):
        app.ProcessPendingEvents()
        wx.Yield()


def click_every_key(dialog):
    """Send a click to each button stored on the dialog, through the toolkit's event dispatch; the number sent."""
    sent = 0
    for widget in list(vars(dialog).values()):
        if isinstance(widget, wx.Button):
            event = wx.CommandEvent(wx.wxEVT_BUTTON, widget.GetId())
            event.SetEventObject(widget)
            widget.GetEventHandler().ProcessEvent(event)
            sent += 1
    return sent


def one_round(app, frame, cls, show=False):
    """Construct, (show,) click, destroy and settle; returns whether the dialog object is gone afterwards."""
    import weakref
    dialog = cls(frame)
    if show:
        dialog.Show()
        settle(app)
    click_every_key(dialog)
    gone = weakref.ref(dialog)
    dialog.Destroy()
    del dialog
    settle(app)
    return gone() is None
