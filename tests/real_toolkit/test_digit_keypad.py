"""DigitKeypad on the real toolkit: its widget tree as built, and real clicks on its sixteen keys."""
import wx

from widget_tree import (
    BLUE, ENTRY_BACKGROUND, PROMPT_BACKGROUND, Names, children, descendants, font, font_summary, fresh_dialog, is_auto_id, own_colours, sizer_tree,
)

DIALOG = "DigitKeypad"
HANDLERS = ("OnDigit", "on_enter", "OnClearAll", "OnESC", "OnDot", "OnNegative", "OnPositive")

# The keypad grid, four keys to a row: attribute, label, handler.
KEYS = (
    ("m_button2", "7", "OnDigit"), ("m_button3", "8", "OnDigit"), ("m_button4", "9", "OnDigit"), ("m_button5", "ENT", "on_enter"),
    ("m_button6", "4", "OnDigit"), ("m_button7", "5", "OnDigit"), ("m_button8", "6", "OnDigit"), ("m_button9", "CLR", "OnClearAll"),
    ("m_button10", "1", "OnDigit"), ("m_button11", "2", "OnDigit"), ("m_button12", "3", "OnDigit"), ("m_button13", "ESC", "OnESC"),
    ("DotPoint", "\u00b7", "OnDot"), ("m_button15", "0", "OnDigit"), ("m_button16", "-", "OnNegative"), ("m_button17", "+", "OnPositive"),
)
KEY_ATTRS = [attr for attr, _, _ in KEYS]
MIN_MAX = ("m_staticText3", "ui_minimum", "m_staticText5", "ui_maxmum")


def test_a_new_dialog_is_hidden_untitled_frameless_fitted_and_centred_on_its_parent(dialog_class, frame):
    with fresh_dialog(dialog_class, frame) as dialog:
        assert dialog.GetSize() == dialog.GetSizer().ComputeFittingWindowSize(dialog)


def test_the_widgets_are_stored_under_their_names_in_creation_order(dialog):
    assert list(vars(dialog)) == ["ui_message", "ui_minmax_panel", *MIN_MAX, "mValueField", *KEY_ATTRS]
    for absent in ("ui_maximum", "m_button1", "m_button14"):
        assert not hasattr(dialog, absent), absent


def test_the_keys_and_fields_are_children_of_the_dialog_and_the_min_max_labels_of_their_panel(dialog):
    assert children(dialog, dialog) == [
        ("ui_message", "StaticText"), ("ui_minmax_panel", "Panel"), ("mValueField", "TextCtrl"),
    ] + [(attr, "Button") for attr in KEY_ATTRS]
    assert children(dialog, dialog.ui_minmax_panel) == [(attr, "StaticText") for attr in MIN_MAX]


def test_texts_as_built(dialog):
    assert dialog.ui_message.GetLabel() == "请输入一个数："
    assert [getattr(dialog, attr).GetLabel() for attr in MIN_MAX] == ["Min:", "", "Max:", ""]
    assert dialog.mValueField.GetValue() == "0"
    assert [getattr(dialog, attr).GetLabel() for attr in KEY_ATTRS] == [label for _, label, _ in KEYS]


def test_only_the_esc_key_carries_a_standard_id(dialog):
    name = Names(dialog)
    windows = [dialog] + descendants(dialog)
    assert {name(w): w.GetId() for w in windows if not is_auto_id(w.GetId())} == {"m_button13": wx.ID_CANCEL}


def test_fonts(dialog):
    sizes = dict.fromkeys(("ui_message",) + MIN_MAX, 14)
    sizes["mValueField"] = 32
    sizes.update(dict.fromkeys(KEY_ATTRS, 20))
    assert {attr: font_summary(getattr(dialog, attr).GetFont()) for attr in sizes} == {
        attr: font_summary(font(size)) for attr, size in sizes.items()
    }


def test_only_the_prompt_the_min_max_panel_its_labels_and_the_value_field_have_colours(dialog):
    name = Names(dialog)
    coloured = {name(w): own_colours(w) for w in descendants(dialog) if own_colours(w) != (None, None)}
    assert coloured == {
        "ui_message": (BLUE, PROMPT_BACKGROUND),
        "ui_minmax_panel": (None, ENTRY_BACKGROUND),
        "m_staticText3": (BLUE, None),
        "ui_minimum": (BLUE, None),
        "m_staticText5": (BLUE, None),
        "ui_maxmum": (BLUE, None),
        "mValueField": (None, ENTRY_BACKGROUND),
    }


def test_every_widget_is_shown_enabled_and_of_the_default_size(dialog):
    name = Names(dialog)
    windows = descendants(dialog)
    assert [name(w) for w in windows if not w.IsShown()] == []
    assert [name(w) for w in windows if not w.IsThisEnabled()] == []
    assert {name(w): w.GetMinSize() for w in windows if w.GetMinSize() != wx.DefaultSize} == {}


def test_the_value_field_is_right_aligned_editable_and_not_masked(dialog):
    style = dialog.mValueField.GetWindowStyleFlag()
    assert style & wx.TE_RIGHT
    assert not style & (wx.TE_PASSWORD | wx.TE_READONLY)
    assert dialog.mValueField.IsEditable()


def test_sizers(dialog):
    grid = (("grid", 0, 4, 0, 0), [(attr, 0, wx.ALL, 5) for attr in KEY_ATTRS])
    assert sizer_tree(dialog, dialog.GetSizer()) == (("box", wx.VERTICAL), [
        ("ui_message", 0, wx.ALL | wx.EXPAND, 0),
        ("ui_minmax_panel", 0, wx.ALL | wx.EXPAND, 0),
        ("mValueField", 0, wx.ALL | wx.EXPAND, 0),
        (grid, 1, wx.EXPAND, 0),
    ])
    assert sizer_tree(dialog, dialog.ui_minmax_panel.GetSizer()) == (("box", wx.HORIZONTAL), [
        ("m_staticText3", 0, wx.ALL, 5),
        ("ui_minimum", 1, wx.ALL | wx.EXPAND, 5),
        ("m_staticText5", 0, wx.ALL, 5),
        ("ui_maxmum", 1, wx.ALL | wx.EXPAND, 5),
    ])


def test_a_click_on_each_key_reaches_its_handler_once(clicker):
    # "ESC" ends a modal run, so its click has a test of its own.
    keys = [(attr, handler) for attr, _, handler in KEYS if attr != "m_button13"]
    assert {attr: clicker.click(attr) for attr, _ in keys} == {attr: [handler] for attr, handler in keys}


def test_handlers_replaced_on_the_class_after_construction_leave_the_bindings_alone(clicker, monkeypatch):
    late = []

    def replacement(self, event):
        late.append(event)
        event.Skip()

    monkeypatch.setattr(type(clicker.dialog), "OnDigit", replacement)
    assert clicker.click("m_button15") == ["OnDigit"]
    assert late == []


def test_esc_reaches_OnESC_and_then_ends_the_modal_dialog_with_cancel(clicker):
    assert clicker.click_to_end_modal("m_button13") == (wx.ID_CANCEL, ["OnESC"])
