"""The real-toolkit suite: Debian's wxPython under Xvfb, one app for the whole run and a frame per test module.

Each dialog test module names its dialog (`DIALOG`) and that dialog's handler methods (`HANDLERS`); every
test in it runs twice, once against the extension module's class and once against the plain-Python twin.
"""
import importlib
import os
import sys

import pytest
import wx

SUPPORT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support")
if SUPPORT not in sys.path:
    sys.path.insert(0, SUPPORT)

import vzk_keydeck  # noqa: E402
from clicks import Clicker  # noqa: E402

TWINS = {
    "DigitKeypad": "twins.digit_keypad",
    "AlphaKeypad": "twins.alpha_keypad",
    "DigitPasswordKeypad": "twins.digit_password_keypad",
}

# The host frame sits well inside the 1280 x 1024 screen, so that a dialog centred on it is neither clipped
# nor pushed back onto the screen, and the centring can be checked.
FRAME_POS = (40, 30)
FRAME_SIZE = (1200, 960)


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
