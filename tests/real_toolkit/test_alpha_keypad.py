"""AlphaKeypad on the real toolkit: its widget tree as built, and real clicks on all 109 keys."""
import collections

import wx

from widget_tree import (
    CAPS_HIGHLIGHT, ENTRY_BACKGROUND, Names, children, descendants, font, font_summary, fresh_dialog, is_auto_id, own_colours, sizer_tree,
)

DIALOG = "AlphaKeypad"
HANDLERS = ("on_clear", "on_character", "on_backspace", "on_caps_on", "on_caps_off", "on_shift")


def buttons(first, last):
    return ["m_button%d" % n for n in range(first, last + 1)]


# The nine key-row panels, top to bottom: panel, its keys left to right, their labels.
PANELS = (
    ("Shift", buttons(1, 14), ["~", "!", "@", "#", "$", "%", "^", "&&", "*", "(", ")", "_", "+", "<-"]),
    ("no_Shift", buttons(15, 20) + ["m_button201"] + buttons(21, 27), ["`", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=", "<-"]),
    ("ui_caps_off_0", buttons(28, 41), ["Tab", "q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "[", "]", "\\"]),
    ("ui_caps_on_0", buttons(42, 55), ["Tab", "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "{", "}", "|"]),
    ("ui_caps_off_1", ["ui_caps_0"] + buttons(57, 68), ["Caps", "a", "s", "d", "f", "g", "h", "j", "k", "l", ";", "'", "Enter"]),
    ("ui_caps_on_1", ["ui_caps_1"] + buttons(70, 81), ["Caps", "A", "S", "D", "F", "G", "H", "J", "K", "L", ":", '"', "Enter"]),
    ("ui_caps_off_2", ["ui_shift_0"] + buttons(83, 92) + ["ui_shift_1"], ["Shift", "z", "x", "c", "v", "b", "n", "m", ",", ".", "/", "Shift"]),
    ("ui_caps_on_2", ["ui_shift_2"] + buttons(95, 104) + ["ui_shift_3"], ["Shift", "Z", "X", "C", "V", "B", "N", "M", "<", ">", "?", "Shift"]),
    ("blank", ["m_button106", "m_button107"], ["Space", "ESC"]),
)
HEADER = ("m_staticText6", "ui_max_length", "ui_message")
VALUE_ROW = ("ui_value_normal", "ui_value_password", "m_buttonX")
PANEL_NAMES = [panel for panel, _, _ in PANELS]
KEYBOARD_KEYS = [attr for _, attrs, _ in PANELS for attr in attrs]
ALL_KEYS = ["m_buttonX"] + KEYBOARD_KEYS

# Keyboard keys added to their row with proportion 1, and those not created 60 pixels wide.
STRETCHED = {"m_button14", "m_button27", "m_button41", "m_button55", "m_button68", "m_button81",
             "ui_shift_0", "ui_shift_1", "ui_shift_2", "ui_shift_3", "m_button106", "m_button107"}
FREE_WIDTH = {"m_button14", "m_button27", "m_button28", "m_button42", "ui_caps_0", "ui_caps_1",
              "ui_shift_0", "ui_shift_1", "ui_shift_2", "ui_shift_3"}

# The handler of each key; every key not named here is a character key.
HANDLER = collections.defaultdict(lambda: "on_character", {
    "m_buttonX": "on_clear",
    "m_button14": "on_backspace", "m_button27": "on_backspace",
    "ui_caps_0": "on_caps_on", "ui_caps_1": "on_caps_off",
    "ui_shift_0": "on_shift", "ui_shift_1": "on_shift", "ui_shift_2": "on_shift", "ui_shift_3": "on_shift",
    "m_button68": None, "m_button81": None, "m_button107": None,
})
# The unbound keys end a modal run with their standard id.
ENDING = {"m_button68": wx.ID_OK, "m_button81": wx.ID_OK, "m_button107": wx.ID_CANCEL}

KEY_ROW_FLAGS = wx.ALL | wx.ALIGN_CENTER_VERTICAL


def test_a_new_dialog_is_hidden_untitled_frameless_994_by_571_unfitted_and_centred_on_its_parent(dialog_class, frame):
    with fresh_dialog(dialog_class, frame) as dialog:
        size = dialog.GetSize()
        assert size == wx.Size(994, 571)
        assert dialog.GetSizer().ComputeFittingWindowSize(dialog) != size  # so a fit would have shown


def test_the_widgets_are_stored_under_their_names_in_creation_order(dialog):
    expected = ["ui_max_len_panel", *HEADER, *VALUE_ROW]
    for panel, attrs, _ in PANELS:
        expected += [panel] + attrs
    assert list(vars(dialog)) == expected


def test_the_panels_and_the_value_row_are_children_of_the_dialog_and_each_key_of_its_panel(dialog):
    assert children(dialog, dialog) == [
        ("ui_max_len_panel", "Panel"), ("ui_value_normal", "TextCtrl"), ("ui_value_password", "TextCtrl"), ("m_buttonX", "Button"),
    ] + [(panel, "Panel") for panel in PANEL_NAMES]
    assert children(dialog, dialog.ui_max_len_panel) == [(attr, "StaticText") for attr in HEADER]
    for panel, attrs, _ in PANELS:
        assert children(dialog, getattr(dialog, panel)) == [(attr, "Button") for attr in attrs], panel


def test_texts_as_built(dialog):
    assert {attr: getattr(dialog, attr).GetLabel() for attr in HEADER} == {"m_staticText6": "Max Length:", "ui_max_length": "", "ui_message": ""}
    assert dialog.ui_value_normal.GetValue() == ""
    assert dialog.ui_value_password.GetValue() == ""
    assert dialog.m_buttonX.GetLabel() == "\u00d7"
    for panel, attrs, labels in PANELS:
        assert [getattr(dialog, attr).GetLabel() for attr in attrs] == labels, panel


def test_the_double_ampersand_key_keeps_its_label_and_shows_one_ampersand(dialog):
    # The toolkit keeps a label as given, mnemonic escapes included: a key labelled "&" would read back "&"
    # and show nothing, one labelled "&&" reads back "&&" and shows "&".
    assert dialog.m_button8.GetLabel() == "&&"
    assert dialog.m_button8.GetLabelText() == "&"


def test_only_the_enter_keys_and_esc_carry_standard_ids(dialog):
    name = Names(dialog)
    windows = [dialog] + descendants(dialog)
    assert {name(w): w.GetId() for w in windows if not is_auto_id(w.GetId())} == ENDING


def test_fonts(dialog):
    sizes = {"m_staticText6": 14, "ui_max_length": 14, "ui_message": 24, "ui_value_normal": 32, "ui_value_password": 32, "m_buttonX": 20}
    sizes.update(dict.fromkeys(KEYBOARD_KEYS, 24))
    expected = {attr: font_summary(font(size)) for attr, size in sizes.items()}
    expected["m_button2"] = font_summary(font(24, "宋体"))
    assert {attr: font_summary(getattr(dialog, attr).GetFont()) for attr in sizes} == expected
    # The toolkit reports the face asked for, whether or not the machine has a font of that name.
    assert dialog.m_button2.GetFont().GetFaceName() == "宋体"


def test_only_the_header_panel_the_value_row_and_the_upper_case_caps_key_have_colours(dialog):
    name = Names(dialog)
    coloured = {name(w): own_colours(w) for w in descendants(dialog) if own_colours(w) != (None, None)}
    assert coloured == {
        "ui_max_len_panel": (None, ENTRY_BACKGROUND),
        "ui_value_normal": (None, ENTRY_BACKGROUND),
        "ui_value_password": (None, ENTRY_BACKGROUND),
        "m_buttonX": (None, ENTRY_BACKGROUND),
        "ui_caps_1": (None, CAPS_HIGHLIGHT),
    }


def test_exactly_the_max_length_caption_and_label_and_the_masked_field_are_hidden(dialog):
    # Both layers of every letter row are shown: switching them is left to the host.
    name = Names(dialog)
    windows = descendants(dialog)
    assert [name(w) for w in windows if not w.IsShown()] == ["m_staticText6", "ui_max_length", "ui_value_password"]
    assert [name(w) for w in windows if not w.IsThisEnabled()] == []


def test_the_masked_field_is_read_only_and_the_header_labels_do_not_resize(dialog):
    masked = dialog.ui_value_password
    assert masked.GetWindowStyleFlag() & (wx.TE_PASSWORD | wx.TE_READONLY) == wx.TE_PASSWORD | wx.TE_READONLY
    assert not masked.IsEditable()
    assert not dialog.ui_value_normal.GetWindowStyleFlag() & (wx.TE_PASSWORD | wx.TE_READONLY)
    assert dialog.ui_value_normal.IsEditable()
    for attr in ("ui_max_length", "ui_message"):
        assert getattr(dialog, attr).GetWindowStyleFlag() & wx.ST_NO_AUTORESIZE, attr
    assert not dialog.m_staticText6.GetWindowStyleFlag() & wx.ST_NO_AUTORESIZE


def test_sizes_given_at_creation(dialog):
    name = Names(dialog)
    sized = {name(w): w.GetMinSize() for w in descendants(dialog) if w.GetMinSize() != wx.DefaultSize}
    expected = {attr: wx.Size(60, -1) for attr in KEYBOARD_KEYS if attr not in FREE_WIDTH}
    expected["ui_max_length"] = wx.Size(200, -1)
    assert sized == expected


def test_main_sizer_holds_thirteen_items(dialog):
    def panel(attr):
        return (attr, 1, wx.EXPAND | wx.ALL, 0)

    value_row = (("box", wx.HORIZONTAL), [
        ("ui_value_normal", 1, wx.ALL, 0),
        ("ui_value_password", 1, wx.ALL, 0),
        ("m_buttonX", 0, wx.ALL | wx.EXPAND, 0),
    ])
    digits = (("box", wx.HORIZONTAL), [("no_Shift", 1, wx.EXPAND | wx.ALL, 0)])
    assert sizer_tree(dialog, dialog.GetSizer()) == (("box", wx.VERTICAL), [
        ("ui_max_len_panel", 0, wx.EXPAND | wx.ALL, 0),
        (value_row, 0, wx.EXPAND, 0),
        panel("Shift"),
        (digits, 1, wx.EXPAND, 5),
        panel("ui_caps_off_0"),
        panel("ui_caps_on_0"),
        ((("box", wx.HORIZONTAL), []), 0, 0, 0),
        ((("box", wx.VERTICAL), []), 0, wx.EXPAND, 0),
        panel("ui_caps_off_1"),
        panel("ui_caps_on_1"),
        panel("ui_caps_off_2"),
        panel("ui_caps_on_2"),
        panel("blank"),
    ])


def test_header_and_key_row_sizers(dialog):
    # The toolkit refuses centring an item that also expands across a box sizer, so the maximum-length label
    # only expands.
    assert sizer_tree(dialog, dialog.ui_max_len_panel.GetSizer()) == (("box", wx.HORIZONTAL), [
        ("m_staticText6", 0, wx.ALL | wx.ALIGN_CENTER_VERTICAL, 5),
        ("ui_max_length", 0, wx.ALL | wx.EXPAND, 5),
        ("ui_message", 1, wx.ALL | wx.EXPAND, 5),
    ])
    for panel, attrs, _ in PANELS:
        row = (("box", wx.HORIZONTAL), [(attr, 1 if attr in STRETCHED else 0, KEY_ROW_FLAGS, 2) for attr in attrs])
        if panel == "no_Shift":
            row = (("box", wx.VERTICAL), [(row, 1, wx.EXPAND, 0)])
        assert sizer_tree(dialog, getattr(dialog, panel).GetSizer()) == row, panel


def test_a_click_on_each_bound_key_reaches_its_handler_once(clicker):
    # The "Enter" keys and "ESC" end a modal run, so their clicks have a test of their own.
    keys = [attr for attr in ALL_KEYS if attr not in ENDING]
    reached = {attr: clicker.click(attr) for attr in keys}
    assert reached == {attr: [HANDLER[attr]] for attr in keys}
    assert collections.Counter(name for names in reached.values() for name in names) == {
        "on_character": 97, "on_clear": 1, "on_backspace": 2, "on_caps_on": 1, "on_caps_off": 1, "on_shift": 4,
    }


def test_the_enter_keys_and_esc_reach_no_handler_and_end_the_modal_dialog_with_their_ids(clicker):
    assert {attr: clicker.click_to_end_modal(attr) for attr in ENDING} == {attr: (code, []) for attr, code in ENDING.items()}
