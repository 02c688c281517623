"""The README keeps true: its examples work when driven by real clicks, and its tables and handler lists name
what a freshly built dialog has."""
import os
import subprocess
import sys

import pytest
import wx

from clicks import Mouse
from readme import DIALOGS, DRIVES, code_names, dialog_sections, example_dialog, handler_names, python_blocks, readme_text, table_rows
from widget_tree import Names, fresh_dialog

HERE = os.path.dirname(os.path.abspath(__file__))
# Seconds for one example's whole run, its interpreter's start included.
EXAMPLE_TIMEOUT = 120


@pytest.fixture(scope="module")
def sections():
    return dialog_sections(readme_text())


def test_every_example_is_driven_and_every_drive_has_its_example():
    examples = [example_dialog(code) for code in python_blocks(readme_text())]
    assert sorted(examples) == sorted({drive.dialog for drive in DRIVES.values()})


@pytest.mark.parametrize("name", DRIVES)
def test_each_example_does_what_it_shows_under_real_clicks(name, app):
    # The suite's app keeps a connection to the display open: an X server that xvfb-run starts resets when its
    # last client leaves, and an example starting then could not connect.
    result = subprocess.run([sys.executable, os.path.join(HERE, "readme.py"), name], capture_output=True, text=True, timeout=EXAMPLE_TIMEOUT)
    assert result.returncode == 0, result.stderr
    assert result.stdout == DRIVES[name].output


@pytest.mark.parametrize("dialog_name", DIALOGS)
def test_each_table_names_widgets_of_a_fresh_dialog_their_class_window_and_first_state(dialog_name, sections, frame):
    stated = {attr: (row["class"], row["in"], row["at first"]) for row in table_rows(sections[dialog_name]) for attr in code_names(row["attribute"])}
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
