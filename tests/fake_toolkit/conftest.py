"""The fake-toolkit suite: the recording `wx` of tests/support/fake stands in for wxPython.

The fake is put first on the path before anything imports `wx`, so the module under test binds it at import.
"""
import gc
import os
import sys

import pytest

SUPPORT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support")
for path in (SUPPORT, os.path.join(SUPPORT, "fake")):
    if path not in sys.path:
        sys.path.insert(0, path)

import wx  # noqa: E402  (the fake)

assert getattr(wx, "__file__", "").startswith(os.path.join(SUPPORT, "fake")), "the fake wx must be imported first"


@pytest.fixture(scope="module")
def frame():
    """A fake parent window."""
    return wx.Frame(None)


@pytest.fixture
def no_gc():
    """Only reference counting frees objects, so a kept reference or a cycle shows at once."""
    gc.collect()
    gc.disable()
    yield
    gc.enable()
