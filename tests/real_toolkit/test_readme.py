"""The README keeps true: its examples work when driven by real clicks, its tables of widgets and keys and
its handler lists name what a freshly built dialog has, and what it says of sizes and typing holds."""
import os
import re
import subprocess
import sys

import pytest
import wx

from clicks import CLICK_TIMEOUT, Mouse, wait
from readme import (
    DIALOGS, DRIVES, SETTLE_TIME, code_names, dialog_sections, example_class, handler_names, python_blocks, quoted, readme_prose, readme_text,
    table_rows,
)
from widget_tree import Names, fresh_dialog, is_auto_id

HERE = os.path.dirname(os.path.abspath(__file__))
# Runs a command on an Xvfb display of its own.
WITH_XVFB = os.path.join(HERE, "..", "..", "tools", "memory", "with_xvfb.sh")
# Seconds for one example's whole run, its interpreter's start included.
EXAMPLE_TIMEOUT = 120


@pytest.fixture(scope="module")
def sections():
    return dialog_sections(readme_text())


def test_every_example_is_driven_and_every_drive_has_its_example():
    examples = [example_class(code)[0] for code in python_blocks(readme_text())]
    assert sorted(examples) == sorted({drive.example for drive in DRIVES.values()})


@pytest.mark.parametrize("name", DRIVES)
def test_each_example_does_what_it_shows_under_real_clicks(name, app):
    # The suite's app keeps a connection to the display open: an X server that xvfb-run starts resets when its
    # last client leaves, and an example starting then could not connect. A drive on a screen of its own runs on
    # an X server of its own, which picks a free display itself.
    command = [sys.executable, os.path.join(HERE, "readme.py"), name]
    screen = DRIVES[name].screen
    if screen:
        command = [WITH_XVFB, "--screen", "%dx%dx24" % screen] + command
    result = subprocess.run(command, capture_output=True, text=True, timeout=EXAMPLE_TIMEOUT)
    assert result.returncode == 0, result.stderr
    assert result.stdout == DRIVES[name].output


@pytest.mark.parametrize("dialog_name", DIALOGS)
def test_each_table_names_widgets_of_a_fresh_dialog_their_class_window_and_first_state(dialog_name, sections, frame):
    stated = {attr: (row["class"], row["in"], row["at first"]) for row in table_rows(sections[dialog_name], "attribute") for attr in code_names(row["attribute"])}
    with fresh_dialog(DIALOGS[dialog_name], frame) as dialog:
        name = Names(dialog)

        def actual(attr):
            widget = getattr(dialog, attr, None)
            if not isinstance(widget, wx.Window):
                return "no widget"
            parent = widget.GetParent()
            return ("`wx.%s`" % type(widget).__name__, "the dialog" if parent is dialog else "`%s`" % name(parent),
                    "shown" if widget.IsShown() else "hidden")

        assert {attr: actual(attr) for attr in stated} == stated
        # Every widget that starts hidden is named, so that the table says so.
        assert [attr for attr, widget in vars(dialog).items() if not widget.IsShown() and attr not in stated] == []


@pytest.mark.parametrize("dialog_name", DIALOGS)
def test_each_handler_list_names_exactly_the_handlers_of_its_dialog(dialog_name, sections):
    cls = DIALOGS[dialog_name]
    assert sorted(handler_names(sections[dialog_name])) == sorted(attr for attr in vars(cls) if not attr.startswith("__"))


def test_the_keyboards_value_field_is_shorter_than_its_character_height_as_the_limits_say(frame):
    # The keyboard example's remedy is checked where the example runs (readme.field_as_tall_as_its_text).
    with fresh_dialog(DIALOGS["AlphaKeypad"], frame) as dialog:
        Mouse(dialog).shown()
        field = dialog.ui_value_normal
        assert field.GetSize().height < field.GetCharHeight()


def handlers_reached(dialog_class, parent):
    """For every key of a fresh dialog, in the order built: {key: (its label, the handlers its button event
    reaches, its standard id or None, whether it is enabled)} and {key: the window it sits in}.

    The dialog is of a subclass whose handlers record their names. A key's event is sent
    to the key, as a click's is, and goes up from there to its handler."""
    reached = []

    def recorder(name):
        def handler(self, event):
            reached.append(name)
        return handler

    handlers = {name: recorder(name) for name in vars(dialog_class) if not name.startswith("__")}
    with fresh_dialog(type("Recording" + dialog_class.__name__, (dialog_class,), handlers), parent) as dialog:
        keys = {}
        for attr, key in vars(dialog).items():
            if isinstance(key, wx.Button):
                del reached[:]
                event = wx.CommandEvent(wx.wxEVT_BUTTON, key.GetId())
                event.SetEventObject(key)
                key.GetEventHandler().ProcessEvent(event)
                standard = None if is_auto_id(key.GetId()) else key.GetId()
                keys[attr] = (key.GetLabel(), list(reached), standard, key.IsEnabled())
        return keys, {attr: Names(dialog)(key.GetParent()) for attr, key in vars(dialog).items() if isinstance(key, wx.Button)}


def standard_ids(cell):
    """The standard ids named in a table cell, as their values."""
    return [getattr(wx, name) for name in re.findall(r"`wx\.(ID_\w+)`", cell)]


