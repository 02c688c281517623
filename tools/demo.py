"""Shows each dialog that is built, then the README's keyboard example as written; with --screenshots DIR,
saves a PNG of each instead of waiting for the user."""
import argparse
import os
import re
import subprocess
import sys
import time

import wx

import vzk_keydeck

DIALOGS = ["DigitKeypad", "AlphaKeypad", "DigitPasswordKeypad"]
README = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "README.md")
# The README example shown after the dialogs as built (the class it defines), and the name of its screenshot.
EXAMPLE = ("TextEntry", "AlphaKeypad-example")
# Seconds a shown dialog is given to be laid out and painted before its screenshot.
PAINT_TIME = 0.5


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


def park_pointer():
    """Moves the pointer to the screen's bottom-right corner, off every dialog: a key under it would show
    highlighted."""
    width, height = wx.GetDisplaySize()
    wx.UIActionSimulator().MouseMove(width - 1, height - 1)


def settle():
    """Lets the toolkit lay out and paint what shows."""
    deadline = time.monotonic() + PAINT_TIME
    while time.monotonic() < deadline:
        wx.Yield()
        time.sleep(0.01)


def readme_example(name):
    """The code of the README's Python example that defines the class `name`."""
    with open(README, encoding="utf-8") as f:
        blocks = re.findall(r"^```python\n(.*?)^```$", f.read(), re.M | re.S)
    [code] = [code for code in blocks if re.search(r"^class %s\(" % name, code, re.M)]
    return code


def run_example(name, path):
    """Runs the README example as written (it makes its own app). With a path, its modal dialog is saved there
    once shown and then ended with wx.ID_CANCEL."""
    if path:
        show_modal = wx.Dialog.ShowModal

        def save_and_end(dialog):
            park_pointer()
            settle()
            screenshot(dialog, path)
            print(path)
            dialog.EndModal(wx.ID_CANCEL)

        def shown_and_saved(dialog):
            wx.CallAfter(save_and_end, dialog)
            return show_modal(dialog)

        wx.Dialog.ShowModal = shown_and_saved
    else:
        print(f"the README's {name} example: type a name and press Enter, or ESC")
    exec(compile(readme_example(name), f"README.md, the {name} example", "exec"), {"__name__": "__main__"})


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--screenshots", metavar="DIR", help="save a PNG of each dialog into DIR and exit")
    parser.add_argument("--example", action="store_true", help="run only the README example (its own app, so its own process)")
    options = parser.parse_args()
    if options.screenshots:
        os.makedirs(options.screenshots, exist_ok=True)
    if options.example:
        name, shot = EXAMPLE
        run_example(name, options.screenshots and os.path.join(options.screenshots, f"{shot}.png"))
        return 0

    app = wx.App()
    frame = wx.Frame(None, title="vzk_keydeck demo")
    for name in DIALOGS:
        try:
            dialog = getattr(vzk_keydeck, name)(frame)
        except NotImplementedError as error:
            print(f"{name}: {error}")
            continue
        if options.screenshots:
            dialog.Show()
            park_pointer()
            settle()
            path = os.path.join(options.screenshots, f"{name}.png")
            screenshot(dialog, path)
            print(path)
        else:
            print(f"{name}: close the dialog (ESC) to go on")
            dialog.ShowModal()
        dialog.Destroy()
    frame.Destroy()
    # The example makes an app of its own, so it runs in a process of its own; this app keeps the display's
    # connection open meanwhile (an X server that xvfb-run starts resets when its last client leaves).
    command = [sys.executable, os.path.abspath(__file__), "--example"]
    if options.screenshots:
        command += ["--screenshots", options.screenshots]
    code = subprocess.call(command)
    del app
    return code


if __name__ == "__main__":
    sys.exit(main())
