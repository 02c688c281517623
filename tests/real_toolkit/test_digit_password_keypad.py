"""DigitPasswordKeypad on the real toolkit: its widget tree as built, and real clicks on its sixteen keys."""
import wx

from widget_tree import (
    BLUE, ENTRY_BACKGROUND, PROMPT_BACKGROUND, Names, children, descendants, font, font_summary, fresh_dialog, is_auto_id, own_colours, sizer_tree,
)

DIALOG = "DigitPasswordKeypad"
HANDLERS = ("on_digit", "on_confirm", "on_clear")

# The keypad grid, four keys to a row: attribute, label, handler (None: the key is left unbound).
KEYS = (
    ("m_button2", "7", "on_digit"), ("m_button3", "8", "on_digit"), ("m_button4", "9", "on_digit"), ("m_button5", "ENT", "on_confirm"),
    ("m_button6", "4", "on_digit"), ("m_button7", "5", "on_digit"), ("m_button8", "6", "on_digit"), ("m_button9", "CLR", "on_clear"),
    ("m_button10", "1", "on_digit"), ("m_button11", "2", "on_digit"), ("m_button12", "3", "on_digit"), ("m_button13", "ESC", None),
    ("DotPoint", "\u00b7", None), ("m_button15", "0", "on_digit"), ("m_button16", "-", None), ("m_button17", "+", None),
)
KEY_ATTRS = [attr for attr, _, _ in KEYS]
DISABLED = ("DotPoint", "m_button16", "m_button17")


def test_a_new_dialog_is_hidden_untitled_frameless_fitted_and_centred_on_its_parent(dialog_class, frame):
    with fresh_dialog(dialog_class, frame) as dialog:
        assert dialog.GetSize() == dialog.GetSizer().ComputeFittingWindowSize(dialog)


def test_the_widgets_are_stored_under_their_names_in_creation_order(dialog):
    assert list(vars(dialog)) == ["ui_message", "ui_text", *KEY_ATTRS]
    for absent in ("m_button1", "m_button14"):
        assert not hasattr(dialog, absent), absent


def test_every_widget_is_a_child_of_the_dialog(dialog):
    assert children(dialog, dialog) == [("ui_message", "StaticText"), ("ui_text", "TextCtrl")] + [(attr, "Button") for attr in KEY_ATTRS]
    assert [w for w in descendants(dialog) if w.GetParent() is not dialog] == []


def test_texts_as_built(dialog):
    assert dialog.ui_message.GetLabel() == "请输入密码："
    assert dialog.ui_text.GetValue() == ""
    assert [getattr(dialog, attr).GetLabel() for attr in KEY_ATTRS] == [label for _, label, _ in KEYS]


def test_the_field_is_masked_right_aligned_and_editable(dialog):
    style = dialog.ui_text.GetWindowStyleFlag()
    assert style & wx.TE_PASSWORD
    assert style & wx.TE_RIGHT
    assert not style & wx.TE_READONLY
    assert dialog.ui_text.IsEditable()


def test_only_the_esc_key_carries_a_standard_id(dialog):
    name = Names(dialog)
    windows = [dialog] + descendants(dialog)
    assert {name(w): w.GetId() for w in windows if not is_auto_id(w.GetId())} == {"m_button13": wx.ID_CANCEL}


def test_fonts(dialog):
    sizes = {"ui_message": 14, "ui_text": 32}
    sizes.update(dict.fromkeys(KEY_ATTRS, 20))
    assert {attr: font_summary(getattr(dialog, attr).GetFont()) for attr in sizes} == {
        attr: font_summary(font(size)) for attr, size in sizes.items()
    }


def test_only_the_prompt_and_the_field_have_colours(dialog):
    name = Names(dialog)
    coloured = {name(w): own_colours(w) for w in descendants(dialog) if own_colours(w) != (None, None)}
    assert coloured == {"ui_message": (BLUE, PROMPT_BACKGROUND), "ui_text": (None, ENTRY_BACKGROUND)}


def test_exactly_the_dot_minus_and_plus_keys_are_disabled(dialog):
    name = Names(dialog)
    windows = descendants(dialog)
    assert [name(w) for w in windows if not w.IsThisEnabled()] == list(DISABLED)
    assert [name(w) for w in windows if not w.IsShown()] == []
    assert {name(w): w.GetMinSize() for w in windows if w.GetMinSize() != wx.DefaultSize} == {}


def test_sizers(dialog):
    grid = (("grid", 0, 4, 0, 0), [(attr, 0, wx.ALL, 5) for attr in KEY_ATTRS])
    assert sizer_tree(dialog, dialog.GetSizer()) == (("box", wx.VERTICAL), [
        ("ui_message", 0, wx.ALL | wx.EXPAND, 0),
        ("ui_text", 0, wx.ALL | wx.EXPAND, 0),
        (grid, 1, wx.EXPAND, 0),
    ])


def test_a_click_reaches_the_handler_of_each_bound_key_once_and_no_handler_for_the_others(clicker):
    # The three disabled keys are enabled for their clicks, or a missing binding could not show. "ESC" ends a
    # modal run, so its click has a test of its own.
    dialog = clicker.dialog
    keys = [(attr, handler) for attr, _, handler in KEYS if attr != "m_button13"]
    for attr in DISABLED:
        getattr(dialog, attr).Enable()
    try:
        reached = {attr: clicker.click(attr) for attr, _ in keys}
    finally:
        for attr in DISABLED:
            getattr(dialog, attr).Enable(False)
    assert reached == {attr: [handler] if handler else [] for attr, handler in keys}


def test_esc_reaches_no_handler_and_ends_the_modal_dialog_with_cancel(clicker):
    assert clicker.click_to_end_modal("m_button13") == (wx.ID_CANCEL, [])
