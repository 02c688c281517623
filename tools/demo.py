"""Shows each dialog that is built; with --screenshots DIR, saves a PNG of each instead of waiting for the user."""
import argparse
import os
import sys

import wx

import vzk_keydeck

DIALOGS = ["DigitKeypad", "AlphaKeypad", "DigitPasswordKeypad"]


def screenshot(window, path):
    """Saves what the window shows, from its own device context."""
    window.Update()
    wx.Yield()
    width, height = window.GetSize()
    bitmap = wx.Bitmap(width, height)
    memory = wx.MemoryDC(bitmap)
    memory.Blit(0, 0, width, height, wx.WindowDC(window), 0, 0)
    memory.SelectObject(wx.NullBitmap)
    bitmap.SaveFile(path, wx.BITMAP_TYPE_PNG)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--screenshots", metavar="DIR", help="save a PNG of each dialog into DIR and exit")
    options = parser.parse_args()

    app = wx.App()
    frame = wx.Frame(None, title="vzk_keydeck demo")
    for name in DIALOGS:
        try:
            dialog = getattr(vzk_keydeck, name)(frame)
        except NotImplementedError as error:
            print(f"{name}: {error}")
            continue
        if options.screenshots:
            os.makedirs(options.screenshots, exist_ok=True)
            dialog.Show()
            for _ in range(20):
                wx.Yield()
            path = os.path.join(options.screenshots, f"{name}.png")
            screenshot(dialog, path)
            print(path)
        else:
            print(f"{name}: close the dialog (ESC) to go on")
            dialog.ShowModal()
        dialog.Destroy()
    frame.Destroy()
    del app
    return 0


if __name__ == "__main__":
    sys.exit(main())
