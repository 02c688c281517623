"""The README read back, and its examples run as the host programs they are.

As a module: the README's Python examples, its tables of host-facing widgets and its handler lists, and the
drives of the examples. As a program, `python readme.py DRIVE` runs the README example of that drive's
dialog, as written and in a process of its own (the example makes its own app); when the example shows its
dialog modally, real clicks drive the run: each click is followed until the dialog shows what it should, and
the last key ends the run. The example's output is the program's output.
"""
import collections
import os
import re
import sys

import wx

import vzk_keydeck
from clicks import CLICK_TIMEOUT, NOT_ENDED, PAINT_TIMEOUT, Mouse, run_modal, wait

README = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "README.md")

# The module's dialog classes, by name.
DIALOGS = {name: cls for name, cls in vars(vzk_keydeck).items() if isinstance(cls, type) and issubclass(cls, wx.Dialog)}


def readme_text():
    with open(README, encoding="utf-8") as f:
        return f.read()


def python_blocks(text):
    """The code of each ```python block."""
    return re.findall(r"^```python\n(.*?)^```$", text, re.M | re.S)


def example_dialog(code):
    """The name of the dialog that an example subclasses (an example subclasses exactly one)."""
    [name] = re.findall(r"^class \w+\(vzk_keydeck\.(\w+)\):$", code, re.M)
    return name


def code_names(cell):
    """The names in backquotes in a table cell or a line of text."""
    return re.findall(r"`(\w+)`", cell)


def dialog_sections(text):
    """{dialog name: the text of its section}: each section under a heading that is the dialog's name in
    backquotes, its code blocks left out."""
    sections = {}
    prose = re.sub(r"^```.*?^```$", "", text, flags=re.M | re.S)
    for part in re.split(r"^(?=#+ )", prose, flags=re.M):
        heading = re.match(r"#+ `(\w+)`\n", part)
        if heading and heading.group(1) in DIALOGS:
            sections[heading.group(1)] = part
    return sections


def table_rows(section):
    """The rows of the table in a section, each as {column heading: cell}."""
    lines = [line.strip().strip("|") for line in section.splitlines() if line.startswith("|")]
    header, _rule, *rows = [[cell.strip() for cell in line.split("|")] for line in lines]
    return [dict(zip(header, row, strict=True)) for row in rows]


def handler_names(section):
    """The names listed after "Handlers:", to the end of its paragraph."""
    [paragraph] = [paragraph for paragraph in section.split("\n\n") if "Handlers:" in paragraph]
    return code_names(paragraph.split("Handlers:", 1)[1])


# A drive of an example: the dialog it subclasses; what its dialog shows once painted (attribute: a text
# field's value or a window's being shown) and further checks of it then; the clicks, each as (the text of a
# key that shows, what the dialog shows after the click); the text of the key that ends the run; the example's
# output.
Drive = collections.namedtuple("Drive", "dialog start checks clicks end output")

# The keyboard's layers as the keyboard example switches them.
LOWER = {"no_Shift": True, "ui_caps_off_0": True, "ui_caps_off_1": True, "ui_caps_off_2": True,
         "Shift": False, "ui_caps_on_0": False, "ui_caps_on_1": False, "ui_caps_on_2": False}
UPPER = {attr: not shown for attr, shown in LOWER.items()}


def field_as_tall_as_its_text(dialog):
    field = dialog.ui_value_normal
    height, text = field.GetSize().height, field.GetCharHeight()
    assert height >= text, "the value field is %d px high, its text %d px" % (height, text)


def fitted(dialog):
    size, fitting = dialog.GetSize(), dialog.GetSizer().ComputeFittingWindowSize(dialog)
    assert size == fitting, "the dialog is %s, its contents fit %s" % (size, fitting)


def typing(field, *steps):
    """Clicks that each change a text field, as (key, {field: its value after the click})."""
    return [(key, {field: value}) for key, value in steps]


DRIVES = {
    "number entered": Drive("DigitKeypad", {"mValueField": "0"}, (), typing("mValueField", ("4", "4"), ("2", "42")), "ENT", "42\n"),
    "number cancelled": Drive("DigitKeypad", {"mValueField": "0"}, (), typing("mValueField", ("4", "4")), "ESC", ""),
    # Keys of both layers of each row, "&" (labelled "&&"), "Space" and "Tab".
    "text entered": Drive("AlphaKeypad", {"ui_value_normal": "", **LOWER}, (field_as_tall_as_its_text, fitted), [
        ("Caps", UPPER), *typing("ui_value_normal", ("J", "J")), ("Caps", LOWER),
        *typing("ui_value_normal", ("o", "Jo"), ("g", "Jog"), ("Space", "Jog ")),
        ("Caps", UPPER), *typing("ui_value_normal", ("&", "Jog &")), ("Caps", LOWER),
        *typing("ui_value_normal", ("Tab", "Jog &\t"), ("j", "Jog &\tj"), ("a", "Jog &\tja"), ("m", "Jog &\tjam"), ("2", "Jog &\tjam2")),
    ], "Enter", "Jog &\tjam2\n"),
    "text cancelled": Drive("AlphaKeypad", {"ui_value_normal": "", **LOWER}, (), typing("ui_value_normal", ("h", "h")), "ESC", ""),
}


def observe(dialog, expected):
    """What the dialog shows of each attribute in `expected`: a text field's value, another window's being shown."""
    def seen(widget):
        return widget.GetValue() if isinstance(widget, wx.TextCtrl) else widget.IsShown()
    return {attr: seen(getattr(dialog, attr)) for attr in expected}


def shown_key(dialog, text):
    """The attribute of the one key that shows with the text `text`."""
    keys = [attr for attr, widget in vars(dialog).items()
            if isinstance(widget, wx.Button) and widget.IsShownOnScreen() and widget.GetLabelText() == text]
    assert len(keys) == 1, "the keys that show %r: %s" % (text, keys)
    return keys[0]


def play(mouse, drive):
    dialog = mouse.dialog
    mouse.shown()
    assert observe(dialog, drive.start) == drive.start, "the dialog shows %s at first" % observe(dialog, drive.start)
    for check in drive.checks:
        check(dialog)
    for text, expected in drive.clicks:
        assert observe(dialog, expected) != expected, "a click on %r would not show: the dialog shows %s already" % (text, expected)
        name = mouse.press(shown_key(dialog, text))
        assert wait(lambda: observe(dialog, expected) == expected, CLICK_TIMEOUT), \
            "after a click on %s the dialog shows %s, not %s" % (name, observe(dialog, expected), expected)
    mouse.press(shown_key(dialog, drive.end))


def main(name):
    drive = DRIVES[name]
    [example] = [code for code in python_blocks(readme_text()) if example_dialog(code) == drive.dialog]
    show_modal = wx.Dialog.ShowModal
    results = []

    def driven_show_modal(dialog):
        mouse = Mouse(dialog)
        timeout = PAINT_TIMEOUT + CLICK_TIMEOUT * (len(drive.clicks) + 1)
        result, _ = run_modal(dialog, lambda: play(mouse, drive), timeout, show_modal)
        assert result != NOT_ENDED, "the modal run went on after its last key, %r" % drive.end
        results.append(result)
        return result

    wx.Dialog.ShowModal = driven_show_modal
    exec(compile(example, "README.md, the %s example" % drive.dialog, "exec"), {"__name__": "__main__"})
    assert len(results) == 1, "the example ran %d modal runs, not one" % len(results)


if __name__ == "__main__":
    main(*sys.argv[1:])
