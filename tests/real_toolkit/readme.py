"""The README read back, and its examples run as the host programs they are.

As a module: the README's Python examples, its tables of host-facing widgets and keys and its handler lists,
and the drives of the examples. As a program, `python readme.py DRIVE` runs the README example that the drive
names, as written and in a process of its own (the example makes its own app); when the example shows its
dialog modally, real clicks drive the run: each click is followed until the dialog shows what it should, the
dialog stays modal through every click but the last, and the last key ends the run with the drive's result.
The example's output is the program's output.
"""
import collections
import os
import re
import sys

import wx

import vzk_keydeck
from clicks import CLICK_TIMEOUT, NOT_ENDED, PAINT_TIMEOUT, Mouse, run_modal, wait

# Seconds the toolkit is given to handle what a shown dialog has queued before the dialog is measured.
SETTLE_TIME = 0.2

README = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "README.md")

# The module's dialog classes, by name.
DIALOGS = {name: cls for name, cls in vars(vzk_keydeck).items() if isinstance(cls, type) and issubclass(cls, wx.Dialog)}


def readme_text():
    with open(README, encoding="utf-8") as f:
        return f.read()


def readme_prose():
    """The README's text with every run of white space made one space, so that a phrase matches across lines."""
    return " ".join(readme_text().split())


def python_blocks(text):
    """The code of each ```python block."""
    return re.findall(r"^```python\n(.*?)^```$", text, re.M | re.S)


def example_class(code):
    """The name of the class that an example defines and of the dialog it subclasses (an example defines
    exactly one such class)."""
    [(name, dialog)] = re.findall(r"^class (\w+)\(vzk_keydeck\.(\w+)\):$", code, re.M)
    return name, dialog


def example(name):
    """The code of the example that defines the class `name`."""
    [code] = [code for code in python_blocks(readme_text()) if example_class(code)[0] == name]
    return code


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


def table_rows(section, first_heading):
    """The rows of the one table in a section whose first column has the heading `first_heading`, each as
    {column heading: cell}."""
    found = []
    for table in re.findall(r"^(?:\|.*\n)+", section, re.M):
        header, _rule, *rows = [[cell.strip() for cell in line.strip().strip("|").split("|")] for line in table.splitlines()]
        if header[0] == first_heading:
            found.append([dict(zip(header, row, strict=True)) for row in rows])
    [rows] = found
    return rows


def quoted(cell):
    """The texts in double quotes in a table cell."""
    return re.findall(r'"(.*?)"', cell)


def handler_names(section):
    """The names listed after "Handlers:", to the end of its paragraph."""
    [paragraph] = [paragraph for paragraph in section.split("\n\n") if "Handlers:" in paragraph]
    return code_names(paragraph.split("Handlers:", 1)[1])


# A drive of an example: the class the example defines; what its dialog shows once painted (attribute: a text
# field's value or a window's being shown) and further checks of it then; the clicks, each as (the text of a
# key that shows, what the dialog shows after the click, or None for a click that changes nothing: the drive
# then waits for the click to reach the dialog); the text of the key that ends the run; what ShowModal()
# returns; the example's output; checks of the dialog after the clicks, before the last key; the screen the
# example runs on, as (width, height), or None for the suite's.
Drive = collections.namedtuple("Drive", "example start checks clicks end result output typed screen", defaults=((), None))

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


