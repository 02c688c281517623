"""The real-toolkit suite: Debian's wxPython under Xvfb, one app for the whole run and a frame per test module.

Each dialog test module names its dialog (`DIALOG`) and that dialog's handler methods (`HANDLERS`); every
test in it runs twice, once against the extension module's class and once against the plain-Python twin.
"""
import importlib
import os
import sys
import time

import pytest
import wx

SUPPORT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support")
if SUPPORT not in sys.path:
    sys.path.insert(0, SUPPORT)

import vzk_keydeck  # noqa: E402

TWINS = {
    "DigitKeypad": "twins.digit_keypad",
    "AlphaKeypad": "twins.alpha_keypad",
    "DigitPasswordKeypad": "twins.digit_password_keypad",
}

# The host frame sits well inside the 1280 x 1024 screen, so that a dialog centred on it is neither clipped
# nor pushed back onto the screen, and the centring can be checked.
FRAME_POS = (40, 30)
FRAME_SIZE = (1200, 960)

# Seconds: for a shown dialog to be painted, and for a click to travel through the X server and the toolkit.
PAINT_TIMEOUT = 5
CLICK_TIMEOUT = 10
# Seconds a modal run may go on after its dialog-ending click has been handled.
END_TIMEOUT = 3
# What ShowModal() returns when the suite had to end a modal run itself.
NOT_ENDED = 424242


@pytest.hookimpl(tryfirst=True)
def pytest_configure(config):
    # The suite runs on the display that xvfb-run gives it, 1280 x 1024. A pytest plugin installed on this
    # machine would start a virtual display of its own, 800 x 600, too small for the keyboard; keep it off.
    if hasattr(config.option, "no_xvfb"):
        config.option.no_xvfb = True


@pytest.fixture(scope="session")
def app():
    application = wx.App()
    # The dialogs are built with the toolkit's checks on: a failed check, a refused sizer flag among them,
    # raises in the test.
    assert "WXSUPPRESS_SIZER_FLAGS_CHECK" not in os.environ
    assert application.GetAssertMode() & wx.APP_ASSERT_EXCEPTION
    width, height = wx.GetDisplaySize()
    assert width >= 1280 and height >= 1024, "the real-toolkit suite needs a 1280 x 1024 screen, not %d x %d" % (width, height)
    yield application


@pytest.fixture(scope="module")
def frame(app):
    window = wx.Frame(None, title="host", pos=FRAME_POS, size=FRAME_SIZE)
    window.Show()
    yield window
    window.Destroy()
    wx.Yield()


@pytest.fixture(scope="module", params=("module", "twin"))
def dialog_class(request):
    """The class under test: the test module's `DIALOG` from the extension module, or its twin."""
    name = request.module.DIALOG
    if request.param == "twin":
        return getattr(importlib.import_module(TWINS[name]), name)
    return getattr(vzk_keydeck, name)


def recording_subclass(cls, handler_names):
    """A host subclass of `cls` that overrides each named handler.

    An override records (handler name, the event's key) in the class attribute `handled`, then hands the
    event to the inherited handler, whose skip lets the click go on up to the dialog.
    """
    handled = []

    def override(name):
        inherited = getattr(cls, name)

        def handler(self, event):
            handled.append((name, event.GetEventObject()))
            inherited(self, event)

        handler.__name__ = name
        return handler

    class Recording(cls):
        pass

    Recording.__name__ = Recording.__qualname__ = "Recording" + cls.__name__
    Recording.handled = handled
    for name in handler_names:
        setattr(Recording, name, override(name))
    return Recording


@pytest.fixture(scope="module")
def dialog(dialog_class, frame, request):
    """One dialog per test module and implementation, of the recording subclass over the test module's `HANDLERS`."""
    window = recording_subclass(dialog_class, request.module.HANDLERS)(frame)
    yield window
    window.Destroy()
    wx.Yield()


@pytest.fixture(scope="module")
def clicker(dialog):
    return Clicker(dialog)


class Clicker:
    """Real mouse clicks on a dialog's keys, made with the toolkit's input simulator.

    A click is over when its button event has reached the dialog itself: the event of an unbound key goes
    straight up to it, that of a bound key once the key's handler has skipped it. The dialog's own handling
    of the standard ids runs after that.
    """

    def __init__(self, dialog):
        self.dialog = dialog
        self.handled = type(dialog).handled
        self.reached = []
        self.painted = False
        self.simulator = wx.UIActionSimulator()
        dialog.Bind(wx.EVT_BUTTON, self._on_button)
        dialog.Bind(wx.EVT_PAINT, self._on_paint)

    def _on_button(self, event):
        self.reached.append(event.GetEventObject())
        event.Skip()

    def _on_paint(self, event):
        self.painted = True
        event.Skip()

    def _wait(self, condition, timeout):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                return False
            wx.Yield()
            time.sleep(0.001)
        return True

    def _shown(self):
        # A click sent before the dialog is on the screen would land on whatever lies below it.
        if not self.dialog.IsShown():
            self.painted = False
            self.dialog.Show()
        self._wait(lambda: self.painted, PAINT_TIMEOUT)

    def click(self, attr):
        """Click the key stored as `attr` and return the names of the handlers that its click reached."""
        key = getattr(self.dialog, attr)
        name = "%s (%r)" % (attr, key.GetLabel())
        self._shown()
        centre = key.ClientToScreen(wx.Point(*key.GetClientSize()) / 2)
        assert self.dialog.GetScreenRect().Contains(centre), "the centre of %s, %s, lies outside the dialog" % (name, centre)
        handled, reached = len(self.handled), len(self.reached)
        self.simulator.MouseMove(centre.x, centre.y)
        self.simulator.MouseClick()
        # A handler and the dialog get the event in one dispatch: once either has it, the click is over.
        arrived = self._wait(lambda: len(self.reached) > reached or len(self.handled) > handled, CLICK_TIMEOUT)
        new = self.handled[handled:]
        assert arrived, "the click on %s reached nothing within %s s" % (name, CLICK_TIMEOUT)
        skipped = len(self.reached) > reached
        assert skipped, "the click on %s reached %s but not the dialog: the event was not skipped" % (name, [n for n, _ in new])
        assert all(k is key for k in self.reached[reached:]), "the click on %s reached the dialog from %s" % (name, [(k.GetLabel(), k) for k in self.reached[reached:]])
        assert all(k is key for _, k in new), "the click on %s reached a handler with another key's event" % name
        return [n for n, _ in new]

    def click_to_end_modal(self, attr):
        """Show the dialog modally, click `attr` from inside the modal run; return ShowModal()'s result and the
        names of the handlers that the click reached."""
        dialog = self.dialog
        outcome = {}
        timers = []

        def end_if_still_modal():
            if dialog.IsModal():
                dialog.EndModal(NOT_ENDED)

        def press():
            try:
                outcome["handlers"] = self.click(attr)
            except BaseException as exc:
                outcome["error"] = exc
                end_if_still_modal()
            else:
                timers.append(wx.CallLater(END_TIMEOUT * 1000, end_if_still_modal))

        # Whatever happens, the modal run ends, and no timer outlives it to end a later one.
        timers.append(wx.CallLater((PAINT_TIMEOUT + CLICK_TIMEOUT + END_TIMEOUT) * 1000, end_if_still_modal))
        self.painted = False
        wx.CallAfter(press)
        code = dialog.ShowModal()
        for timer in timers:
            timer.Stop()
        if "error" in outcome:
            raise outcome["error"]
        return code, outcome.get("handlers")
