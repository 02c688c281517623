"""The real-toolkit suite: Debian's wxPython under Xvfb, one app for the whole run and a frame per test module."""
import os
import sys

import pytest
import wx

SUPPORT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support")
if SUPPORT not in sys.path:
    sys.path.insert(0, SUPPORT)


@pytest.fixture(scope="session")
def app():
    application = wx.App()
    yield application


@pytest.fixture(scope="module")
def frame(app):
    window = wx.Frame(None, title="host")
    window.Show()
    yield window
    window.Destroy()
    wx.Yield()