def centred_on_screen(dialog):
    # Measured once the toolkit has handled what showing the dialog queued: a late resize or move shows here.
    wait(lambda: False, SETTLE_TIME)
    area = wx.Display(wx.Display.GetFromWindow(dialog)).GetClientArea()
    rect = dialog.GetScreenRect()
    centred = (area.x + (area.width - rect.width) // 2, area.y + (area.height - rect.height) // 2)
    assert abs(rect.x - centred[0]) <= 1 and abs(rect.y - centred[1]) <= 1, \
        "the dialog, %d x %d, is at (%d, %d); centred on the screen's %s it would be at %s" % (rect.width, rect.height, rect.x, rect.y, area, centred)


def where_the_readme_says(dialog):
    """The keyboard example's size and position are those the README gives for the screen it runs on, and its
    size is the smallest the README gives the keyboard."""
    wait(lambda: False, SETTLE_TIME)
    text = readme_prose()
    figures = re.findall(r"(\d+) × (\d+) on an? (\d+) × (\d+) screen, at \((−?\d+), (−?\d+)\)", text)
    screen = tuple(wx.GetDisplaySize())
    [(width, height, x, y)] = [(w, h, x, y) for w, h, *on, x, y in figures if tuple(map(int, on)) == screen]
    rect = dialog.GetScreenRect()
    assert (rect.width, rect.height, rect.x, rect.y) == tuple(int(n.replace("−", "-")) for n in (width, height, x, y)), rect
    [smallest] = re.findall(r"as small as it gets: (\d+) × (\d+)", text)
    assert tuple(map(int, smallest)) == (rect.width, rect.height)


# A key in the README's prose: a character key in backquotes (`` ` `` for the backquote key), another in double
# quotes.
KEY_TEXT = re.compile(r'`` (.) ``|`(.)`|"(.*?)"')


def off_the_screen_as_the_readme_says(dialog):
    """On a screen smaller than the keyboard, the keys that the README names lie wholly or in part off the
    screen, and no others; the prompt's text and the start of the value field lie off it too."""
    text = readme_prose()
    [stated] = re.findall(r"Its ([^.]*?) keys are then wholly off the screen and ([^.]*?) in part", text)
    screen = wx.Rect(wx.Point(0, 0), wx.GetDisplaySize())
    wholly, partly = [], []
    for key in vars(dialog).values():
        if isinstance(key, wx.Button) and key.IsShownOnScreen() and not screen.Contains(key.GetScreenRect()):
            (partly if screen.Intersects(key.GetScreenRect()) else wholly).append(key.GetLabelText())
    named = tuple(sorted("".join(key) for key in KEY_TEXT.findall(part)) for part in stated)
    assert (sorted(wholly), sorted(partly)) == named, "off the screen: %s wholly and %s in part, not %s and %s" % (wholly, partly, *named)
    prompt, field = dialog.ui_message, dialog.ui_value_normal
    assert prompt.GetScreenPosition().x + prompt.GetTextExtent(prompt.GetLabel()).width <= 0, prompt.GetScreenRect()
    assert field.GetScreenPosition().x < 0, field.GetScreenRect()


def newest_digit_in_view(dialog):
    """The number example's value, wider than its field, shows its end: the insertion point is there, and the
    point just inside the field's right edge lies beyond the value's last digit."""
    wait(lambda: False, SETTLE_TIME)
    field = dialog.mValueField
    width, height = field.GetClientSize()
    assert field.GetTextExtent(field.GetValue()).width > width, "the value %r fits its field" % field.GetValue()
    last = field.GetLastPosition()
    assert field.GetInsertionPoint() == last, "the insertion point is at %d of %d" % (field.GetInsertionPoint(), last)
    edge = field.HitTestPos(wx.Point(width - 5, height // 2))
    assert edge == (wx.TE_HT_BEYOND, last), "the field's right edge shows the character at %d of %r, not its end" % (edge[1], field.GetValue())


def typing(field, *steps):
    """Clicks that each change a text field, as (key, {field: its value after the click})."""
    return [(key, {field: value}) for key, value in steps]


# What every drive on the suite's screen checks once its dialog shows.
SHOWN = (centred_on_screen, fitted)
# A number of 20 digits, more than the number example's field shows.
LONG_NUMBER = "98765432101234567890"

DRIVES = {
    "number entered": Drive("NumberEntry", {"mValueField": "0"}, SHOWN, typing("mValueField", ("4", "4"), ("2", "42")), "ENT", wx.ID_OK, "42\n"),
    # More digits than the field shows: the newest stay in view.
    "long number entered": Drive("NumberEntry", {"mValueField": "0"}, SHOWN, typing("mValueField", *((digit, LONG_NUMBER[:n + 1]) for n, digit in enumerate(LONG_NUMBER))),
                                 "ENT", wx.ID_OK, LONG_NUMBER + "\n", typed=(newest_digit_in_view,)),
    # The first "ESC" clears the value and the dialog stays; the next one ends it.
    "number cleared, then cancelled": Drive("NumberEntry", {"mValueField": "0"}, SHOWN, typing("mValueField", ("4", "4"), ("ESC", "0")),
                                            "ESC", wx.ID_CANCEL, ""),
    # Keys of both layers of each row, "&" (labelled "&&"), "Space" and "Tab".
    "text entered": Drive("TextEntry", {"ui_value_normal": "", **LOWER}, SHOWN + (field_as_tall_as_its_text, where_the_readme_says), [
        ("Caps", UPPER), *typing("ui_value_normal", ("J", "J")), ("Caps", LOWER),
        *typing("ui_value_normal", ("o", "Jo"), ("g", "Jog"), ("Space", "Jog ")),
        ("Caps", UPPER), *typing("ui_value_normal", ("&", "Jog &")), ("Caps", LOWER),
        *typing("ui_value_normal", ("Tab", "Jog &\t"), ("j", "Jog &\tj"), ("a", "Jog &\tja"), ("m", "Jog &\tjam"), ("2", "Jog &\tjam2")),
    ], "Enter", wx.ID_OK, "Jog &\tjam2\n"),
    # "Enter" is refused while the field is empty, and accepted once it is not.
    "empty text refused": Drive("TextEntry", {"ui_value_normal": "", **LOWER}, SHOWN, [
        ("Enter", None), *typing("ui_value_normal", ("h", "h")),
    ], "Enter", wx.ID_OK, "h\n"),
    "text cancelled": Drive("TextEntry", {"ui_value_normal": "", **LOWER}, SHOWN, typing("ui_value_normal", ("h", "h")), "ESC", wx.ID_CANCEL, ""),
    # A screen smaller than the keyboard: the toolkit keeps the dialog's right edge on it, and "ESC" shows.
    "text cancelled on a small screen": Drive("TextEntry", {"ui_value_normal": "", **LOWER}, (where_the_readme_says, off_the_screen_as_the_readme_says),
                                              [], "ESC", wx.ID_CANCEL, "", screen=(800, 480)),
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
    # Bound after the example's own bindings, so called before them: every click that reaches the dialog.
    arrived = []
    dialog.Bind(wx.EVT_BUTTON, lambda event: (arrived.append(event.GetEventObject()), event.Skip()))
    mouse.shown()
    assert observe(dialog, drive.start) == drive.start, "the dialog shows %s at first" % observe(dialog, drive.start)
    for check in drive.checks:
        check(dialog)
    for text, expected in drive.clicks:
        if expected is None:
            count = len(arrived)
            name = mouse.press(shown_key(dialog, text))
            assert wait(lambda: len(arrived) > count, CLICK_TIMEOUT), "the click on %s did not reach the dialog" % name
        else:
            assert observe(dialog, expected) != expected, "a click on %r would not show: the dialog shows %s already" % (text, expected)
            name = mouse.press(shown_key(dialog, text))
            assert wait(lambda: observe(dialog, expected) == expected, CLICK_TIMEOUT), \
                "after a click on %s the dialog shows %s, not %s" % (name, observe(dialog, expected), expected)
        # The click is handled in full once what it does shows: had it ended the run, the run would be over.
        assert dialog.IsModal(), "the click on %s ended the modal run" % name
    for check in drive.typed:
        check(dialog)
    mouse.press(shown_key(dialog, drive.end))


def main(name):
    drive = DRIVES[name]
    code = example(drive.example)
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
    exec(compile(code, "README.md, the %s example" % drive.example, "exec"), {"__name__": "__main__"})
    assert results == [drive.result], "the example's modal runs returned %s, not [%s]" % (results, drive.result)


if __name__ == "__main__":
    main(*sys.argv[1:])
