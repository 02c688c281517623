"""DigitKeypad's constructor in the cases of its own: a key that fails to be created, and a host's handler."""
import collections

import fake_toolkit
from trace_tools import alive, build, calls, operation_number
from vzk_keydeck import DigitKeypad

# What the dialog stores before its keypad grid, in order.
UPPER = ["ui_message", "ui_minmax_panel", "m_staticText3", "ui_minimum", "m_staticText5", "ui_maxmum", "mValueField"]
# The keys in grid order, and the ten digit keys among them.
KEYS = ["m_button2", "m_button3", "m_button4", "m_button5", "m_button6", "m_button7", "m_button8", "m_button9",
        "m_button10", "m_button11", "m_button12", "m_button13", "DotPoint", "m_button15", "m_button16", "m_button17"]
DIGIT_KEYS = ["m_button2", "m_button3", "m_button4", "m_button6", "m_button7", "m_button8", "m_button10",
              "m_button11", "m_button12", "m_button15"]


def test_a_failing_ninth_key_leaves_eight_keys_and_no_top_sizer(frame, no_gc):
    _, full = fake_toolkit.trace(DigitKeypad, frame)
    ninth = operation_number(full, ("call", "wx.Button"), 9)
    assert full[ninth - 1][2][2] == "1"
    built, exc, _ = build(DigitKeypad, frame, fault=ninth)
    assert isinstance(exc, fake_toolkit.Injected) and exc.k == ninth
    log = fake_toolkit.log
    # The first eight keys exist, stored and created on the dialog; the ninth was not stored.
    assert list(vars(built)) == UPPER + KEYS[:8]
    assert [entry[2][0] for entry in log if entry[:2] == ("call", "wx.Button")] == ["Dialog#1"] * 9
    assert calls(log).count("GridSizer#1.Add") == 8
    # The grid is not in the top sizer, the dialog has no sizer and is neither laid out nor centred; no binding.
    made = calls(log)
    assert made.count("BoxSizer#1.Add") == 3 and "BoxSizer#1.Fit" not in made
    assert [c for c in made if c.startswith("Dialog#1.")] == ["Dialog#1.SetSizeHints"]
    assert [c for c in made if c.endswith(".Bind")] == []
    del built, exc
    assert alive() == []


def test_a_subclass_handler_receives_the_ten_digit_keys(frame):
    def digit_pressed(self, event):
        event.Skip()

    class Host(DigitKeypad):
        OnDigit = digit_pressed

    _, log = fake_toolkit.trace(Host, frame)
    stored = {entry[3]: entry[2] for entry in log if entry[0] == "set"}
    bound = collections.defaultdict(list)
    for entry in log:
        if entry[0] == "call" and entry[1].endswith(".Bind"):
            bound[entry[2][1][1]].append(stored[entry[1].split(".")[0]])
    assert bound["digit_pressed"] == DIGIT_KEYS
    assert "OnDigit" not in bound
    assert sum(map(len, bound.values())) == 16