def test_the_numeric_keypads_key_table_gives_each_keys_name_label_handler_id_and_state(sections, frame):
    rows = table_rows(sections["DigitKeypad"], "keys, left to right")
    for dialog_name in ("DigitKeypad", "DigitPasswordKeypad"):
        stated = {}
        for row in rows:
            attrs, labels, cell = code_names(row["keys, left to right"]), quoted(row["labels"]), row["`%s`" % dialog_name]
            assert len(attrs) == len(labels), row
            [standard] = standard_ids(cell) or [None]
            for attr, label in zip(attrs, labels):
                stated[attr] = (label, code_names(cell), standard, "disabled" not in cell)
        keys, _ = handlers_reached(DIALOGS[dialog_name], frame)
        assert list(keys) == list(stated), dialog_name
        assert keys == stated, dialog_name


# A key in the keyboard's key table, with its label and its handler or standard id where it has them, and the
# "…" between two numbered keys.
KEYBOARD_KEY = re.compile(r'`(\w+)`(?: \("(.*?)", `([\w.]+)`\))?|(…)')


def keyboard_row(cell):
    """The keys of a row of the keyboard's key table, in order, as (attribute, label, handler or id); the label
    and the handler are None for a character key, and "…" stands for the keys numbered between its neighbours."""
    keys = []
    for attr, label, bound, between in KEYBOARD_KEY.findall(cell):
        if between:
            keys.append(between)
            continue
        if keys and keys[-1] == "…":
            first, last = (int(name[len("m_button"):]) for name in (keys[-2][0], attr))
            keys[-1:] = [("m_button%d" % n, None, None) for n in range(first + 1, last)]
        keys.append((attr, label or None, bound or None))
    return keys


def test_the_keyboards_key_table_names_every_key_in_its_window_with_the_special_keys_labels_handlers_and_ids(sections, frame):
    stated, stated_in = {}, {}
    for row in table_rows(sections["AlphaKeypad"], "in"):
        window = "<dialog>" if row["in"] == "the dialog" else code_names(row["in"])[0]
        for attr, label, bound in keyboard_row(row["keys, left to right"]):
            stated_in[attr] = window
            if label is None:
                stated[attr] = (None, ["on_character"], None)
            else:
                ids = standard_ids("`%s`" % bound)
                stated[attr] = (label, [] if ids else [bound], ids[0] if ids else None)
    keys, key_in = handlers_reached(DIALOGS["AlphaKeypad"], frame)
    # Every key is in the table, in its window and in the order built; the special keys have the label given.
    assert list(stated_in.items()) == list(key_in.items())
    assert {attr: (label if stated[attr][0] else None, handlers, standard) for attr, (label, handlers, standard, _) in keys.items()} == stated
    # As many character keys as the handler list says `on_character` has.
    [count] = re.findall(r"`on_character` \((\d+) keys", sections["AlphaKeypad"])
    assert sum(handlers == ["on_character"] for _, handlers, _ in stated.values()) == int(count)


def test_the_numeric_keypads_grow_when_first_shown_and_a_plain_frame_sits_in_the_corner_as_the_readme_says(frame):
    text = readme_prose()
    [(width, height)] = re.findall(r"a `wx\.Frame\(None\)` is (\d+) × (\d+) at the screen's top-left corner", text)
    plain = wx.Frame(None)
    try:
        assert (plain.GetPosition(), plain.GetSize()) == (wx.Point(0, 0), wx.Size(int(width), int(height)))
    finally:
        plain.Destroy()
    stated = {name: tuple(map(int, sizes)) for name, *sizes in re.findall(r"`(\w+)` from (\d+) × (\d+) to (\d+) × (\d+)", text)}
    assert sorted(stated) == ["DigitKeypad", "DigitPasswordKeypad"]
    for name, sizes in stated.items():
        with fresh_dialog(DIALOGS[name], frame) as dialog:
            built = dialog.GetSize()
            Mouse(dialog).shown()
            wait(lambda: False, SETTLE_TIME)
            assert (*built, *dialog.GetSize()) == sizes, name


VALUE_FIELDS = {"DigitKeypad": "mValueField", "AlphaKeypad": "ui_value_normal", "DigitPasswordKeypad": "ui_text"}


def test_the_readme_names_each_dialogs_value_field_as_editable():
    [paragraph] = [p for p in readme_text().split("\n\n") if p.startswith("The value fields (")]
    assert code_names(paragraph.split(")", 1)[0]) == list(VALUE_FIELDS.values())


@pytest.mark.parametrize("dialog_name", VALUE_FIELDS)
def test_a_value_field_takes_typing_until_the_host_sets_it_not_editable_and_host_edits_still_work(dialog_name, frame):
    with fresh_dialog(DIALOGS[dialog_name], frame) as dialog:
        field = getattr(dialog, VALUE_FIELDS[dialog_name])
        released = []
        field.Bind(wx.EVT_KEY_UP, lambda event: (released.append(event.GetKeyCode()), event.Skip()))
        Mouse(dialog).shown()
        simulator = wx.UIActionSimulator()

        def type_text(text):
            # A click gives the field the keyboard focus; a key's release is handled after its press.
            centre = field.ClientToScreen(wx.Point(*field.GetClientSize()) / 2)
            simulator.MouseMove(centre.x, centre.y)
            simulator.MouseClick()
            assert wait(lambda: wx.Window.FindFocus() is field, CLICK_TIMEOUT), "the field did not take the focus"
            count = len(released)
            for character in text:
                simulator.Char(ord(character))
            assert wait(lambda: len(released) >= count + len(text), CLICK_TIMEOUT), "the typed keys did not reach the field"
            wait(lambda: False, SETTLE_TIME)

        field.SetValue("")
        type_text("4a")
        assert field.GetValue() == "4a"
        field.SetEditable(False)
        field.SetValue("")
        type_text("5b")
        assert field.GetValue() == ""
        field.SetValue("1")
        field.AppendText("2")
        assert field.GetValue() == "12"
