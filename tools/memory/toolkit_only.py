"""The valgrind round without the extension module: the plain-Python twins on the real toolkit.

What valgrind reports here is the toolkit's own (wxPython, wxWidgets, GTK and the libraries under them); it is
what tools/memory/toolkit.supp is written from. Run under Xvfb. With --no-app it only imports wx and wx.xrc,
as a process does that never makes an app.
"""
import sys

import exercise

if __name__ == "__main__":
    assert "vzk_keydeck" not in sys.modules
    if sys.argv[1:] == ["--no-app"]:
        import wx.xrc  # noqa: F401
        print("toolkit-only import: done")
        sys.exit(0)
    app, frame = exercise.host()
    for name, cls in exercise.twins().items():
        for show in (False, True):
            assert exercise.one_round(app, frame, cls, show), name
    assert "vzk_keydeck" not in sys.modules
    frame.Destroy()
    exercise.settle(app)
    print("toolkit-only round: done")
